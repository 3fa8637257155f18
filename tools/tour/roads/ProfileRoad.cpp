// The profile and the messages: the form with the member's values, the editor refusing a value that does not
// fit, the birth-date panel and the form after the date was saved; the inbox, a thread and the thread after
// the member wrote to the operator. Ends logged in as the demo member on the member centre.
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/view/form/DatePanel.h"
#include "app/view/form/TitledField.h"
#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "profile/view/AccountInfoController.h"
#include "profile/view/ChangeInfoController.h"
#include "profile/view/MessageDetailBottomView.h"
#include "profile/view/MessageDetailController.h"
#include "profile/view/MessageDetailTextView.h"
#include "profile/view/PersonalInfoController.h"

#include <QDate>
#include <QLabel>

namespace {

enum ProfileRow { BirthDate = 2, Mobile = 4 };

// Polls until the top controller of the selected tab's stack casts to Screen, then returns it; a
// missing stack counts as not yet, and what only labels the wait.
template <typename Screen> Screen *topScreen(TourDriver &tour, const char *what) {
    Screen *screen = nullptr;
    tour.waitFor(
        [&] {
            kit::NavigationController *stack = tour.selectedStack();
            screen = stack ? qobject_cast<Screen *>(stack->topViewController()) : nullptr;
            return screen != nullptr;
        },
        QString::fromLatin1(what));
    return screen;
}

// Taps back one screen at a time and waits for the depth to drop before the next tap, so no tap
// lands mid-transition; from depth 3 to 1 this takes two taps, and at or below depth it does
// nothing.
void goBackTo(TourDriver &tour, int depth) {
    while (tour.stackDepth() > depth) {
        // Taken anew on each pass, so each wait compares against the depth just before its own
        // tap.
        const int before = tour.stackDepth();
        tour.click(QStringLiteral("navigationBarBack"));
        tour.waitFor([&] { return tour.stackDepth() < before; }, QStringLiteral("the screen before"));
    }
}

// Rows are in section 0; selecting one pushes the editor, which is awaited before it is returned.
ChangeInfoController *openRow(TourDriver &tour, AccountInfoController *form, int row) {
    form->tableView()->selectRow(kit::IndexPath::forRow(row, 0));
    return topScreen<ChangeInfoController>(tour, "the field editor");
}

void walkProfileForm(TourDriver &tour) {
    tour.settle(2500); // the login's toast leaves: the entries take taps again
    tour.click(QStringLiteral("MineBodyAccountInfo"));
    AccountInfoController *form = topScreen<AccountInfoController>(tour, "the profile form");
    // Waiting for the loaded user name keeps the shot from catching the form before the member's
    // values arrive.
    tour.waitFor([&] { return form->valueViewModel().modelData.username == QStringLiteral("demo"); },
                 QStringLiteral("the member's profile"));
    tour.settle(300);
    tour.shot(QStringLiteral("profile-form"));

    // Letters around the digits make the value one the editor should refuse; goBackTo then returns
    // to the form at depth 2.
    ChangeInfoController *editor = openRow(tour, form, Mobile);
    tour.type(QStringLiteral("textField"), QStringLiteral("abc13800138000xyz"));
    tour.click(QStringLiteral("confirmBtn"));
    tour.settle(300);
    tour.shot(QStringLiteral("profile-editor-refused"));
    goBackTo(tour, 2);

    editor = openRow(tour, form, BirthDate);
    tour.click(QStringLiteral("textField"));
    // The picker is checked for null as well as visibility, since it may not exist before the
    // field is tapped.
    tour.waitFor([&] { return editor->picker() && editor->picker()->isVisible(); },
                 QStringLiteral("the date panel"));
    editor->picker()->setWheelDate(QDate(1991, 8, 8));
    tour.settle(300);
    tour.shot(QStringLiteral("profile-birth-date-panel"));
    // The panel is confirmed before the editor's own confirm button, and the form is awaited again
    // as the top screen.
    editor->picker()->confirm();
    tour.click(QStringLiteral("confirmBtn"));
    topScreen<AccountInfoController>(tour, "the form after the save");
    tour.settle(300);
    tour.shot(QStringLiteral("profile-form-saved"));
    goBackTo(tour, 1);
}

void walkMessages(TourDriver &tour) {
    tour.click(QStringLiteral("MineBodyPersonalInfo"));
    PersonalInfoController *inbox = topScreen<PersonalInfoController>(tour, "the inbox");
    // More than one row is required because row 1 is opened next.
    tour.waitFor([&] { return inbox->tableView()->numberOfRows(0) > 1; },
                 QStringLiteral("the conversations"));
    tour.settle(300);
    tour.shot(QStringLiteral("inbox"));

    inbox->tableView()->selectRow(kit::IndexPath::forRow(1, 0));
    MessageDetailController *thread = topScreen<MessageDetailController>(tour, "a thread");
    tour.waitFor([&] { return thread->tableView()->numberOfRows(0) > 1; }, QStringLiteral("the thread"));
    tour.settle(300);
    tour.shot(QStringLiteral("thread"));

    // Counting first lets the wait require exactly one new row, e.g. 5 rows before means waiting
    // for 6.
    const int before = thread->tableView()->numberOfRows(0);
    // Focus is set before the text so the field holds it when sendBtn is clicked.
    thread->bottomView()->textView()->setFocus();
    thread->bottomView()->textView()->setText(QStringLiteral("您好，请问今天的提款多久能到账？"));
    tour.click(QStringLiteral("sendBtn"));
    tour.waitFor([&] { return thread->tableView()->numberOfRows(0) == before + 1; },
                 QStringLiteral("the sent message"));
    tour.settle(500);
    tour.shot(QStringLiteral("thread-sent"));
    goBackTo(tour, 1);
}

void walkProfile(TourDriver &tour) {
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
    walkProfileForm(tour);
    walkMessages(tour);
    // Logging in again leaves the road on the member centre as the demo member, whatever the
    // messages left.
    tour.logInOnMemberCentre(QStringLiteral("demo"), QStringLiteral("demo1234"));
}

const TourRoad::Registration road(160, "profile and messages", walkProfile);

} // namespace
