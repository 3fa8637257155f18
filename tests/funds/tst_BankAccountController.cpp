#include "BankScreens.h"

#include "support/KitGestures.h"
#include "support/ReloadChecks.h"

#include "app/view/SubmitHint.h"
#include "funds/model/BankAccountBodyModel.h"
#include "funds/view/BankAccountCell.h"
#include "funds/view/BankAccountController.h"
#include "funds/view/BankInfoBodyCell.h"
#include "funds/view/BankInfoController.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/KeptChoice.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the add-card form: only the way there and back matters here.
class AddFormStandIn : public kit::ViewController {
public:
    using kit::ViewController::ViewController;
};

// The list pushed on a plain root screen, as the member centre pushes it.
struct BankAccountHost {
    ScreenHost &host;
    BankAccountController *screen;

    explicit BankAccountHost(ScreenHost &screenHost,
                             BankAccountController *list = new BankAccountController())
        : host(screenHost), screen(list) {
        host.show(new kit::ViewController());
        host.push(list);
    }

    kit::ViewController *top() const { return host.topScreen(); }
    int depth() const { return host.stackDepth(); }
    void pop() const { host.navigation()->popViewControllerAnimated(false); }
    QStringList overlayTexts() const { return host.overlayTexts(); }
    bool waitOverlayShown() const { return host.waitOverlayShown(); }
    kit::TableView *table() const { return screen->tableView(); }
    kit::RefreshHeader *refresh() const { return table()->refreshHeader(); }
    bool idle() const { return refresh() && !refresh()->isRefreshing(); }
    int rows() const { return table()->numberOfRows(0); }
    BankAccountCell *card(int row) const {
        return static_cast<BankAccountCell *>(table()->cellForRow({0, row}));
    }
    QStringList column(QLabel *(BankAccountCell::*label)() const) const {
        QStringList texts;
        for (int row = 0; row < rows(); ++row)
            texts << (card(row)->*label)()->text();
        return texts;
    }
    QStringList marks() const {
        QStringList names;
        for (int row = 0; row < rows(); ++row)
            names << card(row)->defaultBtn()->accessibleName();
        return names;
    }
};

QStringList defaultMarks(int defaultRow, int count) {
    QStringList names;
    for (int row = 0; row < count; ++row)
        names << (row == defaultRow ? u"默认银行卡"_s : u"设为默认银行卡"_s);
    return names;
}

} // namespace

class tst_BankAccountController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void cardsShowTheMembersAccounts();
    void backgroundsTakeTurnsEveryFiveCards();
    void memberWithoutAccountsSeesOnlyTheAddButton();
    void defaultMark_data();
    void defaultMark();
    void doubleTapOnAMarkSendsOnce();
    void aCardWithoutAnIdSaysWhyItCannotBeTheDefault();
    void aMarkLeftByItsCardSaysItIsGone();
    void pressActsOnTheCardItWasAimedAt_data();
    void pressActsOnTheCardItWasAimedAt();
    void keysOnTheCardTheFocusMovedToWait_data();
    void keysOnTheCardTheFocusMovedToWait();
    void theFocusedMarkKeepsItsCardAcrossAReload_data();
    void theFocusedMarkKeepsItsCardAcrossAReload();
    void focusGivenBackAfterItsCardLeftSetsNoOtherCard();
    void marksSayWhyTheyWait();
    void pressInTheMomentAfterAReloadIsToldTheWait_data();
    void pressInTheMomentAfterAReloadIsToldTheWait();
    void retryBySpaceKeepsTheFocusOnTheScreen();
    void lostReplyShowsTheDefaultThePlatformHolds_data();
    void lostReplyShowsTheDefaultThePlatformHolds();
    void failedLoadsKeepTheCards_data();
    void failedLoadsKeepTheCards();
    void listReloadsAfterTheAddFormOnly();
    void detailShowsTheAccount();
    void detailLines_data();
    void detailLines();
    void everyControlAnswersAccessibility();

private:
    int loads() const { return int(m_demo.requestsTo(u"listPlayerWithdrawAccounts"_s).size()); }
    int defaults() const { return int(m_demo.requestsTo(u"setPlayerWithdrawAccountDefault"_s).size()); }
    // The card the last default request named.
    QString lastDefaultSent() const {
        return m_demo.lastRequest(u"setPlayerWithdrawAccountDefault"_s)
            .value(u"fields")
            .toObject()
            .value(u"bankDetailsId")
            .toString();
    }
    void waitForList(const BankAccountHost &host, int loadCount) const;

    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
};

