/*
 * Tests the message thread screen and its bottom input bar against the demo platform. openLoaded
 * logs in, opens a thread by id and waits until the table shows the expected number of rows and no
 * refresh is running. The row, shownMessages and type helpers then read cells, read the view
 * model's message list and feed in text as key events. The last two tests build a
 * MessageDetailBottomView on its own, with no host or platform, to check its send handler and its
 * placeholder. init only resets the host; the login happens in openLoaded.
 */
#include "ProfileScreenHost.h"

#include "support/KitGestures.h"

#include "app/view/ScreenMetrics.h"
#include "profile/view/MessageDetailBodyCell.h"
#include "profile/view/MessageDetailBottomView.h"
#include "profile/view/MessageDetailBubble.h"
#include "profile/view/MessageDetailController.h"
#include "profile/view/MessageDetailTextView.h"
#include "profile/viewmodel/MessageDetailBodyViewModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

// One thread against the demo platform: the bubbles, the date rows and writing to the operator.
class tst_MessageDetailController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Starts the shared host once for all tests.
    void initTestCase() { QVERIFY(m_host.start()); }
    // Resets the host before every test; there is no login here, openLoaded does that.
    void init() { QVERIFY(m_host.reset()); }

    void oldestAtTheTopAsTyped();
    void undatedMessageHasNoDateRow();
    void longAddressStaysInHalfTheWidth();
    void wordOfMegabytesIsShownAndNamedShortened();
    void sentMessageIsAppendedAndTheBarCleared();
    void refusedMessageStaysInTheBar();
    void doubleClickSendsOnce();
    void barIsThereAfterAScreenWasPushedOver();
    void bubblesAndBarAreNamedAndPressable();

    void barSendsExactlyWhatIsTyped_data();
    void barSendsExactlyWhatIsTyped();
    void clearingFromCodeShowsThePlaceholder();

private:
    MessageDetailController *openLoaded(const QString &messageId, int rows);
    // Cell at index in section 0 of the thread's table; index 0 holds the oldest message.
    MessageDetailBodyCell *row(MessageDetailController *thread, int index) {
        return ProfileScreenHost::cell<MessageDetailBodyCell>(thread->tableView(), index);
    }
    // Reads the texts from the view model's modelData in order, not from the cells.
    QStringList shownMessages(MessageDetailController *thread) {
        QStringList texts;
        for (const MessageDetailBodyModel &message : thread->bodyViewModel().modelData)
            texts << message.message;
        return texts;
    }
    void type(MessageDetailController *thread, const QString &text) {
        // Typed as a keyboard with an input method types: one key event per character, Chinese ones too.
        QWidget *field = thread->bottomView()->textView();
        field->setFocus();
        for (const QChar character : text) {
            // Key code 0 with the text set: the field gets the character only through the event's
            // text, as it would from an input method.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(field, &press);
        }
    }

    ProfileScreenHost m_host;
};

MessageDetailController *tst_MessageDetailController::openLoaded(const QString &messageId, int rows) {
    m_host.logIn();
    auto *thread = new MessageDetailController;
    thread->setMessageId(messageId);
    m_host.open(thread);
    // Each QTRY macro runs in an immediately called lambda because the macros return from the
    // enclosing function on failure, and a bare return does not compile in a function that returns
    // a pointer. A failure is recorded, but openLoaded still returns the thread.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(thread->tableView()->numberOfRows(0), rows, 15000); }();
    [&] { QTRY_VERIFY(!ProfileScreenHost::isRefreshing(thread->tableView())); }();
    return thread;
}

void tst_MessageDetailController::oldestAtTheTopAsTyped() {
    MessageDetailController *thread = openLoaded(u"7002"_s, 3);
    // The oldest message, the member's own question, comes first.
    QCOMPARE(shownMessages(thread).first(), u"请问我的提款什么时候到账？"_s);
    // Markup from the server is text.
    QVERIFY(row(thread, 1)->textView()->text().endsWith(u"请阅读<b>提款须知</b>。"_s));
    // The operator's row keeps its icon 10 px from the left edge and its bubble at 65. The
    // member's row mirrors this from the right edge, where right() + 1 is the first pixel after
    // the widget.
    QCOMPARE(row(thread, 1)->iconView()->geometry().x(), 10);
    QCOMPARE(row(thread, 1)->textView()->x(), 65);
    QCOMPARE(row(thread, 0)->iconView()->geometry().right() + 1, int(screenWidth()) - 10);
    QCOMPARE(row(thread, 0)->textView()->geometry().right() + 1, int(screenWidth()) - 65);
    QVERIFY(row(thread, 0)->dateLbl()->isVisible());
    // The date row ends with the time, including seconds.
    QVERIFY(row(thread, 0)->dateLbl()->text().endsWith(u" 15:20:00"_s));
    // The end of the thread is in sight, just above the bar.
    kit::TableView *table = thread->tableView();
    QCOMPARE(table->contentOffset().y(), table->maximumContentOffset().y());
    // The table's last pixel row sits directly above the bar's top: no gap and no overlap.
    QCOMPARE(table->geometry().bottom() + 1, thread->bottomView()->geometry().top());
}

