#include "SubmitGuard.h"

#include "app/view/SubmitHint.h"
#include "app/view/form/AmountField.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <utility>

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

SubmitGuard::SubmitGuard(Action action, QObject *parent)
    : QObject(parent), m_action(std::move(action)), m_shownTimer(new QTimer(this)) {
    m_shownTimer->setSingleShot(true);
    m_shownTimer->setInterval(shownMs);
    connect(m_shownTimer, &QTimer::timeout, this, &SubmitGuard::shownLongEnough);
}

SubmitGuard::~SubmitGuard() = default;

SubmitGuard *SubmitGuard::attach(QAbstractButton *button, Action action) {
    auto *guard = new SubmitGuard(std::move(action), button);
    guard->m_button = button;
    connect(button, &QAbstractButton::clicked, guard, [guard] { guard->press(); });
    button->installEventFilter(guard);
    return guard;
}

void SubmitGuard::pressOnReturn(QLineEdit *field) {
    connect(field, &QLineEdit::returnPressed, this, [this] { press(); });
}

// Every change of state goes through here, so the button and its hint never show a state in between.
void SubmitGuard::enter(Phase phase) {
    const bool changed = std::exchange(m_phase, phase) != phase;
    if (phase == Phase::Shown)
        m_shownTimer->start();
    else
        m_shownTimer->stop();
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
    ++m_settledCount;
    m_until = until;
    m_changedAfterShown = false;
    m_resultUnknown = !outcome.isSuccess();
    m_goOn = goOn;
    enter(until == Until::FormChange ? Phase::Spent : Phase::Reloading);
}

RequestCompletion SubmitGuard::whenReloaded() {
    // A reload asked for after one that failed is under way again.
    if (m_phase == Phase::ReloadFailed)
        enter(Phase::Reloading);
    return [guard = QPointer<SubmitGuard>(this), settled = m_settledCount](const RequestOutcome &outcome) {
        if (guard && guard->m_settledCount == settled && guard->m_phase == Phase::Reloading)
            guard->reloadEnded(outcome.isSuccess());
    };
}

void SubmitGuard::setReload(std::function<void()> reload) {
    m_reload = std::move(reload);
    update();
}

// A reload that failed leaves a form spent (what happened is still unknown) and a screen without a form
// ready, whose own rule judges what it still does not know.
void SubmitGuard::reloadEnded(bool shown) {
    if (shown)
        return enter(Phase::Shown);
    enter(m_until == Until::Reload ? Phase::Ready : Phase::ReloadFailed);
}

void SubmitGuard::shownLongEnough() {
    if (m_phase != Phase::Shown)
        return;
    enter(m_until == Until::Reload || m_changedAfterShown ? Phase::Ready : Phase::Spent);
}

void SubmitGuard::retryReload() {
    if (m_phase == Phase::ReloadFailed && m_reload)
        m_reload();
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

// Back on screen after a reload that failed, the guard asks again, once the screen's own loads of its
// appearance have left (one of them may be the reload).
bool SubmitGuard::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_button && event->type() == QEvent::Show && m_phase == Phase::ReloadFailed)
        QTimer::singleShot(0, this, &SubmitGuard::retryReload);
    return QObject::eventFilter(watched, event);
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
        return m_reload ? QStringLiteral("未能刷新，暂无法确认提交结果，请点“重新刷新”或稍后返回查看")
                        : QStringLiteral("未能刷新，暂无法确认提交结果，请稍后返回查看");
    case Phase::Shown:
    case Phase::Spent:
        break;
    }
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
    if (m_phase == Phase::ReloadFailed && m_reload)
        retry = [guard = QPointer<SubmitGuard>(this)] {
            if (guard)
                guard->retryReload();
        };
    m_hint->say(saidElsewhere ? QString() : why, std::move(retry));
}