void tst_BankAccountController::initTestCase() {
    QVERIFY(BankScreens::start(m_host));
    kit::ClassRegistry::shared().registerClass<AddFormStandIn>(u"BankCardController"_s);
}

void tst_BankAccountController::init() {
    QVERIFY(m_host.reset());
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
}

void tst_BankAccountController::waitForList(const BankAccountHost &host, int loadCount) const {
    QTRY_COMPARE_WITH_TIMEOUT(loads(), loadCount, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(host.idle() && !host.waitOverlayShown(), 20000);
}

void tst_BankAccountController::cardsShowTheMembersAccounts() {
    QVERIFY(!m_host.logIn().isEmpty());
    auto *list = new BankAccountController();
    list->setTitle(u"银行卡"_s); // the member centre's entry title gives way to the screen's own
    BankAccountHost host(m_host, list);
    waitForList(host, 1);
    QCOMPARE(host.screen->title(), u"银行账户"_s);
    QCOMPARE(host.rows(), 3);
    QCOMPARE(host.column(&BankAccountCell::bankNameLbl),
             QStringList({u"中国工商银行"_s, u"招商银行"_s, u"中国建设银行"_s}));
    QCOMPARE(host.column(&BankAccountCell::firstNameLbl), QStringList(3, u"张伟"_s));
    QCOMPARE(host.column(&BankAccountCell::bankNOLbl),
             QStringList({u"6222020200112233445"_s, u"6214830012345678"_s, u"6217001234567890123"_s}));
    // The third account sends its flag as the text "0".
    QCOMPARE(host.marks(), defaultMarks(0, 3));
    QCOMPARE(host.card(1)->checkBtn()->text(), u"检视"_s);
    QVERIFY(host.card(0)->checkBtn()->isVisible());
    QVERIFY(host.screen->headerView()->isVisible());
}

void tst_BankAccountController::backgroundsTakeTurnsEveryFiveCards() {
    const QString token = m_host.logIn();
    for (int i = 0; i < 4; ++i) {
        const QJsonObject reply = m_demo.memberCall(u"addPlayerWithdrawAccount"_s, token,
                                                    {{u"bankTypeId"_s, QString::number(4 + i)},
                                                     {u"bankAccNum"_s, u"62284800000000%1"_s.arg(i)},
                                                     {u"bankAccName"_s, u"张伟"_s},
                                                     {u"province"_s, u"广东省"_s},
                                                     {u"city"_s, u"深圳市"_s},
                                                     {u"branch"_s, u"福田支行"_s}});
        QVERIFY2(reply.value(u"success").toBool(), qPrintable(reply.value(u"message").toString()));
    }
    BankAccountHost host(m_host);
    waitForList(host, 1);
    QCOMPARE(host.rows(), 7);
    QStringList backgrounds;
    for (const std::shared_ptr<BankAccountBodyModel> &account : host.screen->bodyViewModel().modelData)
        backgrounds << account->backIcon.right(1);
    QCOMPARE(backgrounds, QStringList({u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"0"_s, u"1"_s}));
    QCOMPARE(host.column(&BankAccountCell::bankNameLbl).at(3), u"中国农业银行"_s);
}

void tst_BankAccountController::memberWithoutAccountsSeesOnlyTheAddButton() {
    QVERIFY(!m_host.logIn(DemoPlatform::secondUser, DemoPlatform::secondPassword).isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    QCOMPARE(host.rows(), 0);
    QVERIFY(host.screen->headerView()->isVisible());
    QVERIFY(host.table()->tableHeaderView()->isAncestorOf(host.screen->headerView()));
}

void tst_BankAccountController::defaultMark_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("refusal"); // the platform's failure text; empty: it agrees
    QTest::addColumn<QString>("sentId");  // empty: nothing is sent
    QTest::addColumn<int>("defaultAfter");
    QTest::addColumn<QString>("toast");
    QTest::newRow("the default account") << 0 << QString() << QString() << 0 << QString();
    QTest::newRow("another account") << 1 << QString() << u"502"_s << 1 << u"已设为默认银行卡"_s;
    QTest::newRow("an account sent as \"0\"") << 2 << QString() << u"503"_s << 2 << u"已设为默认银行卡"_s;
    // The app's own error text for the code comes first.
    QTest::newRow("refused") << 1 << u"银行卡不存在"_s << u"502"_s << 0 << u"该银行卡不存在"_s;
}

void tst_BankAccountController::defaultMark() {
    QFETCH(const int, row);
    QFETCH(const QString, refusal);
    QFETCH(const QString, sentId);
    QFETCH(const int, defaultAfter);
    QFETCH(const QString, toast);
    if (!refusal.isEmpty())
        QVERIFY(m_demo.setFailure(u"setPlayerWithdrawAccountDefault"_s, 104, refusal));
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);

    QTest::mouseClick(host.card(row)->defaultBtn(), Qt::LeftButton);
    if (sentId.isEmpty()) {
        QVERIFY(!host.waitOverlayShown());
        // A pull afterwards is logged after anything the tap would have sent.
        host.refresh()->beginRefreshing();
        waitForList(host, 2);
        QCOMPARE(defaults(), 0);
    } else {
        QCOMPARE(host.overlayTexts(), QStringList(u"请稍后..."_s));
        QTRY_COMPARE_WITH_TIMEOUT(defaults(), 1, 20000);
        waitForList(host, refusal.isEmpty() ? 2 : 1);
        QCOMPARE(lastDefaultSent(), sentId);
        QCOMPARE(host.overlayTexts(), QStringList(toast));
    }
    QCOMPARE(host.marks(), defaultMarks(defaultAfter, 3));
}

