#pragma once

#include "app/network/RequestRun.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class AmountField;
class NetworkRequestable;
class QAbstractButton;
class QLineEdit;
class SubmitHint;

namespace kit {
class SeenTimer;
class ViewController;
} // namespace kit

// "Never twice": an action whose request moves money, creates a record or opens a screen takes no second
// press from the moment its request leaves until its outcome arrives, whatever the outcome (a time-out
// included) and whatever the overlay does. Every input ends in the same press (a click, Space or Return
// on the button, a screen reader's press action, Return in a field), so the guard sits at the press and
// not at the input: a press while busy does nothing.
//
// The action receives a Hold; the guard stays busy while any copy of it lives. Hand it to
// ScreenActions::runRequest (released once the completion has run, or when the request ends without one),
// or let it go at once when no request leaves.
//
// A request that created an order or moved money must not be repeated by a late second press once it
// went through, nor once its reply was lost (it may have gone through): settle() spends the guard, and it
// comes back only once the screen has reloaded what the request may have changed, that reload has been on
// screen for a second (a double tap, a double click or a screen reader's repeated action lands within it),
// and, on a form, the member has changed the form after the reload showed.
//
// The screen declares that reload once (setReload): the loads it sends through ScreenActions. The guard
// sends it when it settles, counts it once its replies have been drawn, and counts its second only while
// the screen is the one the member sees in an active app. A reload that failed is sent again when the
// screen shows again and when the app becomes active again, and is offered in the hint; a result that the
// reload left unknown is offered in the hint only (reloadAgain). A load of the same data that the screen
// sends meanwhile counts as well.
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

    // Ready takes a press; Sending until the request's outcome has been handled; then, after a settle that
    // waits for a reload, Reloading until it answers (ReloadFailed when it did not), Shown for a second
    // after it showed, and Spent until the form changes.
    enum class Phase { Ready, Sending, Reloading, ReloadFailed, Shown, Spent };
    // What brings a settled guard back.
    enum class Until { FormChange, Reload, ReloadAndFormChange };
    // How long a reload stays on screen before the guard takes a press again.
    static constexpr int shownMs = 1000;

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
    // True from a press until the guard is ready again.
    bool isBusy() const { return m_phase != Phase::Ready; }
    // True while a settled submit keeps the guard from being pressed.
    bool isSettled() const { return isBusy() && m_phase != Phase::Sending; }
    Phase phase() const { return m_phase; }

    // A submit's outcome: a success (also one whose reply the app cannot read), or a result that is
    // unknown (the request may have been carried out), spends the guard until `until` holds, and sends the
    // reload unless `until` is FormChange; `goOn` tells the member what brings the button back. Any other
    // outcome leaves it as it was.
    void settle(const RequestOutcome &outcome, Until until, const QString &goOn = {});
    // What a submit may have changed, shown again on `screen`: every load that `reload` sends belongs to
    // the reload. Required before a settle that waits for a reload.
    void setReload(kit::ViewController *screen, std::function<void()> reload);
    // Sends the reload again after one that failed, or while the submit's result is still unknown; true
    // when it did.
    bool reloadAgain();
    // The member changed the form; a change counts only once the reload has shown.
    void formChanged();
    // What the reload showed says the submit was not carried out: the guard comes back once the reload has
    // been on screen for a second, without a change of the form.
    void wasNotCarriedOut();

    // For ScreenActions, as a screen's load leaves: the completion that counts it for the reload it belongs
    // to (empty when it belongs to none), to be called once the screen has drawn its outcome.
    static RequestCompletion joinReload(const NetworkRequestable *model);

    // From now on the guard turns its button on and off and says why it is off, in `hint` when given.
    void showOn(SubmitHint *hint = nullptr);
    // A hint for showOn, styled as the app's hints; the screen places it.
    static SubmitHint *makeHint(QWidget *parent);
    // The amount the form sends: an empty or refused amount keeps the button off (the field says why).
    void watch(AmountField *field);
    // The screen's own rule: why the form cannot be sent now, empty when it can.
    void setRule(std::function<QString()> rule);
    // Judges again and redraws (the screen calls it when what its rule reads has changed).
    void update();
    // Why the button is off; empty when it is on.
    QString whyOff() const;

Q_SIGNALS:
    void phaseChanged(SubmitGuard::Phase phase);

private:
    struct ReloadPart;

    void enter(Phase phase);
    void holdEnded(int press);
    void startReload();
    void beginRun();
    RequestCompletion addPart();
    void partEnded(int run, bool shown);
    void runEnded();
    void seenAgain();
    void shownLongEnough();
    bool canReloadAgain() const;
    QString phaseReason() const;
    QString doneReason() const;
    QString amountReason() const;

    Action m_action;
    Phase m_phase = Phase::Ready;
    int m_pressCount = 0;
    // What the settled guard waits for; reloads asked for before the last settle do not count.
    Until m_until = Until::FormChange;
    int m_settledCount = 0;
    bool m_changedAfterShown = false;
    bool m_resultUnknown = false;
    QString m_goOn;
    // The second after a reload showed, counted on the reload's screen; it tells when that screen is seen
    // again, which asks a failed reload again.
    kit::SeenTimer *m_shownTimer = nullptr;

    // The reload: how it is sent; the view models it loads (a load of one of them joins a reload under way or
    // asked again); the run under way, its loads still out and whether one failed.
    std::function<void()> m_reload;
    QList<const NetworkRequestable *> m_reloadModels;
    int m_run = 0;
    int m_partsOut = 0;
    int m_partsSent = 0;
    bool m_partFailed = false;

    QPointer<QAbstractButton> m_button;
    bool m_shows = false;
    QPointer<SubmitHint> m_hint;
    QPointer<AmountField> m_field;
    std::function<QString()> m_rule;
};
