/*
 * Qt Test cases drive the inbox screen against the demo platform through ProfileScreenHost. The
 * host is started once and reset before each case. Most cases go through openLoaded, which logs
 * in, pushes a fresh PersonalInfoController, waits for its header refresh to end and checks the
 * row count. The cases then count requests to the "message" endpoint, inject faults into it, and
 * open threads by row selection, gestures or the keyboard, checking which MessageDetailController
 * ends up on top and which message id it loaded.
 */
#include "ProfileScreenHost.h"

#include "support/KeyboardWalk.h"
#include "support/KitGestures.h"

#include "profile/view/MessageDetailController.h"
#include "profile/view/PersonalInfoBodyCell.h"
#include "profile/view/PersonalInfoController.h"
#include "profile/viewmodel/PersonalInfoBodyViewModel.h"

#include <QAbstractButton>
#include <QLabel>

using namespace Qt::StringLiterals;

// The inbox against the demo platform: its rows, its refresh on every outcome, and the threads it opens.
class tst_PersonalInfoController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failed start aborts the whole run, because initTestCase failing skips every case.
    void initTestCase() { QVERIFY(m_host.start()); }
    // Each case counts requests from here on; conversationsAsSent, for one, expects exactly one
    // "message" request after a single opening.
    void init() { QVERIFY(m_host.reset()); }

    void conversationsAsSent();
    void emptyInboxEndsTheRefresh();
    void unusableOutcomesEndTheRefreshAndKeepTheList_data();
    void unusableOutcomesEndTheRefreshAndKeepTheList();
    void sameSubjectOpensItsOwnThread();
    void everyRowIsNamedAndPressable();
    void aMessageOpensByKeys();
    void backFromAMessageThatLeftOpensNoOther();

private:
    // Logs in, opens the inbox, waits up to 15 s for its refresh to end and compares the row count
    // with rows, returning the inbox either way.
    PersonalInfoController *openLoaded(const QString &user, const QString &password, int rows);
    // Looks up the cell at index in section 0 of the inbox's table.
    PersonalInfoBodyCell *row(PersonalInfoController *inbox, int index) {
        return ProfileScreenHost::cell<PersonalInfoBodyCell>(inbox->tableView(), index);
    }

    ProfileScreenHost m_host;
};

PersonalInfoController *tst_PersonalInfoController::openLoaded(const QString &user, const QString &password,
                                                               int rows) {
    m_host.logIn(user, password);
    auto *inbox = m_host.open(new PersonalInfoController);
    // QTRY and QCOMPARE return from the function they sit in, which has to return void, so each
    // check is wrapped in a lambda; on failure the case is already marked failed and openLoaded
    // still returns inbox.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!ProfileScreenHost::isRefreshing(inbox->tableView()), 15000); }();
    [&] { QCOMPARE(inbox->tableView()->numberOfRows(0), rows); }();
    return inbox;
}

void tst_PersonalInfoController::conversationsAsSent() {
    // The demo user's inbox holds four conversations.
    PersonalInfoController *inbox = openLoaded(DemoPlatform::demoUser, DemoPlatform::demoPassword, 4);
    // One opening sends exactly one list load.
    QCOMPARE(m_host.demo.requestsTo(u"message"_s).size(), 1);
    QCOMPARE(row(inbox, 1)->titleLbl()->text(), u"关于提款审核"_s);
    QCOMPARE(row(inbox, 1)->detailLbl()->text(), u"好的，谢谢。"_s);
    // The day part may be any two-digit pair while the time must come through as sent, 15:26:10.
    QVERIFY(
        QRegularExpression(u"^\\d{2}-\\d{2} 15:26:10$"_s).match(row(inbox, 1)->dateLbl()->text()).hasMatch());
    // "2021/03/05 08:09" is not the platform's date form: no date rather than a wrong one.
    QCOMPARE(row(inbox, 3)->titleLbl()->text(), u"系统维护通知"_s);
    QCOMPARE(row(inbox, 3)->dateLbl()->text(), QString());
    // Rows are laid out 80 high.
    QCOMPARE(row(inbox, 0)->height(), 80);
}