void tst_BankAccountController::doubleTapOnAMarkSendsOnce() {
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    QVERIFY(m_demo.setFault(u"setPlayerWithdrawAccountDefault"_s, u"slow"_s, 1, 500));
    QTest::mouseDClick(host.card(1)->defaultBtn(), Qt::LeftButton);
    QTest::mouseClick(host.card(1)->defaultBtn(), Qt::LeftButton);
    waitForList(host, 2);
    QCOMPARE(defaults(), 1);
    QCOMPARE(host.marks(), defaultMarks(1, 3));
    // Once the answer is in and the list it moved has been seen, the mark takes taps again.
    QTRY_VERIFY(!host.screen->defaultGuard().isBusy());
    QTest::mouseClick(host.card(2)->defaultBtn(), Qt::LeftButton);
    waitForList(host, 3);
    QCOMPARE(defaults(), 2);
}

// The platform names the card to make default by its id: a card listed without one says so on its mark, and
// a tap or a screen reader's press tells it and sends nothing. The other cards' marks work as before.
void tst_BankAccountController::aCardWithoutAnIdSaysWhyItCannotBeTheDefault() {
    QVERIFY(m_demo.listCardsWithoutId({u"502"_s}));
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    const QString why = u"平台未提供此银行卡的编号，无法设为默认卡"_s;
    QPushButton *mark = host.card(1)->defaultBtn();
    QCOMPARE(mark->accessibleName(), u"设为默认银行卡"_s);
    QVERIFY2(mark->accessibleDescription().endsWith(why), qPrintable(mark->accessibleDescription()));
    QTest::mouseClick(mark, Qt::LeftButton);
    QCOMPARE(host.overlayTexts(), QStringList{why});
    KitGestures::press(mark);
    QTRY_VERIFY_WITH_TIMEOUT(!mark->isDown(), 5000);
    host.refresh()->beginRefreshing();
    waitForList(host, 2);
    QCOMPARE(defaults(), 0);
    QCOMPARE(host.marks(), defaultMarks(0, 3));

    QTest::mouseClick(host.card(2)->defaultBtn(), Qt::LeftButton);
    waitForList(host, 3);
    QCOMPARE(lastDefaultSent(), u"503"_s);
    QCOMPARE(host.marks(), defaultMarks(2, 3));
}

// The operator takes a card away; a screen reader still holds the mark its row showed, now hidden: a press
// sends nothing and says the card is gone.
void tst_BankAccountController::aMarkLeftByItsCardSaysItIsGone() {
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    const QPointer<QPushButton> mark = host.card(2)->defaultBtn();
    const QString card = kit::ReusableView::nameOf(host.card(2));
    QVERIFY(m_demo.removeBankCard(u"503"_s));
    host.refresh()->beginRefreshing();
    waitForList(host, 2);
    QCOMPARE(host.rows(), 2);
    QVERIFY(mark);
    QVERIFY(!mark->isVisible());
    KitGestures::pressAndLand(mark);
    QVERIFY(host.overlayTexts().contains(kit::KeptChoice::gone(card)));
    QCOMPARE(defaults(), 0);
}

