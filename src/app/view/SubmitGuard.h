#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAbstractButton;
class QLineEdit;

// "Never twice": an action whose request moves money, creates a record or opens a screen takes no second
// press from the moment its request leaves until its outcome arrives, whatever the outcome (a time-out
// included) and whatever the overlay does. Every input ends in the same press (a click, Space or Return
// on the button, a screen reader's press action, Return in a field), so the guard sits at the press and
// not at the input: a press while busy does nothing.
//
// The action receives a Hold; the guard stays busy while any copy of it lives. Hand it to
// ScreenActions::runRequest (released when the outcome arrives, or when the request ends without one), or
// let it go at once when no request leaves.
//
// A request that created an order or moved money must not be repeated by a late second press once it
// succeeded: the screen spends the guard in its success, and rearms it once the member has seen the result
// and changes the form again.
class SubmitGuard : public QObject {
    Q_OBJECT
public:
    class Hold {
    public:
        Hold() = default;
        // Ends the busy time now; later calls and copies do nothing more.
        void release();

    private:
        friend class SubmitGuard;
        struct Token;
        explicit Hold(std::shared_ptr<Token> token) : m_token(std::move(token)) {}
        std::shared_ptr<Token> m_token;
    };
    using Action = std::function<void(Hold hold)>;

    explicit SubmitGuard(Action action = {}, QObject *parent = nullptr);
    ~SubmitGuard() override;

    // A guard that the button's clicks press, owned by the button.
    static SubmitGuard *attach(QAbstractButton *button, Action action);
    // Return in the field presses it too (a form's go key).
    void pressOnReturn(QLineEdit *field);

    // Runs the action unless a press is still busy; true when it ran.
    bool press();
    // The same for an action given with the press (a tile that enters the platform it shows).
    bool press(const Action &action);
    // True while a press is out or the guard is spent.
    bool isBusy() const;

    // No press runs from now until rearm().
    void spend();
    void rearm();
    bool isSpent() const { return m_spent; }

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    bool isHeld() const;

    Action m_action;
    std::weak_ptr<Hold::Token> m_current;
    bool m_spent = false;
};