void tst_MessageDetailController::undatedMessageHasNoDateRow() {
    MessageDetailController *thread = openLoaded(u"7004"_s, 1);
    QVERIFY(row(thread, 0)->dateLbl()->isHidden());
    // Without a date row the icon moves up to the 10 px top margin, and the cell takes exactly the
    // height the model computed.
    QCOMPARE(row(thread, 0)->iconView()->geometry().y(), 10);
    QCOMPARE(row(thread, 0)->height(), int(thread->bodyViewModel().modelData.at(0).cellHeight));
}

void tst_MessageDetailController::longAddressStaysInHalfTheWidth() {
    MessageDetailController *thread = openLoaded(u"7003"_s, 2);
    MessageDetailBubble *bubble = row(thread, 1)->textView();
    QVERIFY(bubble->text().startsWith(u"活动详情：https://"_s));
    // Only the text width is compared: contentInset is taken off both sides before the width is
    // checked against half the screen.
    QVERIFY(bubble->width() - 2 * MessageDetailBubble::contentInset <= screenWidth() / 2);
    // Taller than three 15 px lines, so the address was wrapped onto several lines rather than
    // kept to one.
    QVERIFY(bubble->height() > 3 * 15);
}

// A word without breaks is laid out and named only as far as a bubble shows it; the bubble keeps it whole.
void tst_MessageDetailController::wordOfMegabytesIsShownAndNamedShortened() {
    MessageDetailBodyModel message;
    // 2 MiB of 'x' with no break anywhere.
    message.message = QString(2 * 1024 * 1024, u'x');
    message.flag = u"admin"_s;
    // prepare gets the screen width and the bubble's measuring function, and fills the textFrame
    // and cellHeight used below.
    message.prepare({screenWidth(), &MessageDetailBubble::textSize});
    // What the bubble shows: maxShownLength characters followed by an ellipsis.
    const QString shown = QString(MessageDetailBubble::maxShownLength, u'x') + u'…';
    const QSizeF shownSize = MessageDetailBubble::textSize(shown, screenWidth() / 2);
    // The frame is measured from the shortened text at half the screen width, plus padding above
    // and below, not from the 2 MiB string.
    QCOMPARE(message.textFrame.height(), shownSize.height() + 2 * MessageDetailBodyModel::bubblePadding);
    MessageDetailBodyCell cell;
    cell.resize(int(screenWidth()), int(message.cellHeight));
    cell.setItem(message);
    // The bubble's text stays the full message; only layout and the accessible name are shortened.
    QCOMPARE(cell.textView()->text(), message.message);
    // Both the bubble's and the cell's accessible names put the speaker prefix before the
    // shortened text.
    QCOMPARE(ProfileScreenHost::accessibleName(cell.textView()), u"客服："_s + shown);
    QCOMPARE(cell.accessibleName(), u"客服："_s + shown);
}

void tst_MessageDetailController::sentMessageIsAppendedAndTheBarCleared() {
    MessageDetailController *thread = openLoaded(u"7001"_s, 1);
    // Markup is typed in so the checks below can show it is sent and kept as plain text, not
    // stripped.
    type(thread, u"<b>你好</b> 请问"_s);
    QTest::mouseClick(thread->bottomView()->sendBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(thread->tableView()->numberOfRows(0), 2, 15000);
    const MessageDetailBodyModel &sent = thread->bodyViewModel().modelData.last();
    QCOMPARE(sent.message, u"<b>你好</b> 请问"_s);
    QCOMPARE(sent.flag, u"player"_s);
    // The locally appended entry gets a date made of two-digit groups, date and then time with
    // seconds.
    QVERIFY(QRegularExpression(u"^\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"_s).match(sent.date).hasMatch());
    // After a successful send the bar is emptied.
    QCOMPARE(thread->bottomView()->textView()->text(), QString());
    QVERIFY(m_host.overlayTexts().contains(u"发送成功"_s));
    const QJsonObject fields = m_host.demo.lastRequest(u"addMessage"_s).value(u"fields").toObject();
    QCOMPARE(fields.value(u"message").toString(), u"<b>你好</b> 请问"_s);
    // The request carries the text exactly as typed and the thread's id.
    QCOMPARE(fields.value(u"messageId").toString(), u"7001"_s);
    // The next pull shows the platform's thread in place of the local entry.
    thread->beginHeaderRefreshIfIdle();
    // Two requests to the message call: the first load and this pull.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"message"_s).size(), 2, 15000);
    QTRY_VERIFY(!ProfileScreenHost::isRefreshing(thread->tableView()));
    QCOMPARE(shownMessages(thread).last(), u"<b>你好</b> 请问"_s);
}

void tst_MessageDetailController::refusedMessageStaysInTheBar() {
    MessageDetailController *thread = openLoaded(u"7001"_s, 1);
    // From now on the platform refuses addMessage with this code and text, and the overlay must
    // show that text.
    QVERIFY(m_host.demo.setFailure(u"addMessage"_s, 105, u"发送过于频繁"_s));
    type(thread, u"再问一次"_s);
    QTest::mouseClick(thread->bottomView()->sendBtn(), Qt::LeftButton);
    QVERIFY(m_host.waitOverlayShown());
    QVERIFY(m_host.overlayTexts().contains(u"消息发送中..."_s));
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"发送过于频繁"_s), 15000);
    // The refusal adds no row and leaves the typed text in the bar.
    QCOMPARE(thread->tableView()->numberOfRows(0), 1);
    QCOMPARE(thread->bottomView()->textView()->text(), u"再问一次"_s);
}