// A screen reader's object for a card's mark is aimed at the card its row shows when it is made. The card is
// taken away elsewhere, and a card bound elsewhere takes its row: pressed while the row holds no card, the
// object sends nothing and says the card is gone; once the row shows the new card the object is dead, and the
// mark has a new one for the new card. The default never moves. The same card, come again as a new record of
// a reload, is still the card aimed at.
void tst_BankAccountController::pressActsOnTheCardItWasAimedAt_data() {
    QTest::addColumn<bool>("sameCard");
    QTest::newRow("the card gone, then a new card in its row") << false;
    QTest::newRow("the same card again") << true;
}

void tst_BankAccountController::pressActsOnTheCardItWasAimedAt() {
    QFETCH(const bool, sameCard);
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    const QPointer<QPushButton> mark = host.card(2)->defaultBtn();
    const QString card = kit::ReusableView::nameOf(host.card(2));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(mark);
    QVERIFY(reader && reader->actionInterface());
    QCOMPARE(reader->text(QAccessible::Name), u"设为默认银行卡"_s);
    const QAccessible::Id held = QAccessible::uniqueId(reader);
    // The object the reader holds, pressed if it is still there.
    const auto pressHeld = [held] {
        QAccessibleInterface *object = QAccessible::accessibleInterface(held);
        if (object)
            object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return object != nullptr;
    };
    if (sameCard) {
        host.refresh()->beginRefreshing();
        waitForList(host, 2);
        QCOMPARE(host.card(2)->defaultBtn(), mark.data());
        QVERIFY(pressHeld());
        waitForList(host, 3);
        QCOMPARE(defaults(), 1);
        QCOMPARE(lastDefaultSent(), u"503"_s);
        QCOMPARE(host.marks(), defaultMarks(2, 3));
        return;
    }

    QVERIFY(m_demo.removeBankCard(u"503"_s));
    host.refresh()->beginRefreshing();
    waitForList(host, 2);
    QVERIFY(!mark->isVisible());
    QVERIFY(pressHeld());
    QVERIFY2(host.overlayTexts().contains(kit::KeptChoice::gone(card)),
             qPrintable(host.overlayTexts().join(u'|')));

    const QString elsewhere = m_demo.login();
    QVERIFY(m_demo
                .memberCall(u"addPlayerWithdrawAccount"_s, elsewhere,
                            {{u"bankTypeId"_s, u"1"_s},
                             {u"bankAccNum"_s, u"6222000011112222"_s},
                             {u"bankAccName"_s, u"张伟"_s},
                             {u"province"_s, u"广东省"_s},
                             {u"city"_s, u"深圳市"_s},
                             {u"branch"_s, u"福田支行"_s}})
                .value(u"success")
                .toBool());
    host.refresh()->beginRefreshing();
    waitForList(host, 3);
    QCOMPARE(host.rows(), 3);
    QCOMPARE(host.card(2)->defaultBtn(), mark.data());
    QCOMPARE(host.card(2)->bankNOLbl()->text(), u"6222000011112222"_s);
    QVERIFY(!pressHeld());
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(defaults(), 0);
    QCOMPARE(host.marks(), defaultMarks(0, 3));
    QVERIFY(BankScreens::accessibleText(mark, QAccessible::Description).contains(u"6222000011112222"_s));
}

// The focused card leaves elsewhere: the focus moves to the card beside it, and the member is told. Right to
// that card's mark and Space, with or without a modifier held, within the second the row needs to be seen,
// only say to look first: nothing is sent, and the default stays.
void tst_BankAccountController::keysOnTheCardTheFocusMovedToWait_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Space") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Space") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void tst_BankAccountController::keysOnTheCardTheFocusMovedToWait() {
    QFETCH(const Qt::KeyboardModifiers, modifiers);
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    const QString gone = kit::ReusableView::nameOf(host.card(2));
    const QString beside = kit::ReusableView::nameOf(host.card(1));
    QVERIFY(ReloadChecks::giveFocus(host.card(2)));
    // The app is away while the list comes, so that the second surely runs at the keys.
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    QVERIFY(m_demo.removeBankCard(u"503"_s));
    host.refresh()->beginRefreshing();
    waitForList(host, 2);
    BankAccountCell *row = host.card(1);
    QVERIFY(row->hasFocus());
    const QString moved = u"「%1」已不在列表中，已改为「%2」"_s.arg(gone, beside);
    QVERIFY2(host.overlayTexts().contains(moved), qPrintable(host.overlayTexts().join(u'|')));
    QCOMPARE(row->accessibleDescription(), moved);
    QVERIFY(m_host.waitForIdle());

    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    QTest::keyClick(row, Qt::Key_Right);
    QVERIFY(row->defaultBtn()->hasFocus());
    QTest::keyClick(row->defaultBtn(), Qt::Key_Space, modifiers);
    QVERIFY2(host.overlayTexts().contains(u"已改为「%1」，请先核对"_s.arg(beside)),
             qPrintable(host.overlayTexts().join(u'|')));
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(defaults(), 0);
    QCOMPARE(host.marks(), defaultMarks(0, 2));
}

