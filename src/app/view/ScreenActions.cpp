#include "ScreenActions.h"

#include "app/model/AppNotifications.h"
#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"
#include "app/network/NetworkRequestable.h"
#include "app/network/NetworkUploadable.h"
#include "app/network/RequestFeedback.h"
#include "app/view/ClassLookup.h"
#include "app/view/FullScreenWebController.h"
#include "app/view/ProgressHUD.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

#include <QHash>
#include <memory>
#include <utility>

namespace {
const QString loginClassName = QStringLiteral("LoginController");

bool isLoginScreen(const kit::ViewController *screen) {
    return screen && QLatin1String(screen->metaObject()->className()) == loginClassName;
}

void showToast(const QString &text, const QString &imageName) {
    if (text.isEmpty())
        return;
    if (ProgressHUD *toast = ProgressHUD::show(text, imageName))
        toast->hideAfter(2.0);
}

// One request of a screen's load. The load lasts while any of its requests runs; its failure is told by the
// first request that has one to tell. Touched only on the app's thread, like the completion that holds it.
class LoadTicket {
public:
    explicit LoadTicket(const QObject *screen) : m_load(loadOf(screen)) {
        assertOnAppThread();
        if (m_load->running++ == 0)
            m_load->told = false;
    }
    ~LoadTicket() { end(); }
    LoadTicket(const LoadTicket &) = delete;
    LoadTicket &operator=(const LoadTicket &) = delete;

    // True for the load's first failure.
    bool firstToTell() {
        assertOnAppThread();
        return !std::exchange(m_load->told, true);
    }
    // The request is over (also when it ends without an outcome).
    void end() {
        assertOnAppThread();
        if (!std::exchange(m_ended, true))
            --m_load->running;
    }

private:
    struct Load {
        int running = 0;
        bool told = false;
    };
    // The screen's load, made with its first request and forgotten when the screen goes. A request of a
    // screen that is gone may hang on with its own copy, and a screen built later at the same address starts
    // a load of its own.
    static std::shared_ptr<Load> loadOf(const QObject *screen) {
        static QHash<const QObject *, std::shared_ptr<Load>> loads;
        std::shared_ptr<Load> &load = loads[screen];
        if (!load) {
            load = std::make_shared<Load>();
            QObject::connect(screen, &QObject::destroyed, [screen] { loads.remove(screen); });
        }
        return load;
    }

    std::shared_ptr<Load> m_load;
    bool m_ended = false;
};

// Per polling screen: whether its polling has told a failure since its last success.
QHash<const QObject *, bool> &pollsThatTold() {
    static QHash<const QObject *, bool> told;
    return told;
}

// The screen's entry, made on its first poll and forgotten with it, so that another screen at the same
// address starts afresh.
bool &pollHasTold(const QObject *screen) {
    if (!pollsThatTold().contains(screen))
        QObject::connect(screen, &QObject::destroyed, [screen] { pollsThatTold().remove(screen); });
    return pollsThatTold()[screen];
}

// What a load tells of its outcome: the failure's text (the server's or the transport's), "服务器错误" for a
// success the app cannot use; nothing for a success, a silent end or a failure without a text.
QString loadFailureText(const RequestOutcome &outcome) {
    if (const RequestOutcome::Failure *failure = outcome.failure())
        return failure->text;
    return outcome.isUnusable() ? NetworkBaseable::serverErrorText : QString();
}

void tellFailure(const QString &text) {
    if (!text.isEmpty())
        RequestFeedback::shared().showToast(text, QStringLiteral("ProgressFailure"));
}

RequestCompletion completing(RequestCompletion completion, SubmitGuard::Hold hold) {
    // The completion settles the guard before the hold ends: a settled submit never shows ready between.
    return [completion = std::move(completion), hold](const RequestOutcome &outcome) mutable {
        ScreenActions::showFailure(outcome);
        if (completion && !outcome.isSuperseded())
            completion(outcome);
        hold.release();
    };
}

// A load that is part of a submit guard's reload is counted once the screen has drawn it. An answer that a
// newer one overtook reaches no screen, which has drawn the newer one.
RequestCompletion completingLoad(const QObject *context, RequestCompletion completion, SubmitGuard::Hold hold,
                                 RequestCompletion reloaded) {
    auto ticket = context ? std::make_shared<LoadTicket>(context) : nullptr;
    return [completion = std::move(completion), hold, ticket,
            reloaded = std::move(reloaded)](const RequestOutcome &outcome) mutable {
        const QString text = loadFailureText(outcome);
        if (!text.isEmpty() && (!ticket || ticket->firstToTell()))
            tellFailure(text);
        if (ticket)
            ticket->end();
        if (completion && !outcome.isSuperseded())
            completion(outcome);
        if (reloaded)
            reloaded(outcome);
        hold.release();
    };
}

void sendLoad(const QObject *context, NetworkRequestable &model, bool isDropDown,
              RequestCompletion completion, SubmitGuard::Hold hold = {}) {
    RequestCompletion reloaded = SubmitGuard::joinReload(&model);
    model.request(isDropDown, context, WaitOverlay(),
                  completingLoad(context, std::move(completion), std::move(hold), std::move(reloaded)),
                  FailureTelling::ByCaller);
}
} // namespace

