#include "SubmitGuard.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "app/view/form/AmountField.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <utility>

// The busy time of one press: ends when released or when the last hold goes.
struct SubmitGuard::Hold::Token {
    QPointer<SubmitGuard> guard;
    bool released = false;

    void end() {
        if (released)
            return;
        released = true;
        if (!guard)
            return;
        // A guard spent meanwhile stays busy past the hold.
        if (!guard->isSpent())
            Q_EMIT guard->busyChanged(false);
        guard->update();
    }
    ~Token() { end(); }
};

void SubmitGuard::Hold::release() {
    if (m_token)
        m_token->end();
    m_token.reset();
}

SubmitGuard::SubmitGuard(Action action, QObject *parent) : QObject(parent), m_action(std::move(action)) {}

SubmitGuard::~SubmitGuard() = default;

SubmitGuard *SubmitGuard::attach(QAbstractButton *button, Action action) {
    auto *guard = new SubmitGuard(std::move(action), button);
    guard->m_button = button;
    connect(button, &QAbstractButton::clicked, guard, [guard] { guard->press(); });
    return guard;
}

void SubmitGuard::pressOnReturn(QLineEdit *field) {
    connect(field, &QLineEdit::returnPressed, this, [this] { press(); });
}

bool SubmitGuard::isHeld() const {
    const std::shared_ptr<Hold::Token> token = m_current.lock();
    return token && !token->released;
}

bool SubmitGuard::isBusy() const {
    return m_spent || isHeld();
}

SubmitGuard::Phase SubmitGuard::phase() const {
    if (isHeld())
        return Phase::Sending;
    if (!m_spent)
        return Phase::Ready;
    return m_waitingForReload ? Phase::Reloading : Phase::Spent;
}

void SubmitGuard::spend() {
    if (std::exchange(m_spent, true))
        return;
    if (!isHeld())
        Q_EMIT busyChanged(true);
    update();
}

void SubmitGuard::rearm() {
    m_waitingForReload = false;
    m_goOn.clear();
    if (!std::exchange(m_spent, false))
        return;
    if (!isHeld())
        Q_EMIT busyChanged(false);
    update();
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
    m_current = token;
    Q_EMIT busyChanged(true);
    update();
    action(Hold(std::move(token)));
    return true;
}

void SubmitGuard::settle(const RequestOutcome &outcome, Until until, const QString &goOn) {
    // A success the app cannot read is still the platform's success.
    if (!outcome.isSuccess() && !outcome.isResultUnknown() && !outcome.isUnusable())
        return;
    ++m_settledCount;
    m_until = until;
    m_waitingForReload = until != Until::FormChange;
    m_reloadFailed = false;
    m_formChanged = false;
    m_resultUnknown = !outcome.isSuccess();
    m_goOn = goOn;
    m_spent = false; // spend() tells and draws the new state, also when the guard was spent before
    spend();
}

RequestCompletion SubmitGuard::whenReloaded() {
    return [guard = QPointer<SubmitGuard>(this), settled = m_settledCount](const RequestOutcome &outcome) {
        if (guard && guard->m_settledCount == settled && guard->phase() == Phase::Reloading)
            guard->reloadEnded(outcome.isSuccess());
    };
}

// A reload that failed leaves a form spent (what happened is still unknown) and a screen without a form
// ready, whose own rule judges what it still does not know.
void SubmitGuard::reloadEnded(bool shown) {
    if (!shown && m_until == Until::ReloadAndFormChange) {
        m_reloadFailed = true;
        return update();
    }
    m_waitingForReload = false;
    if (m_until == Until::Reload || m_formChanged)
        return rearm();
    update();
}

void SubmitGuard::formChanged() {
    if (!m_spent || m_until == Until::Reload)
        return update();
    m_formChanged = true;
    if (!m_waitingForReload)
        return rearm();
    update();
}

void SubmitGuard::showOn(QLabel *hint) {
    m_shows = true;
    m_hint = hint;
    update();
}

QLabel *SubmitGuard::makeHint(QWidget *parent) {
    QLabel *hint = ThemeControls::wrappedLabel(QStringLiteral("submitHint"), QString(),
                                               Theme::TextStyle::Caption, Theme::lightGray(), parent);
    hint->setAlignment(Qt::AlignCenter);
    return hint;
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
    switch (phase()) {
    case Phase::Ready:
        return {};
    case Phase::Sending:
        return QStringLiteral("正在提交，请稍候");
    case Phase::Reloading:
        if (m_reloadFailed)
            return QStringLiteral("未能刷新，暂无法确认提交结果，请稍后返回查看");
        return m_resultUnknown ? QStringLiteral("提交结果未知，正在刷新确认") : QStringLiteral("正在刷新");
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
        phase() == Phase::Sending || (phase() == Phase::Ready && !amountReason().isEmpty());
    m_hint->setText(saidElsewhere ? QString() : why);
}
