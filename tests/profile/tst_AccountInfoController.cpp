/*
 * Drives the account form and its one-field editor on the demo platform, opening screens over a
 * plain root through ProfileScreenHost. Most tests call openForm, then openEditor for a row, type
 * or set a value and press confirm. They then check the editor, the form's row, the overlays, and
 * what the demo platform received or now stores. Faults and failures set on the demo platform
 * before confirm decide whether a save is refused, lost, or ends without taking effect. init
 * resets the host before each test, so the requests counted are only that test's.
 */
#include "ProfileScreenHost.h"

#include "support/KitGestures.h"

#include "app/view/UserButton.h"
#include "app/view/form/DatePanel.h"
#include "app/view/form/TitledField.h"
#include "platform/ui/Window.h"
#include "profile/view/AccountInfoBodyCell.h"
#include "profile/view/AccountInfoController.h"
#include "profile/view/ChangeInfoController.h"
#include "profile/viewmodel/AccountInfoFillViewModel.h"

#include <QCalendarWidget>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
// The order follows the table's rows, so each value doubles as a row index.
enum Row { UserName, RealName, BirthDate, Mail, Mobile, Address, Messaging, Messaging2 };
} // namespace

// The profile form and its one-field editor against the demo platform.
class tst_AccountInfoController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() { QVERIFY(m_host.reset()); }

    void rowsShowTheMembersValues();
    void disabledRowsCannotBeOpened();
    void savedValueShowsWithoutAskingAgain();
    void patternsOfTheShippedRows_data();
    void patternsOfTheShippedRows();
    void clearingTheFieldDisablesConfirm();
    void pickedDateIsShownOnlyOnceSaved();
    void birthDatePanelOpenedBeforeTheProfileTakesTheDateShown();
    void failedSaveStaysWithTheText();
    void lostSaveShowsWhatThePlatformHolds_data();
    void lostSaveShowsWhatThePlatformHolds();
    void silentEndLeavesConfirmUsable();
    void controlsAreNamedAndPressable();

private:
    AccountInfoController *openForm();
    ChangeInfoController *openEditor(AccountInfoController *form, Row row);
    // Returns readable text instead of dereferencing null when the row has no cell, so a failing
    // comparison shows what went wrong.
    QString shownValue(AccountInfoController *form, Row row) {
        auto *cell = ProfileScreenHost::cell<AccountInfoBodyCell>(form->tableView(), row);
        return cell ? cell->detailTextLabel()->text() : u"(no cell)"_s;
    }
    // True if any widget named "inputPanel" would be visible whenever the window itself is shown.
    bool inputPanelShown() const {
        for (QWidget *panel : m_host.window()->findChildren<QWidget *>(u"inputPanel"_s))
            if (panel->isVisibleTo(m_host.window()))
                return true;
        return false;
    }
    // As a person sees the way back: a back button that is shown and takes taps.
    bool backButtonUsable() const {
        for (QWidget *button : m_host.window()->findChildren<QWidget *>(u"navigationBarBack"_s))
            if (button->isVisibleTo(m_host.window()) && button->isEnabled())
                return true;
        return false;
    }
    // Clicks the button itself rather than going through the window, so an overlay lying over it
    // does not catch the click.
    void confirm(ChangeInfoController *editor) { QTest::mouseClick(editor->confirmBtn(), Qt::LeftButton); }

    ProfileScreenHost m_host;
};

AccountInfoController *tst_AccountInfoController::openForm() {
    m_host.logIn();
    auto *form = m_host.open(new AccountInfoController);
    // The QTRY macro leaves its function with a bare return on failure, which only compiles in a
    // void function, hence the lambda. The 15 s covers the profile request the form sends when it
    // opens.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(shownValue(form, UserName), DemoPlatform::demoUser, 15000); }();
    return form;
}

ChangeInfoController *tst_AccountInfoController::openEditor(AccountInfoController *form, Row row) {
    // Selecting the row in code pushes the editor for editable rows. The cast gives null when the
    // top screen is anything else, and the callers check for that.
    form->tableView()->selectRow(kit::IndexPath::forRow(row, 0));
    return qobject_cast<ChangeInfoController *>(m_host.topScreen());
}

void tst_AccountInfoController::rowsShowTheMembersValues() {
    AccountInfoController *form = openForm();
    QCOMPARE(form->title(), u"账户信息"_s);
    QCOMPARE(form->tableView()->numberOfRows(0), 8);
    QCOMPARE(shownValue(form, RealName), u"张伟"_s);
    QCOMPARE(shownValue(form, Mobile), u"13800138000"_s);
    // The platform holds no second account: the resource's own value stays.
    QCOMPARE(shownValue(form, Messaging2), u"未填写"_s);
    QCOMPARE(ProfileScreenHost::cell<AccountInfoBodyCell>(form->tableView(), Mail)->height(), 50);
    // Opening the form asks for the profile exactly once.
    QCOMPARE(m_host.demo.requestsTo(u"getPlayerProfile"_s).size(), 1);
}

