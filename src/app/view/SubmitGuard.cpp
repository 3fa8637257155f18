#include "SubmitGuard.h"

#include <QAbstractButton>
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
        // A guard spent meanwhile stays busy past the hold.
        if (guard && !guard->isSpent())
            Q_EMIT guard->busyChanged(false);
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

void SubmitGuard::spend() {
    if (std::exchange(m_spent, true))
        return;
    if (!isHeld())
        Q_EMIT busyChanged(true);
}

void SubmitGuard::rearm() {
    if (!std::exchange(m_spent, false))
        return;
    if (!isHeld())
        Q_EMIT busyChanged(false);
}

bool SubmitGuard::press() {
    return press(m_action);
}

bool SubmitGuard::press(const Action &action) {
    if (isBusy() || !action)
        return false;
    auto token = std::make_shared<Hold::Token>();
    token->guard = this;
    m_current = token;
    Q_EMIT busyChanged(true);
    action(Hold(std::move(token)));
    return true;
}