void tst_MessageDetailController::doubleClickSendsOnce() {
    MessageDetailController *thread = openLoaded(u"7001"_s, 1);
    // A slow reply keeps the first send in flight while the extra clicks arrive.
    QVERIFY(m_host.demo.setFault(u"addMessage"_s, u"slow"_s, 1, 500));
    type(thread, u"一次"_s);
    // A double click and then a single click: several presses, and the checks below allow only one
    // request.
    QTest::mouseDClick(thread->bottomView()->sendBtn(), Qt::LeftButton);
    QTest::mouseClick(thread->bottomView()->sendBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(thread->tableView()->numberOfRows(0), 2, 15000);
    QCOMPARE(m_host.demo.requestsTo(u"addMessage"_s).size(), 1);
    // The platform's stored thread also grew by exactly one, from its one message to two.
    QCOMPARE(m_host.demo.member()
                 .value(u"messages")
                 .toArray()
                 .first()
                 .toObject()
                 .value(u"thread")
                 .toArray()
                 .size(),
             2);
}

void tst_MessageDetailController::barIsThereAfterAScreenWasPushedOver() {
    MessageDetailController *thread = openLoaded(u"7001"_s, 1);
    // Pushed without animation; the bar must hide along with its screen and return once this
    // screen is popped.
    m_host.navigation()->pushViewController(new BaseViewController, false);
    QVERIFY(!thread->bottomView()->isVisible());
    m_host.pop();
    QTRY_VERIFY(thread->bottomView()->isVisible());
    QCOMPARE(thread->bottomView()->height(), 44);
    // bottom() + 1 equal to the view's height: the 44 px bar sits flush with the bottom.
    QCOMPARE(thread->bottomView()->geometry().bottom() + 1, thread->view()->height());
}

void tst_MessageDetailController::bubblesAndBarAreNamedAndPressable() {
    MessageDetailController *thread = openLoaded(u"7002"_s, 3);
    QCOMPARE(ProfileScreenHost::accessibleName(row(thread, 0)->textView()),
             u"我：请问我的提款什么时候到账？"_s);
    QVERIFY(ProfileScreenHost::accessibleName(row(thread, 1)->textView()).startsWith(u"客服："_s));
    MessageDetailBottomView *bar = thread->bottomView();
    QCOMPARE(ProfileScreenHost::accessibleName(bar->textView()), u"请输入您要发送的信息"_s);
    QCOMPARE(ProfileScreenHost::accessibleName(bar->sendBtn()), u"发送"_s);
    // Text set from code instead of typed, then sent by a gesture press; the thread's three rows
    // become four.
    bar->textView()->setText(u"按下发送"_s);
    KitGestures::press(bar->sendBtn());
    QTRY_COMPARE_WITH_TIMEOUT(thread->tableView()->numberOfRows(0), 4, 15000);
}

void tst_MessageDetailController::barSendsExactlyWhatIsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sent");
    // Empty text sends nothing. Any other text, whitespace and newline included, reaches
    // sendHandle unchanged.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one space") << u" "_s << QStringList{u" "_s};
    QTest::newRow("spaces kept") << u"  a b \n"_s << QStringList{u"  a b \n"_s};
}

void tst_MessageDetailController::barSendsExactlyWhatIsTyped() {
    QFETCH(QString, text);
    MessageDetailBottomView bar;
    QStringList sent;
    // sendHandle is replaced, so no platform is involved and only the bar's own rule is checked.
    bar.sendHandle = [&sent](const QString &value) { sent << value; };
    bar.textView()->setText(text);
    QTest::mouseClick(bar.sendBtn(), Qt::LeftButton);
    QTEST(sent, "sent");
    // The bar itself leaves the text in place after a send.
    QCOMPARE(bar.textView()->text(), text);
}

void tst_MessageDetailController::clearingFromCodeShowsThePlaceholder() {
    MessageDetailBottomView bar;
    // Given a size so the placeholder has a width to fit within.
    bar.resize(375, 44);
    MessageDetailTextView *view = bar.textView();
    QVERIFY(view->showsPlaceholder());
    view->setText(u"x"_s);
    QVERIFY(!view->showsPlaceholder());
    // Clearing by setText, not by key presses, must bring the placeholder back.
    view->setText(QString());
    QVERIFY(view->showsPlaceholder());
    // The text starts 10 px in from the left.
    QCOMPARE(view->textContainerInset().left(), 10.0);
    QVERIFY(view->placeholderSize().width() <= view->width());
}

QTEST_MAIN(tst_MessageDetailController)
#include "tst_MessageDetailController.moc"