// The keyboard focus on a card's mark stays with that card across a reload, in whatever row the card now
// stands, and Space, once the moved list has been seen, makes that card the default.
void tst_BankAccountController::theFocusedMarkKeepsItsCardAcrossAReload_data() {
    QTest::addColumn<QString>("removed"); // the card the operator takes away meanwhile; empty: none
    QTest::addColumn<int>("rowAfter");
    QTest::newRow("the card above taken away: it moves up a row") << u"502"_s << 1;
    QTest::newRow("the same cards again") << QString() << 2;
}

void tst_BankAccountController::theFocusedMarkKeepsItsCardAcrossAReload() {
    QFETCH(const QString, removed);
    QFETCH(const int, rowAfter);
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    QPushButton *mark = host.card(2)->defaultBtn();
    const QString card = u"中国建设银行 6217001234567890123"_s;
    QCOMPARE(mark->accessibleDescription(), card);
    QVERIFY(ReloadChecks::giveFocus(mark));

    if (!removed.isEmpty())
        QVERIFY(m_demo.removeBankCard(removed));
    host.refresh()->beginRefreshing();
    waitForList(host, 2);
    QCOMPARE(host.card(rowAfter)->defaultBtn(), mark);
    QVERIFY(mark->hasFocus());
    QTRY_COMPARE(mark->accessibleDescription(), card);
    QTest::keyClick(mark, Qt::Key_Space);
    waitForList(host, 3);
    QCOMPARE(defaults(), 1);
    QCOMPARE(lastDefaultSent(), u"503"_s);
    QCOMPARE(host.marks(), defaultMarks(rowAfter, rowAfter + 1));
}

// The focus on 503's mark when an alert opens; under it 503 is taken away and a new card is bound, each
// followed by a reload, the new card shown in the row 503's was. Escape gives the focus back to the nearest
// card, told, never to the new card's mark: Space in the moment after tells again and sets nothing.
void tst_BankAccountController::focusGivenBackAfterItsCardLeftSetsNoOtherCard() {
    const QString token = m_host.logIn();
    QVERIFY(!token.isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    const QPointer<QPushButton> mark = host.card(2)->defaultBtn();
    QVERIFY(ReloadChecks::giveFocus(mark));
    auto *alert = new kit::AlertController(u"提示"_s, u"银行卡信息已更新"_s);
    alert->addAction({u"取消"_s, kit::AlertAction::Style::Cancel, {}});
    const QPointer<QWidget> alertView = alert->view();
    host.screen->present(alert, false);
    QTRY_VERIFY(QApplication::focusWidget() && alertView->isAncestorOf(QApplication::focusWidget()));

    QVERIFY(m_demo.removeBankCard(u"503"_s));
    host.refresh()->beginRefreshing();
    waitForList(host, 2);
    QCOMPARE(host.rows(), 2);
    const QJsonObject bound = m_demo.memberCall(u"addPlayerWithdrawAccount"_s, token,
                                                {{u"bankTypeId"_s, u"4"_s},
                                                 {u"bankAccNum"_s, u"6228480000000077"_s},
                                                 {u"bankAccName"_s, u"张伟"_s},
                                                 {u"province"_s, u"广东省"_s},
                                                 {u"city"_s, u"深圳市"_s},
                                                 {u"branch"_s, u"福田支行"_s}});
    QVERIFY2(bound.value(u"success").toBool(), qPrintable(bound.value(u"message").toString()));
    host.refresh()->beginRefreshing();
    waitForList(host, 3);
    QCOMPARE(host.column(&BankAccountCell::bankNOLbl),
             QStringList({u"6222020200112233445"_s, u"6214830012345678"_s, u"6228480000000077"_s}));
    QVERIFY(m_host.waitForIdle());
    const int toastsBefore = int(host.overlayTexts().size());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!alertView || !alertView->isVisible());
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused && focused->isVisible());
    QVERIFY2(host.card(1) == focused || host.card(1)->isAncestorOf(focused),
             qPrintable(focused->accessibleName()));
    const QStringList told = host.overlayTexts().mid(toastsBefore);
    QCOMPARE(told.size(), 1);
    QVERIFY2(
        told.first().startsWith(u"「中国建设银行 张伟 6217001234567890123」已不在列表中，已改为「招商银行"_s),
        qPrintable(told.first()));
    QTest::keyClick(focused, Qt::Key_Space);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(host.overlayTexts().size(), toastsBefore + 2);
    QVERIFY2(host.overlayTexts().last().contains(u"请先核对"_s), qPrintable(host.overlayTexts().last()));

    host.refresh()->beginRefreshing();
    waitForList(host, 4);
    QCOMPARE(defaults(), 0);
    QCOMPARE(host.marks(), defaultMarks(0, 3));
}