void tst_AccountInfoController::disabledRowsCannotBeOpened() {
    AccountInfoController *form = openForm();
    // Neither selecting in code nor pressing as a person does may open these two rows.
    for (Row row : {UserName, RealName}) {
        form->tableView()->selectRow(kit::IndexPath::forRow(row, 0));
        KitGestures::press(ProfileScreenHost::cell<AccountInfoBodyCell>(form->tableView(), row));
    }
    QCOMPARE(m_host.topScreen(), form);
    // No row is marked for reloading, because nothing opened.
    QVERIFY(!form->reloadRow());
    // Presses land in order: once the editable row's editor is up, the others have landed and opened nothing.
    KitGestures::press(ProfileScreenHost::cell<AccountInfoBodyCell>(form->tableView(), Address));
    QTRY_VERIFY(qobject_cast<ChangeInfoController *>(m_host.topScreen()));
    // The stack holds the root, the form and the editor.
    QCOMPARE(m_host.stackDepth(), 3);
    // The form remembers which row to refresh once the editor is done.
    QCOMPARE(form->reloadRow(), std::optional<int>(Address));
}

void tst_AccountInfoController::savedValueShowsWithoutAskingAgain() {
    AccountInfoController *form = openForm();
    ChangeInfoController *editor = openEditor(form, Mail);
    QVERIFY(editor);
    QCOMPARE(editor->title(), u"修改信息"_s);
    QCOMPARE(editor->textField()->leftText(), u"邮箱"_s);
    // The editor starts empty rather than with the current value, so confirm starts disabled.
    QCOMPARE(editor->textField()->text(), QString());
    QVERIFY(!editor->confirmBtn()->isEnabled());
    editor->textField()->setFocus();
    QTest::keyClicks(editor->textField(), u"new.mail@example.com"_s);
    QVERIFY(editor->confirmBtn()->isEnabled());
    confirm(editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.topScreen(), form, 15000);
    QCOMPARE(shownValue(form, Mail), u"new.mail@example.com"_s);
    QCOMPARE(m_host.demo.member().value(u"profile").toObject().value(u"email").toString(),
             u"new.mail@example.com"_s);
    // There is still only one profile request: the form shows the saved value without fetching the
    // profile again.
    QCOMPARE(m_host.demo.requestsTo(u"getPlayerProfile"_s).size(), 1);
    QVERIFY(m_host.overlayTexts().contains(u"资料修改成功"_s));
}

void tst_AccountInfoController::patternsOfTheShippedRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("sent");
    QTest::newRow("mobile") << int(Mobile) << u"13912345678"_s << true;
    // The mobile pattern must match the whole text, not a run of digits inside it.
    QTest::newRow("mobile inside text") << int(Mobile) << u"abc13800138000xyz"_s << false;
    QTest::newRow("mail without domain") << int(Mail) << u"someone@"_s << false;
    QTest::newRow("messaging account") << int(Messaging) << u"wx_2024"_s << true;
    QTest::newRow("address markup") << int(Address) << u"<b>x</b>"_s << false;
}

void tst_AccountInfoController::patternsOfTheShippedRows() {
    QFETCH(int, row);
    QFETCH(QString, value);
    QFETCH(bool, sent);
    AccountInfoController *form = openForm();
    ChangeInfoController *editor = openEditor(form, Row(row));
    QVERIFY(editor);
    editor->textField()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(editor->textField(), value);
    confirm(editor);
    if (sent) {
        QTRY_COMPARE_WITH_TIMEOUT(m_host.topScreen(), form, 15000);
        QCOMPARE(m_host.demo.lastRequest(u"updatePlayerProfile2"_s)
                     .value(u"fields")
                     .toObject()
                     .value(u"value")
                     .toString(),
                 value);
        return;
    }
    // A refused format shows a toast, keeps the way back usable and sends nothing.
    QVERIFY(m_host.overlayTexts().contains(u"不符合格式"_s));
    QVERIFY(backButtonUsable());
    QTest::qWait(100); // nothing is meant to leave; a request sent by mistake would be logged by now
    QVERIFY(m_host.demo.requestsTo(u"updatePlayerProfile2"_s).isEmpty());
    QCOMPARE(m_host.topScreen(), editor);
}