bool ScreenActions::push(kit::ViewController *from, kit::ViewController *screen, bool animated) {
    kit::NavigationController *navigation = from ? from->navigationController() : nullptr;
    if (!navigation) {
        delete screen;
        return false;
    }
    navigation->pushViewController(screen, animated);
    return true;
}

bool ScreenActions::pop(kit::ViewController *from, bool toRoot) {
    kit::NavigationController *navigation = from ? from->navigationController() : nullptr;
    if (!navigation)
        return false;
    if (toRoot)
        navigation->popToRootViewControllerAnimated(true);
    else
        navigation->popViewControllerAnimated(true);
    return true;
}

bool ScreenActions::close(kit::ViewController *screen) {
    kit::NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation)
        return false;
    if (navigation->topViewController() == screen)
        return pop(screen);
    QList<kit::ViewController *> stack = navigation->viewControllers();
    if (!stack.removeOne(screen))
        return false;
    navigation->setViewControllers(stack);
    return true;
}

bool ScreenActions::pushNamed(kit::ViewController *from, const QString &className, const QString &title) {
    kit::ViewController *screen = viewControllerFromClassName(className);
    if (!screen)
        return false;
    if (!title.isNull())
        screen->setTitle(title);
    return push(from, screen);
}

bool ScreenActions::isLoggedIn() {
    return UserAccount::load().has_value();
}

void ScreenActions::askForLogin() {
    kit::NotificationCenter::defaultCenter().post(kUserLoginNotification);
}

bool ScreenActions::loginFirst(const std::function<void()> &goOn) {
    if (!isLoggedIn()) {
        askForLogin();
        return false;
    }
    if (goOn)
        goOn();
    return true;
}

bool ScreenActions::pushLogin(kit::ViewController *from) {
    kit::NavigationController *navigation = from ? from->navigationController() : nullptr;
    if (!navigation || isLoginScreen(navigation->topViewController()))
        return false;
    return pushNamed(from, loginClassName);
}

void ScreenActions::openWebPage(kit::ViewController *from, const QString &address, const QString &title) {
    auto *page = new FullScreenWebController();
    page->setUrlStr(address);
    if (!title.isNull())
        page->setTitle(title);
    push(from, page);
}

void ScreenActions::openChat(kit::ViewController *from) {
    openWebPage(from, chatPageURL());
}

void ScreenActions::runRequest(const QObject *context, NetworkRequestable &model, const QString &waitText,
                               RequestCompletion completion, SubmitGuard::Hold hold) {
    WaitOverlay overlay = ProgressHUD::showWaitOverlay(waitText);
    model.request(true, context, std::move(overlay), completing(std::move(completion), std::move(hold)));
}

void ScreenActions::runUpload(const QObject *context, NetworkUploadable &model, const QString &waitText,
                              RequestCompletion completion, SubmitGuard::Hold hold) {
    WaitOverlay overlay = ProgressHUD::showWaitOverlay(waitText);
    model.uploadKycImages(context, std::move(overlay), completing(std::move(completion), std::move(hold)));
}

void ScreenActions::runQuietly(const QObject *context, NetworkRequestable &model,
                               RequestCompletion completion, SubmitGuard::Hold hold) {
    sendLoad(context, model, true, std::move(completion), std::move(hold));
}

void ScreenActions::runListLoad(const QObject *context, NetworkRequestable &model, bool isDropDown,
                                RequestCompletion completion) {
    sendLoad(context, model, isDropDown, std::move(completion));
}

void ScreenActions::runPoll(const QObject *context, NetworkRequestable &model, RequestCompletion completion) {
    // A poll's completion always runs, an overtaken answer's too: the screen schedules its next poll there.
    auto polled = [context, completion = std::move(completion)](const RequestOutcome &outcome) {
        if (outcome.isSuperseded()) {
            if (completion)
                completion(outcome);
            return;
        }
        const QString text = loadFailureText(outcome);
        bool &told = pollHasTold(context);
        if (outcome.isSuccess()) {
            told = false;
        } else if (!text.isEmpty() && !told) {
            told = true;
            tellFailure(text);
        }
        if (completion)
            completion(outcome);
    };
    model.request(true, context, WaitOverlay(), std::move(polled), FailureTelling::ByCaller);
}

void ScreenActions::showFailureToast(const QString &text) {
    showToast(text, QStringLiteral("ProgressFailure"));
}

void ScreenActions::showSuccessToast(const QString &text) {
    showToast(text, QStringLiteral("ProgressSuccess"));
}

void ScreenActions::showFailure(const RequestOutcome &outcome) {
    // The response handling has shown the server's text already, through the same feedback; codes 1 and
    // 160 show nothing.
    const RequestOutcome::Failure *failure = outcome.failure();
    if (failure && failure->source == RequestOutcome::FailureSource::Transport && !failure->text.isEmpty())
        RequestFeedback::shared().showToast(failure->text, QStringLiteral("ProgressFailure"));
}