// A mark that takes no press says why, to the ear at all times and on screen when pressed: while a default is
// out, and while the list reloads (after a default, or pulled).
void tst_BankAccountController::marksSayWhyTheyWait() {
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    const auto heard = [&host] {
        return BankScreens::accessibleText(host.card(2)->defaultBtn(), QAccessible::Description);
    };
    const QString card = u"中国建设银行 6217001234567890123"_s;
    const QString setting = u"正在设置默认卡"_s;
    const QString reloading = u"正在刷新银行卡列表"_s;
    QCOMPARE(heard(), card);
    QVERIFY(m_demo.setFault(u"setPlayerWithdrawAccountDefault"_s, u"late"_s, 1, 1500));
    QVERIFY(m_demo.setFault(u"listPlayerWithdrawAccounts"_s, u"late"_s, 2, 1500));

    QTest::mouseClick(host.card(1)->defaultBtn(), Qt::LeftButton);
    QCOMPARE(heard(), card + u"，"_s + setting);
    // The wait overlay holds taps meanwhile; a screen reader's press still reaches the mark.
    KitGestures::pressAndLand(host.card(2)->defaultBtn());
    QVERIFY(host.overlayTexts().contains(setting));

    QTRY_COMPARE_WITH_TIMEOUT(heard(), card + u"，"_s + reloading, 20000);
    QTest::mouseClick(host.card(2)->defaultBtn(), Qt::LeftButton);
    QVERIFY(host.overlayTexts().contains(reloading));
    waitForList(host, 2);
    QCOMPARE(host.marks(), defaultMarks(1, 3));
    // A moment after the list showed, the marks take taps again.
    QTRY_COMPARE(heard(), card);

    host.refresh()->beginRefreshing();
    QCOMPARE(heard(), card + u"，"_s + reloading);
    QTest::mouseClick(host.card(2)->defaultBtn(), Qt::LeftButton);
    QVERIFY(host.overlayTexts().contains(reloading));
    waitForList(host, 3);
    QCOMPARE(heard(), card);
    QCOMPARE(defaults(), 1);
    QCOMPARE(host.marks(), defaultMarks(1, 3));
}

// A press that lands in the moment after a reload, on the card its mark showed all along, is told to wait, as
// a form's hint tells it, and never as a card gone or changed. The
// app is away while the list comes, so that the moment surely runs at the press.
void tst_BankAccountController::pressInTheMomentAfterAReloadIsToldTheWait_data() {
    QTest::addColumn<bool>(
        "afterDefault"); // the list the member's default moved; else a pull that moved rows
    QTest::addColumn<QString>("wait");
    QTest::newRow("the list a default moved") << true << u"正在核对提交结果，请稍候"_s;
    QTest::newRow("a pull that moved cards to other rows") << false << u"银行卡列表已刷新，请稍候"_s;
}

void tst_BankAccountController::pressInTheMomentAfterAReloadIsToldTheWait() {
    QFETCH(const bool, afterDefault);
    QFETCH(const QString, wait);
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    if (afterDefault) {
        QTest::mouseClick(host.card(1)->defaultBtn(), Qt::LeftButton);
        waitForList(host, 2);
        QCOMPARE(host.screen->defaultGuard().phase(), SubmitGuard::Phase::Shown);
        QCOMPARE(host.marks(), defaultMarks(1, 3));
    } else {
        // The default leaves on the operator's site: every card moves up a row.
        QVERIFY(m_demo.removeBankCard(u"501"_s));
        host.refresh()->beginRefreshing();
        waitForList(host, 2);
        QCOMPARE(host.rows(), 2);
        QCOMPARE(host.marks(), defaultMarks(0, 2));
    }
    QVERIFY(m_host.waitForIdle());
    const int defaultsBefore = defaults();
    QPushButton *mark = host.card(host.rows() - 1)->defaultBtn();
    const QString card = host.card(host.rows() - 1)->bankNameLbl()->text() + u' ' +
                         host.card(host.rows() - 1)->bankNOLbl()->text();
    QCOMPARE(mark->accessibleDescription(), card + u"，"_s + wait);
    KitGestures::pressAndLand(mark);
    QVERIFY2(host.overlayTexts().contains(wait), qPrintable(host.overlayTexts().join(u'|')));
    QVERIFY(!host.overlayTexts().join(u'|').contains(u"已不在列表中"_s));
    QCOMPARE(defaults(), defaultsBefore);

    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    QTRY_COMPARE(mark->accessibleDescription(), card);
    KitGestures::pressAndLand(mark);
    waitForList(host, 3);
    QCOMPARE(defaults(), defaultsBefore + 1);
    QCOMPARE(host.marks(), defaultMarks(host.rows() - 1, host.rows()));
}