void tst_AccountInfoController::clearingTheFieldDisablesConfirm() {
    ChangeInfoController *editor = openEditor(openForm(), Address);
    QVERIFY(editor);
    editor->textField()->setFocus();
    QTest::keyClicks(editor->textField(), u"ab"_s);
    QVERIFY(editor->confirmBtn()->isEnabled());
    // One Backspace leaves "a", so confirm stays enabled; only an empty field disables it.
    QTest::keyClick(editor->textField(), Qt::Key_Backspace);
    QVERIFY(editor->confirmBtn()->isEnabled());
    QTest::keyClick(editor->textField(), Qt::Key_Backspace);
    QVERIFY(!editor->confirmBtn()->isEnabled());
}

// Turning the panel changes the editor's field only; leaving without saving shows the platform's date.
void tst_AccountInfoController::pickedDateIsShownOnlyOnceSaved() {
    AccountInfoController *form = openForm();
    QCOMPARE(shownValue(form, BirthDate), u"1990-05-20"_s);
    ChangeInfoController *editor = openEditor(form, BirthDate);
    QVERIFY(editor && editor->picker());
    editor->textField()->setFocus();
    // The wheel offers no date after today.
    QVERIFY(editor->picker()->wheel()->maximumDate() <= QDate::currentDate());
    // 29 February of a leap year checks that the day survives the round trip.
    editor->picker()->setWheelDate(QDate(1988, 2, 29));
    editor->picker()->confirm();
    QCOMPARE(editor->textField()->text(), u"1988-02-29"_s);
    QVERIFY(editor->confirmBtn()->isEnabled());
    // The row's item keeps the old value until a save succeeds.
    QCOMPARE(editor->item()->value, u"1990-05-20"_s);
    m_host.pop();
    QCOMPARE(shownValue(form, BirthDate), u"1990-05-20"_s);

    editor = openEditor(form, BirthDate);
    QVERIFY(editor);
    // The second editor starts empty; the date picked in the first one is not carried over.
    QCOMPARE(editor->textField()->text(), QString());
    // A click, unlike setFocus, also opens the date panel here.
    QTest::mouseClick(editor->textField(), Qt::LeftButton);
    editor->picker()->setWheelDate(QDate(1988, 2, 29));
    editor->picker()->confirm();
    confirm(editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.topScreen(), form, 15000);
    QCOMPARE(shownValue(form, BirthDate), u"1988-02-29"_s);
    // The panel went with the editor.
    QTRY_VERIFY(!inputPanelShown());
}

// The editor opened from the file's rows while the profile is on its way (1.5 s): its panel shows a date at
// once, "确认" at once takes the date the wheel shows, and the save sends it.
void tst_AccountInfoController::birthDatePanelOpenedBeforeTheProfileTakesTheDateShown() {
    m_host.logIn();
    // The first profile request answers only after 1.5 s, so the rows and the editor appear before
    // the member's values arrive.
    QVERIFY(m_host.demo.setFault(u"getPlayerProfile"_s, u"slow"_s, 1, 1500));
    auto *form = m_host.open(new AccountInfoController);
    // The test waits only for the rows to exist, not for their values.
    QTRY_VERIFY(form->tableView()->numberOfRows(0) > BirthDate);
    ChangeInfoController *editor = openEditor(form, BirthDate);
    QVERIFY(editor && editor->picker());
    QTRY_VERIFY(editor->textField()->isVisible());
    QTest::mouseClick(editor->textField(), Qt::LeftButton);
    QVERIFY(editor->textField()->isInputPanelOpen());
    // Opening the panel sends nothing.
    QVERIFY(m_host.demo.requestsTo(u"updatePlayerProfile2"_s).isEmpty());
    const QString shown = editor->picker()->startButton()->text();
    // The panel's start button shows the wheel's date in DatePanel's own format.
    QCOMPARE(shown, DatePanel::dateText(editor->picker()->wheelDate()));
    QTest::mouseClick(editor->picker()->confirmButton(), Qt::LeftButton);
    QVERIFY(!editor->textField()->isInputPanelOpen());
    QCOMPARE(editor->textField()->text(), shown);
    confirm(editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"updatePlayerProfile2"_s).size(), 1, 15000);
    const QJsonObject sent = m_host.demo.lastRequest(u"updatePlayerProfile2"_s).value(u"fields").toObject();
    QCOMPARE(sent.value(u"field").toString(), u"birthdate"_s);
    QCOMPARE(sent.value(u"value").toString(), shown);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.topScreen(), form, 15000);
}