void tst_PersonalInfoController::emptyInboxEndsTheRefresh() {
    // The second user has no messages; openLoaded itself checks that the refresh still ends and
    // leaves zero rows.
    openLoaded(DemoPlatform::secondUser, DemoPlatform::secondPassword, 0);
}

// Each kind names a fault the demo platform applies to the next "message" answer.
void tst_PersonalInfoController::unusableOutcomesEndTheRefreshAndKeepTheList_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("result of the wrong shape") << u"array"_s;
    QTest::newRow("code 160") << u"code160"_s;
    QTest::newRow("code 1") << u"code1"_s;
    QTest::newRow("not JSON") << u"nonjson"_s;
}

void tst_PersonalInfoController::unusableOutcomesEndTheRefreshAndKeepTheList() {
    QFETCH(QString, kind);
    PersonalInfoController *inbox = openLoaded(DemoPlatform::demoUser, DemoPlatform::demoPassword, 4);
    QVERIFY(m_host.demo.setFault(u"message"_s, kind));
    // The refreshing state is checked straight after the call with no wait, so starting the
    // refresh takes effect at once.
    inbox->beginHeaderRefreshIfIdle();
    QVERIFY(ProfileScreenHost::isRefreshing(inbox->tableView()));
    // Wait for the faulty second request to really be sent before waiting for the refresh to end;
    // otherwise the idle check could pass before the refresh starts.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"message"_s).size(), 2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!ProfileScreenHost::isRefreshing(inbox->tableView()), 15000);
    // A failed reload keeps the list from the first load: still four rows, same first title.
    QCOMPARE(inbox->tableView()->numberOfRows(0), 4);
    QCOMPARE(row(inbox, 0)->titleLbl()->text(), u"存款到账通知"_s);
}

// The third user has two conversations with one title; each must still open by its own message id.
void tst_PersonalInfoController::sameSubjectOpensItsOwnThread() {
    PersonalInfoController *inbox = openLoaded(DemoPlatform::thirdUser, DemoPlatform::thirdPassword, 2);
    QCOMPARE(row(inbox, 0)->titleLbl()->text(), row(inbox, 1)->titleLbl()->text());
    QStringList opened;
    // Row 1 opens first: after the list load that is request 2, and row 0's thread makes request
    // 3, hence 2 plus one for index 0.
    for (int index : {1, 0}) {
        inbox->tableView()->selectRow(kit::IndexPath::forRow(index, 0));
        auto *thread = qobject_cast<MessageDetailController *>(m_host.topScreen());
        QVERIFY(thread);
        QCOMPARE(thread->title(), u"账户安全提醒"_s);
        opened << thread->messageId();
        QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"message"_s).size(), 2 + (index == 0 ? 1 : 0),
                                  15000);
        // The thread's load asks for the id the thread reports, so same-titled rows cannot fall
        // back to one thread.
        QCOMPARE(
            m_host.demo.lastRequest(u"message"_s).value(u"fields").toObject().value(u"messageId").toString(),
            opened.last());
        // Back to the inbox before the next row is selected.
        m_host.pop();
    }
    QCOMPARE(opened, (QStringList{u"7102"_s, u"7101"_s}));
}

void tst_PersonalInfoController::everyRowIsNamedAndPressable() {
    PersonalInfoController *inbox = openLoaded(DemoPlatform::demoUser, DemoPlatform::demoPassword, 4);
    // Each cell's accessible name equals its title.
    for (int index = 0; index < 4; ++index)
        QCOMPARE(ProfileScreenHost::accessibleName(row(inbox, index)), row(inbox, index)->titleLbl()->text());
    // The third row is pressed by gesture; its conversation has id 7003.
    KitGestures::press(row(inbox, 2));
    QTRY_VERIFY(qobject_cast<MessageDetailController *>(m_host.topScreen()));
    // The static_cast relies on the QTRY_VERIFY above having seen a MessageDetailController on
    // top.
    auto *thread = static_cast<MessageDetailController *>(m_host.topScreen());
    QCOMPARE(thread->messageId(), u"7003"_s);
}

