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

RequestCompletion completing(RequestCompletion completion, SubmitGuard::Hold hold) {
    return [completion = std::move(completion), hold](const RequestOutcome &outcome) mutable {
        hold.release();
        ScreenActions::showFailure(outcome);
        if (completion)
            completion(outcome);
    };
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
    model.request(true, context, completing(std::move(completion), std::move(hold)));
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