void tst_AccountInfoController::failedSaveStaysWithTheText() {
    AccountInfoController *form = openForm();
    // The save is refused with code 108 and this text, and the editor shows the text as a toast.
    QVERIFY(m_host.demo.setFailure(u"updatePlayerProfile2"_s, 108, u"该手机号码已被使用"_s));
    ChangeInfoController *editor = openEditor(form, Mobile);
    QVERIFY(editor);
    editor->textField()->setText(u"13912345678"_s);
    confirm(editor);
    // The wait overlay is up right after the click, before any reply arrives.
    QVERIFY(m_host.overlayTexts().contains(u"修改中..."_s));
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"该手机号码已被使用"_s), 15000);
    QCOMPARE(m_host.topScreen(), editor);
    QCOMPARE(editor->textField()->text(), u"13912345678"_s);
    m_host.pop();
    // After a refused save and going back, the form still shows the old number.
    QCOMPARE(shownValue(form, Mobile), u"13800138000"_s);
}

// The platform may or may not have stored the address: the member is told to look, and the form asks for
// the profile again so that the row shows what the platform holds.
void tst_AccountInfoController::lostSaveShowsWhatThePlatformHolds_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("carried out, reply cut off") << u"truncated"_s << u"深圳市福田区1号"_s;
    QTest::newRow("connection dropped before it ran") << u"drop"_s << QString();
}

void tst_AccountInfoController::lostSaveShowsWhatThePlatformHolds() {
    QFETCH(QString, fault);
    QFETCH(QString, shownAfter);
    AccountInfoController *form = openForm();
    const QString before = shownValue(form, Address);
    // The fault applies only to the save; the second profile request, which the test waits for
    // below, is answered as usual.
    QVERIFY(m_host.demo.setFault(u"updatePlayerProfile2"_s, fault));
    ChangeInfoController *editor = openEditor(form, Address);
    QVERIFY(editor);
    editor->textField()->setText(u"深圳市福田区1号"_s);
    confirm(editor);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"网络异常，请稍后查看结果"_s), 15000);
    QCOMPARE(m_host.topScreen(), editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"getPlayerProfile"_s).size(), 2, 15000);
    // Waiting for idle lets the second profile reply land before the row is read.
    QVERIFY(m_host.waitForIdle());
    m_host.pop();
    // An empty shownAfter means the save never ran, so the row keeps the value it had before.
    QTRY_COMPARE(shownValue(form, Address), shownAfter.isEmpty() ? before : shownAfter);
}

void tst_AccountInfoController::silentEndLeavesConfirmUsable() {
    AccountInfoController *form = openForm();
    // Only the next save ends with code 160; the one after it goes through.
    QVERIFY(m_host.demo.setFault(u"updatePlayerProfile2"_s, u"code160"_s, 1));
    ChangeInfoController *editor = openEditor(form, Messaging);
    QVERIFY(editor);
    editor->textField()->setText(u"wx_2024"_s);
    confirm(editor);
    // Once the wait overlay goes away, the editor is still on top and the form's row is unchanged.
    QTRY_VERIFY_WITH_TIMEOUT(!m_host.waitOverlayShown(), 15000);
    QCOMPARE(m_host.topScreen(), editor);
    QCOMPARE(shownValue(form, Messaging), u"zhangwei_qq"_s);
    confirm(editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.topScreen(), form, 15000);
    // Both presses reached the platform.
    QCOMPARE(m_host.demo.requestsTo(u"updatePlayerProfile2"_s).size(), 2);
    QCOMPARE(shownValue(form, Messaging), u"wx_2024"_s);
}

void tst_AccountInfoController::controlsAreNamedAndPressable() {
    AccountInfoController *form = openForm();
    for (int row = 0; row < form->tableView()->numberOfRows(0); ++row) {
        auto *cell = ProfileScreenHost::cell<AccountInfoBodyCell>(form->tableView(), row);
        QVERIFY(cell);
        // Each row's screen-reader name is its title.
        QCOMPARE(ProfileScreenHost::accessibleName(cell), cell->textLabel()->text());
    }
    KitGestures::press(ProfileScreenHost::cell<AccountInfoBodyCell>(form->tableView(), Address));
    QTRY_VERIFY(qobject_cast<ChangeInfoController *>(m_host.topScreen()));
    auto *editor = static_cast<ChangeInfoController *>(m_host.topScreen());
    QCOMPARE(ProfileScreenHost::accessibleName(editor->confirmBtn()), u"确认"_s);
    QCOMPARE(ProfileScreenHost::accessibleName(editor->textField()), u"联系地址"_s);
    editor->textField()->setText(u"上海市浦东新区世纪大道100号"_s);
    // KitGestures presses the button so the tap arrives as a person's would.
    KitGestures::press(editor->confirmBtn());
    QTRY_COMPARE_WITH_TIMEOUT(m_host.topScreen(), form, 15000);
    QCOMPARE(shownValue(form, Address), u"上海市浦东新区世纪大道100号"_s);
}

QTEST_MAIN(tst_AccountInfoController)
#include "tst_AccountInfoController.moc"