// 重新刷新 on the line above the cards, pressed with Space: the reload it starts hides the button, and the
// line goes once the list answers. The focus stays on the screen's content, never on 返回: Space again leaves
// nobody off the screen.
void tst_BankAccountController::retryBySpaceKeepsTheFocusOnTheScreen() {
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    const QString list = u"listPlayerWithdrawAccounts"_s;
    QVERIFY(m_demo.setFailure(list, 103, u"系统繁忙"_s, 1));
    QTest::mouseClick(host.card(1)->defaultBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(host.screen->defaultGuard().phase(), SubmitGuard::Phase::ReloadFailed, 20000);
    QVERIFY(m_host.waitForIdle());
    auto *hint = host.table()->tableHeaderView()->findChild<SubmitHint *>();
    QVERIFY(hint && hint->retryButton()->isVisible());
    QWidget *window = host.screen->view()->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    hint->retryButton()->setFocus(Qt::TabFocusReason);
    QVERIFY(hint->retryButton()->hasFocus());
    const auto focusOnContent = [&host] {
        QWidget *focused = QApplication::focusWidget();
        return focused && host.screen->view()->isAncestorOf(focused) && focused->isVisible() &&
               focused->accessibleName() != u"返回"_s;
    };

    QVERIFY(m_demo.holdReplies(list, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE(m_demo.heldReplies(list), 1);
    QVERIFY(!hint->retryButton()->isVisible());
    QVERIFY(focusOnContent());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(host.top(), host.screen);

    QCOMPARE(m_demo.releaseReplies(list), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), 20000);
    QVERIFY(focusOnContent());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(host.top(), host.screen);
    QCOMPARE(host.depth(), 2);
    QCOMPARE(defaults(), 1);
    QCOMPARE(host.marks(), defaultMarks(1, 3));
}

// Whether or not the platform moved the mark before the reply was lost, the member is told to look and the
// list shows what the platform holds.
void tst_BankAccountController::lostReplyShowsTheDefaultThePlatformHolds_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("defaultAfter");
    QTest::newRow("carried out, reply cut off") << u"truncated"_s << 1;
    QTest::newRow("connection dropped before it ran") << u"drop"_s << 0;
}

void tst_BankAccountController::lostReplyShowsTheDefaultThePlatformHolds() {
    QFETCH(const QString, fault);
    QFETCH(const int, defaultAfter);
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    QVERIFY(m_demo.setFault(u"setPlayerWithdrawAccountDefault"_s, fault));
    QTest::mouseClick(host.card(1)->defaultBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(host.overlayTexts().contains(u"网络异常，请稍后查看结果"_s), 20000);
    waitForList(host, 2);
    QCOMPARE(host.marks(), defaultMarks(defaultAfter, 3));
}

void tst_BankAccountController::failedLoadsKeepTheCards_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("result of the wrong shape") << u"hugenumber"_s;
    QTest::newRow("code 160") << u"code160"_s;
    QTest::newRow("code 1") << u"code1"_s;
    QTest::newRow("not JSON") << u"nonjson"_s;
    QTest::newRow("server error") << u"http500env"_s;
}

void tst_BankAccountController::failedLoadsKeepTheCards() {
    QFETCH(const QString, fault);
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    QVERIFY(m_demo.setFault(u"listPlayerWithdrawAccounts"_s, fault));
    host.refresh()->beginRefreshing();
    waitForList(host, 2);
    QCOMPARE(host.rows(), 3);
    QCOMPARE(host.column(&BankAccountCell::bankNameLbl).first(), u"中国工商银行"_s);
}

void tst_BankAccountController::listReloadsAfterTheAddFormOnly() {
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);

    QTest::mouseClick(host.card(0)->checkBtn(), Qt::LeftButton);
    QVERIFY(qobject_cast<BankInfoController *>(host.top()));
    host.pop();
    QVERIFY(host.idle()); // nothing began on the way back
    QCOMPARE(host.depth(), 2);

    QTest::mouseClick(host.screen->headerView(), Qt::LeftButton);
    QVERIFY(dynamic_cast<AddFormStandIn *>(host.top()));
    QVERIFY(host.screen->isNeedRefresh());
    host.pop();
    QVERIFY(!host.screen->isNeedRefresh());
    waitForList(host, 2);
    QCOMPARE(host.rows(), 3);
}