// With keys alone: Tab leaves 返回 for the list, the arrows walk the conversations (End to the last, Up back)
// and Return opens the one the focus is on.
void tst_PersonalInfoController::aMessageOpensByKeys() {
    PersonalInfoController *inbox = openLoaded(DemoPlatform::demoUser, DemoPlatform::demoPassword, 4);
    // The back button is found by object name in the inbox's window.
    auto *back = inbox->view()->window()->findChild<QAbstractButton *>(u"navigationBarBack"_s);
    QVERIFY(back && back->isVisible());
    // Tab moves from the back button until a conversation cell holds focus; the first one reached
    // must be row 0.
    QVERIFY(KeyboardWalk::tabUntil(back, [] { return KeyboardWalk::focused<PersonalInfoBodyCell>(); }));
    QVERIFY(KeyboardWalk::holdsFocus(row(inbox, 0)));
    KeyboardWalk::press(Qt::Key_End);
    QVERIFY(KeyboardWalk::holdsFocus(row(inbox, 3)));
    KeyboardWalk::press(Qt::Key_Up);
    QVERIFY(KeyboardWalk::holdsFocus(row(inbox, 2)));
    KeyboardWalk::press(Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<MessageDetailController *>(m_host.topScreen()));
    auto *thread = static_cast<MessageDetailController *>(m_host.topScreen());
    QCOMPARE(thread->messageId(), u"7003"_s);
    // The thread carries the title of the row it came from.
    QCOMPARE(thread->title(), row(inbox, 2)->titleLbl()->text());
}

// The message opened by keys leaves the inbox while its thread is open, and the inbox reloads under it. Back
// on the inbox, the focus is on the conversation now in its row, told that the opened one left; Return in the
// moment after tells again and opens nothing.
void tst_PersonalInfoController::backFromAMessageThatLeftOpensNoOther() {
    PersonalInfoController *inbox = openLoaded(DemoPlatform::demoUser, DemoPlatform::demoPassword, 4);
    auto *back = inbox->view()->window()->findChild<QAbstractButton *>(u"navigationBarBack"_s);
    QVERIFY(KeyboardWalk::tabUntil(back, [] { return KeyboardWalk::focused<PersonalInfoBodyCell>(); }));
    // Two Downs from row 0 land on row 2, the 7003 conversation.
    KeyboardWalk::press(Qt::Key_Down);
    KeyboardWalk::press(Qt::Key_Down);
    QVERIFY(KeyboardWalk::holdsFocus(row(inbox, 2)));
    KeyboardWalk::press(Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<MessageDetailController *>(m_host.topScreen()));
    // The thread loads through the same endpoint: its load is counted before the inbox's.
    QVERIFY(m_host.waitForIdle());

    // 7003 is removed on the platform, and the request count is taken before the refresh so the
    // wait below counts only the new load.
    QVERIFY(m_host.demo.removeMessage(u"7003"_s));
    const int loads = int(m_host.demo.requestsTo(u"message"_s).size());
    inbox->beginHeaderRefreshIfIdle();
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"message"_s).size(), loads + 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!ProfileScreenHost::isRefreshing(inbox->tableView()), 15000);
    // The reload drops the removed conversation: four rows become three.
    QCOMPARE(inbox->tableView()->numberOfRows(0), 3);
    QVERIFY(m_host.waitForIdle());
    // Only overlay texts shown from the pop onward are compared below.
    const qsizetype toldBefore = m_host.overlayTexts().size();

    m_host.pop();
    QCOMPARE(m_host.topScreen(), inbox);
    // Focus stays at index 2, which now holds the conversation that moved up into it.
    QVERIFY(KeyboardWalk::holdsFocus(row(inbox, 2)));
    QCOMPARE(row(inbox, 2)->titleLbl()->text(), u"系统维护通知"_s);
    QCOMPARE(m_host.overlayTexts().mid(toldBefore),
             QStringList{u"「VIP晋级礼金」已不在列表中，已改为「系统维护通知」"_s});
    // Return right after coming back must not open the conversation now in the row; it stays on
    // the inbox and shows a text containing 请先核对.
    KeyboardWalk::press(Qt::Key_Return);
    QCOMPARE(m_host.topScreen(), inbox);
    QVERIFY(m_host.overlayTexts().last().contains(u"请先核对"_s));
}

// QTEST_MAIN builds main around the test class, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_PersonalInfoController)
#include "tst_PersonalInfoController.moc"
