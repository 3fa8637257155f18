#include "SubmitGuard.h"

#include "app/view/SubmitHint.h"
#include "app/view/form/AmountField.h"
#include "platform/ui/SeenTimer.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include <utility>

namespace {
// The guards that have a reload, and the one sending it now: a load that leaves meanwhile is part of it.
QList<SubmitGuard *> &guardsWithReload() {
    static QList<SubmitGuard *> guards;
    return guards;
}
SubmitGuard *sendingReload = nullptr;
} // namespace

// The busy time of one press: ends when released or when the last hold goes.
struct SubmitGuard::Hold::Token {
    QPointer<SubmitGuard> guard;
    int press = 0;
    bool released = false;

    void end() {
        if (std::exchange(released, true))
            return;
        if (guard)
            guard->holdEnded(press);
    }
    ~Token() { end(); }
};

void SubmitGuard::Hold::release() {
    if (m_token)
        m_token->end();
    m_token.reset();
}

// One load of a reload run: counted when the screen has drawn its outcome, and as failed when the load ends
// without one.
struct SubmitGuard::ReloadPart {
    QPointer<SubmitGuard> guard;
    int run = 0;
    bool ended = false;

    void end(bool shown) {
        if (std::exchange(ended, true))
            return;
        if (guard)
            guard->partEnded(run, shown);
    }
    ~ReloadPart() { end(false); }
};

SubmitGuard::SubmitGuard(Action action, QObject *parent)
    : QObject(parent), m_action(std::move(action)), m_shownTimer(new kit::SeenTimer(shownMs, this)) {
    connect(m_shownTimer, &kit::SeenTimer::elapsed, this, &SubmitGuard::shownLongEnough);
    connect(m_shownTimer, &kit::SeenTimer::seenAgain, this, &SubmitGuard::seenAgain);
}

SubmitGuard::~SubmitGuard() {
    guardsWithReload().removeAll(this);
    if (sendingReload == this)
        sendingReload = nullptr;
}

SubmitGuard *SubmitGuard::attach(QAbstractButton *button, Action action) {
    auto *guard = new SubmitGuard(std::move(action), button);
    guard->m_button = button;
    connect(button, &QAbstractButton::clicked, guard, [guard] { guard->press(); });
    return guard;
}

void SubmitGuard::pressOnReturn(QLineEdit *field) {
    connect(field, &QLineEdit::returnPressed, this, [this] { press(); });
}

// Every change of state goes through here, so the button and its hint never show a state in between.
void SubmitGuard::enter(Phase phase) {
    const bool changed = std::exchange(m_phase, phase) != phase;
    if (phase != Phase::Shown)
        m_shownTimer->stop();
    else if (changed)
        m_shownTimer->start();
    update();
    if (changed)
        Q_EMIT phaseChanged(phase);
}

bool SubmitGuard::press() {
    return press(m_action);
}

// A guard that shows itself refuses what its button would refuse (Return in a field, a late press).
bool SubmitGuard::press(const Action &action) {
    if (isBusy() || !action || (m_shows && !whyOff().isEmpty()))
        return false;
    auto token = std::make_shared<Hold::Token>();
    token->guard = this;
    token->press = ++m_pressCount;
    enter(Phase::Sending);
    action(Hold(std::move(token)));
    return true;
}

// A hold outlived by a later press (a copy kept somewhere) does not end that press.
void SubmitGuard::holdEnded(int press) {
    if (press == m_pressCount && m_phase == Phase::Sending)
        enter(Phase::Ready);
}

void SubmitGuard::settle(const RequestOutcome &outcome, Until until, const QString &goOn) {
    // A success the app cannot read is still the platform's success.
    if (!outcome.isSuccess() && !outcome.isResultUnknown() && !outcome.isUnusable())
        return;
    m_until = until;
    m_resultUnknown = !outcome.isSuccess();
    m_goOn = goOn;
    if (until == Until::FormChange)
        return enter(Phase::Spent);
    Q_ASSERT_X(m_reload, "SubmitGuard::settle", "a settle that waits for a reload needs setReload");
    startReload();
}

void SubmitGuard::setReload(kit::ViewController *screen, std::function<void()> reload) {
    m_shownTimer->setScreen(screen);
    m_reload = std::move(reload);
    if (!guardsWithReload().contains(this))
        guardsWithReload().append(this);
    update();
}

// The loads the screen sends from here on are the reload; a reload that sent none showed nothing.
void SubmitGuard::startReload() {
    beginRun();
    m_reloadModels.clear();
    if (m_reload) {
        const QPointer<SubmitGuard> self(this);
        SubmitGuard *outer = std::exchange(sendingReload, this);
        m_reload();
        sendingReload = outer;
        if (!self)
            return;
    }
    if (m_partsOut == 0)
        runEnded();
}

void SubmitGuard::beginRun() {
    ++m_run;
    m_partsOut = 0;
    m_partsSent = 0;
    m_partFailed = false;
    m_changedAfterShown = false;
    enter(Phase::Reloading);
}

bool SubmitGuard::reloadAgain() {
    if (!canReloadAgain())
        return false;
    startReload();
    return true;
}

bool SubmitGuard::canReloadAgain() const {
    return m_reload && (m_phase == Phase::ReloadFailed || (m_phase == Phase::Spent && m_resultUnknown));
}

