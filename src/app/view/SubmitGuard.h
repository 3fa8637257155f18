#pragma once

#include "app/network/RequestRun.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class AmountField;
class QAbstractButton;
class QLabel;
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
// went through, nor once its reply was lost (it may have gone through): settle() spends the guard, and it
// comes back only once the screen has reloaded what the request may have changed and, on a form, the
// member has changed the form.
//
// A guard that shows itself (showOn) decides whether its button is on, and says why not: as the button's
// accessible description and in a hint under it, which the screen places.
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

    enum class Phase { Ready, Sending, Reloading, Spent };
    // What brings a spent guard back.
    enum class Until { FormChange, Reload, ReloadAndFormChange };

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
    Phase phase() const;

    // No press runs from now until rearm().
    void spend();
    void rearm();
    bool isSpent() const { return m_spent; }

    // A submit's outcome: a success (also one whose reply the app cannot read), or a result that is
    // unknown (the request may have been carried out), spends the guard until `until` holds; `goOn` tells the
    // member what brings the button back. Any other outcome leaves it as it was.
    void settle(const RequestOutcome &outcome, Until until, const QString &goOn = {});
    // The completion of a load of what the submit may have changed: a spent guard waiting for a reload
    // counts it once it has shown. Loads sent before the submit was settled do not count.
    RequestCompletion whenReloaded();
    // The member changed the form.
    void formChanged();

    // From now on the guard turns its button on and off and says why it is off, in `hint` when given.
    void showOn(QLabel *hint = nullptr);
    // A hint label for showOn, styled as the app's hints; the screen places it.
    static QLabel *makeHint(QWidget *parent);
    // The amount the form sends: an empty or refused amount keeps the button off (the field says why).
    void watch(AmountField *field);
    // The screen's own rule: why the form cannot be sent now, empty when it can.
    void setRule(std::function<QString()> rule);
    // Judges again and redraws (the screen calls it when what its rule reads has changed).
    void update();
    // Why the button is off; empty when it is on.
    QString whyOff() const;

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    bool isHeld() const;
    QString phaseReason() const;
    QString amountReason() const;
    void reloadEnded(bool shown);

    Action m_action;
    std::weak_ptr<Hold::Token> m_current;
    bool m_spent = false;
    // What the spent guard waits for, and since when (loads sent earlier do not count).
    Until m_until = Until::FormChange;
    bool m_waitingForReload = false;
    bool m_reloadFailed = false;
    bool m_formChanged = false;
    bool m_resultUnknown = false;
    int m_settledCount = 0;
    QString m_goOn;

    QPointer<QAbstractButton> m_button;
    bool m_shows = false;
    QPointer<QLabel> m_hint;
    QPointer<AmountField> m_field;
    std::function<QString()> m_rule;
};