void tst_BankAccountController::detailShowsTheAccount() {
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    QTest::mouseClick(host.card(2)->checkBtn(), Qt::LeftButton);
    auto *info = qobject_cast<BankInfoController *>(host.top());
    QVERIFY(info);
    QCOMPARE(info->title(), u"银行信息"_s);
    QCOMPARE(info->item(), host.screen->bodyViewModel().modelData.at(2));
    kit::TableView *table = info->tableView();
    QCOMPARE(table->numberOfRows(0), 5);
    QStringList lines;
    for (int row = 0; row < 5; ++row) {
        auto *cell = static_cast<BankInfoBodyCell *>(table->cellForRow({0, row}));
        lines << cell->titleLbl()->text() + u'=' + cell->valueLbl()->text();
    }
    QCOMPARE(lines, QStringList({u"银行名称=中国建设银行"_s, u"银行账号=6217001234567890123"_s,
                                 u"开户省=北京市"_s, u"开户市=北京市"_s, u"分行名称=中关村支行"_s}));
    QCOMPARE(m_demo.requests().size(), 2); // the login and the list: the detail asks nothing
}

void tst_BankAccountController::detailLines_data() {
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("empty branch") << true << QString()
                                  << QStringList({u"招商银行"_s, u"6214830012345678"_s, u"广东省"_s,
                                                  u"广州市"_s, QString()});
    QTest::newRow("no account") << false << QString() << QStringList();
}

void tst_BankAccountController::detailLines() {
    QFETCH(const bool, withAccount);
    QFETCH(const QString, branch);
    QFETCH(const QStringList, values);
    auto *info = new BankInfoController();
    if (withAccount) {
        auto account = std::make_shared<BankAccountBodyModel>();
        account->bankName = u"招商银行"_s;
        account->bankAccountNumber = u"6214830012345678"_s;
        account->province = u"广东省"_s;
        account->city = u"广州市"_s;
        account->branch = branch;
        account->bankAccountFullName = u"张伟"_s;
        info->setItem(account);
    }
    info->setItem(nullptr); // no account changes nothing
    m_host.show(new kit::ViewController());
    m_host.push(info);
    kit::TableView *table = info->tableView();
    QCOMPARE(table->numberOfRows(0), int(values.size()));
    QStringList shown;
    for (int row = 0; row < table->numberOfRows(0); ++row)
        shown << static_cast<BankInfoBodyCell *>(table->cellForRow({0, row}))->valueLbl()->text();
    QCOMPARE(shown, values);
}

void tst_BankAccountController::everyControlAnswersAccessibility() {
    QVERIFY(!m_host.logIn().isEmpty());
    BankAccountHost host(m_host);
    waitForList(host, 1);
    const auto name = [](QWidget *control) { return BankScreens::accessibleText(control); };
    QCOMPARE(name(host.screen->headerView()), u"新增银行卡"_s);
    QCOMPARE(name(host.card(1)->checkBtn()), u"检视"_s);
    QCOMPARE(BankScreens::accessibleText(host.card(1)->checkBtn(), QAccessible::Description),
             u"招商银行 6214830012345678"_s);
    QCOMPARE(name(host.card(0)->defaultBtn()), u"默认银行卡"_s);
    QCOMPARE(name(host.card(1)->defaultBtn()), u"设为默认银行卡"_s);

    KitGestures::press(host.card(1)->defaultBtn());
    waitForList(host, 2);
    QCOMPARE(host.marks(), defaultMarks(1, 3));
    KitGestures::press(host.card(1)->checkBtn());
    QTRY_VERIFY(qobject_cast<BankInfoController *>(host.top()));
    host.pop();
    KitGestures::press(host.screen->headerView());
    QTRY_VERIFY(dynamic_cast<AddFormStandIn *>(host.top()));
}

QTEST_MAIN(tst_BankAccountController)
#include "tst_BankAccountController.moc"