RequestCompletion SubmitGuard::joinReload(const NetworkRequestable *model) {
    if (sendingReload) {
        sendingReload->m_reloadModels.append(model);
        return sendingReload->addPart();
    }
    // The screen asks again on its own for what a reload under way, or one that failed, shows.
    for (SubmitGuard *guard : guardsWithReload()) {
        const bool waits = guard->m_phase == Phase::Reloading || guard->m_phase == Phase::ReloadFailed;
        if (!waits || !guard->m_reloadModels.contains(model))
            continue;
        // After a failure the whole reload goes again with it: one of its loads alone does not show it all.
        if (guard->m_phase == Phase::ReloadFailed)
            guard->startReload();
        return guard->addPart();
    }
    return {};
}

RequestCompletion SubmitGuard::addPart() {
    ++m_partsOut;
    ++m_partsSent;
    auto part = std::make_shared<ReloadPart>();
    part->guard = this;
    part->run = m_run;
    // An answer that a newer one overtook: what the screen shows is the newer one's, which is shown only when
    // it was kept.
    return [part](const RequestOutcome &outcome) {
        part->end(outcome.isSuccess() || outcome.isSupersededByShown());
    };
}

void SubmitGuard::partEnded(int run, bool shown) {
    if (run != m_run || m_phase != Phase::Reloading)
        return;
    --m_partsOut;
    m_partFailed = m_partFailed || !shown;
    // A load that ends while the reload is still being sent is not the last one.
    if (m_partsOut == 0 && sendingReload != this)
        runEnded();
}

void SubmitGuard::runEnded() {
    enter(m_partFailed || m_partsSent == 0 ? Phase::ReloadFailed : Phase::Shown);
}

// The member sees the reload's screen again, in an active app.
void SubmitGuard::seenAgain() {
    if (m_phase == Phase::ReloadFailed)
        startReload();
}

void SubmitGuard::shownLongEnough() {
    if (m_phase != Phase::Shown)
        return;
    enter(m_until == Until::Reload || m_changedAfterShown ? Phase::Ready : Phase::Spent);
}

// A change made before the reload showed was made on what the member could not yet see.
void SubmitGuard::formChanged() {
    if (m_until != Until::Reload) {
        if (m_phase == Phase::Shown)
            m_changedAfterShown = true;
        else if (m_phase == Phase::Spent)
            return enter(Phase::Ready);
    }
    update();
}

void SubmitGuard::wasNotCarriedOut() {
    if (m_phase == Phase::Sending || m_phase == Phase::Ready)
        return;
    m_until = Until::Reload;
    if (m_phase == Phase::Spent)
        enter(Phase::Ready);
    else
        update();
}

void SubmitGuard::showOn(SubmitHint *hint) {
    m_shows = true;
    m_hint = hint;
    update();
}

SubmitHint *SubmitGuard::makeHint(QWidget *parent) {
    return new SubmitHint(parent);
}

void SubmitGuard::watch(AmountField *field) {
    m_field = field;
    connect(field, &QLineEdit::textChanged, this, &SubmitGuard::formChanged, Qt::UniqueConnection);
    update();
}

void SubmitGuard::setRule(std::function<QString()> rule) {
    m_rule = std::move(rule);
    update();
}

QString SubmitGuard::phaseReason() const {
    switch (m_phase) {
    case Phase::Ready:
        return {};
    case Phase::Sending:
        return QStringLiteral("正在提交，请稍候");
    case Phase::Reloading:
        return m_resultUnknown ? QStringLiteral("提交结果未知，正在刷新确认") : QStringLiteral("正在刷新");
    case Phase::ReloadFailed:
        return m_resultUnknown ? QStringLiteral("未能刷新，暂无法确认提交结果，请点“重新刷新”或稍后返回查看")
                               : QStringLiteral("已提交成功，但未能刷新，请点“重新刷新”或稍后返回查看");
    case Phase::Shown:
        // The member changed the form already: what is left is the moment to look at what was reloaded.
        if (m_changedAfterShown)
            return QStringLiteral("正在核对提交结果，请稍候");
        break;
    case Phase::Spent:
        break;
    }
    return doneReason();
}

QString SubmitGuard::doneReason() const {
    const QString done =
        m_resultUnknown ? QStringLiteral("提交结果未知，请先核对") : QStringLiteral("已提交成功");
    return m_goOn.isEmpty() ? done : done + QStringLiteral("，") + m_goOn;
}

// Why the amount is none to send; the field says it beside the amount.
QString SubmitGuard::amountReason() const {
    if (!m_field)
        return {};
    if (m_field->text().trimmed().isEmpty())
        return QStringLiteral("请输入金额");
    return m_field->problem();
}

QString SubmitGuard::whyOff() const {
    if (QString reason = phaseReason(); !reason.isEmpty())
        return reason;
    if (QString reason = amountReason(); !reason.isEmpty())
        return reason;
    return m_rule ? m_rule() : QString();
}

void SubmitGuard::update() {
    if (!m_shows || !m_button)
        return;
    const QString why = whyOff();
    m_button->setEnabled(why.isEmpty());
    m_button->setAccessibleDescription(why);
    if (!m_hint)
        return;
    // The wait overlay says that a submit is out, and the amount field says what is wrong with the amount:
    // neither is said twice.
    const bool saidElsewhere =
        m_phase == Phase::Sending || (m_phase == Phase::Ready && !amountReason().isEmpty());
    std::function<void()> retry;
    if (canReloadAgain())
        retry = [guard = QPointer<SubmitGuard>(this)] {
            if (guard)
                guard->reloadAgain();
        };
    m_hint->say(saidElsewhere ? QString() : why, std::move(retry));
}
