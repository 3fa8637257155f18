#include "support/AccessibleEvents.h"
#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "app/view/SubmitGuard.h"
#include "app/view/form/AmountField.h"
#include "funds/model/BankAccountBodyModel.h"
#include "funds/view/BankInfoController.h"
#include "funds/view/WithdrawalBankCardCell.h"
#include "funds/view/WithdrawalBankCardContainer.h"
#include "funds/view/WithdrawalBindBankCardView.h"
#include "funds/view/WithdrawalController.h"
#include "funds/view/WithdrawalMainWalletContainer.h"
#include "platform/core/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PagingStrip.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<BankAccountBodyModel> account(int i) {
    auto model = std::make_shared<BankAccountBodyModel>();
    model->playerBankDetailsId = QString::number(100 + i);
    model->bankName = u"银行%1"_s.arg(i);
    model->bankAccountFullName = u"持卡人"_s;
    model->bankAccountNumber = u"62220000000000%1"_s.arg(1000 + i);
    return model;
}

WithdrawalBankCardContainer::Items accounts(int count) {
    WithdrawalBankCardContainer::Items items;
    for (int i = 0; i < count; ++i)
        items << account(i);
    return items;
}

QStringList idsOf(const WithdrawalBankCardContainer::Items &items) {
    QStringList ids;
    for (const auto &item : items)
        ids << item->playerBankDetailsId;
    return ids;
}

// The id of the card the strip shows: the cell in the middle of its viewport.
QString shownCard(kit::CollectionView *cards) {
    const QPoint middle = cards->viewport()->rect().center();
    for (QWidget *at = cards->viewport()->childAt(middle); at; at = at->parentWidget()) {
        if (auto *cell = qobject_cast<WithdrawalBankCardCell *>(at))
            return cell->item() ? cell->item()->playerBankDetailsId : QString();
    }
    return {};
}

// A tap lands on the card under the finger, as on the phone.
void tapCard(kit::CollectionView *cards, const QPoint &at) {
    QWidget *card = cards->viewport()->childAt(at);
    QVERIFY(card);
    QTest::mouseClick(card, Qt::LeftButton, {}, card->mapFrom(cards->viewport(), at));
}

} // namespace

class tst_WithdrawalController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() {
        QVERIFY(m_host.reset());
        kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    }

    void stripBackgroundsAndDots();
    void stripSwipeTapAndReload();
    void withoutCardsTheBindRowAsksAndSendsNothing();
    void sendsTheCardOnScreen_data();
    void sendsTheCardOnScreen();
    void chosenCardStaysWhenTheDefaultMoves();
    void chosenCardGoneShowsTheDefaultSeenFirst_data();
    void chosenCardGoneShowsTheDefaultSeenFirst();
    void cardsAskedAgainHoldTheWithdrawal();
    void walletShowsTheExactBalance();
    void enablingRule_data();
    void enablingRule();
    void successToastsPopsOnceAndMovesMoneyToPending();
    void aScreenOpenedMeanwhileStays();
    void failureStaysWithTheAmount_data();
    void failureStaysWithTheAmount();
    void neverTwice();
    void bothLoadsRunOnEveryAppearance();
    void buttonWaitsForTheCards();
    void failedCardsSayWhyAndAreAskedAgain_data();
    void failedCardsSayWhyAndAreAskedAgain();
    void cardsRetryByKeysKeepsTheFocus();
    void olderCardsNeverReplaceANewerFailure();
    void newerCardsAnsweredFirstAreShown();
    void cardTapOpensItsDetailAndBindRowTheList();
    void everyControlAnswersAccessibility();
    void theFocusedStripSaysTheCardShown();

private:
    WithdrawalController *openScreen(const QString &user = DemoPlatform::demoUser,
                                     const QString &password = DemoPlatform::demoPassword);
    void typeAmount(WithdrawalController *screen, const QString &amount);
    // The demo member's withdrawal form pushed over a plain screen, its three cards shown.
    WithdrawalController *pushWithCards();
    static void turnTo(WithdrawalBankCardContainer *cards, int page);
    // The card is removed on the operator's site while another screen covers the form; back on the form,
    // the cards' answer is held until the test lets it go.
    void removeWhileCovered(const QString &card);
    QString sentCard() const {
        return m_host.demo.lastRequest(u"manualWithdraw"_s)
            .value(u"fields")
            .toObject()
            .value(u"bankDetailsId")
            .toString();
    }
    int withdrawals() const { return m_host.demo.requestCount(u"/api/player_center/manualWithdraw"_s); }
    int cardLoads() const {
        return m_host.demo.requestCount(u"/api/player_center/listPlayerWithdrawAccounts"_s);
    }
    static QString hint(WithdrawalController *screen) {
        return screen->view()->findChild<QLabel *>(u"submitHint"_s)->text();
    }

    ScreenHost m_host;
};

WithdrawalController *tst_WithdrawalController::openScreen(const QString &user, const QString &password) {
    m_host.logIn(user, password);
    auto *screen = m_host.show(new WithdrawalController);
    const int accountsWanted = m_host.demo.member(user).value(u"bank_accounts").toArray().size();
    // Both loads have answered (a failed wait shows in the caller's first check).
    const bool loaded = QTest::qWaitFor(
        [&] {
            return screen->bankCardContainer()->items().size() == accountsWanted &&
                   (screen->bindBankCardView()->isVisible() || screen->bankCardContainer()->isVisible()) &&
                   screen->mainWalletContainer()->valueLbl()->text() != u"--"_s;
        },
        10000);
    if (!loaded)
        qWarning("the withdrawal screen's two loads did not answer");
    return screen;
}

void tst_WithdrawalController::typeAmount(WithdrawalController *screen, const QString &amount) {
    screen->titleTextField()->setFocus();
    screen->titleTextField()->selectAll();
    QTest::keyClicks(screen->titleTextField(), amount);
}

WithdrawalController *tst_WithdrawalController::pushWithCards() {
    m_host.logIn();
    m_host.show(new kit::ViewController);
    auto *screen = m_host.push(new WithdrawalController);
    if (!QTest::qWaitFor([screen] { return screen->bankCardContainer()->items().size() == 3; }, 10000))
        qWarning("the withdrawal screen's cards did not come");
    return screen;
}

void tst_WithdrawalController::removeWhileCovered(const QString &card) {
    const QString list = u"listPlayerWithdrawAccounts"_s;
    m_host.push(new kit::ViewController);
    QVERIFY(m_host.demo.removeBankCard(card));
    QVERIFY(m_host.demo.holdReplies(list, 1));
    m_host.navigation()->popViewControllerAnimated(false);
    QTRY_COMPARE(m_host.demo.heldReplies(list), 1);
}

// By the arrow keys, one page at a time, each settled before the next.
void tst_WithdrawalController::turnTo(WithdrawalBankCardContainer *cards, int page) {
    cards->strip()->setFocus();
    while (cards->selectedIndex() < page) {
        const int from = cards->selectedIndex();
        QTest::keyClick(cards->strip(), Qt::Key_Right);
        QTRY_COMPARE(cards->selectedIndex(), from + 1);
    }
}

void tst_WithdrawalController::stripBackgroundsAndDots() {
    WithdrawalBankCardContainer strip;
    strip.resize(345, 100);
    strip.show();
    const auto items = accounts(7);
    strip.setItems(items);
    QCOMPARE(strip.pageControl()->numberOfPages(), 7);
    QStringList backgrounds;
    for (int i = 0; i < 7; ++i) {
        strip.strip()->showPage(i, false);
        QCoreApplication::processEvents();
        backgrounds << items.at(i)->backIcon;
    }
    QCOMPARE(backgrounds,
             QStringList({u"MineBankAccountBack0"_s, u"MineBankAccountBack1"_s, u"MineBankAccountBack2"_s,
                          u"MineBankAccountBack3"_s, u"MineBankAccountBack4"_s, u"MineBankAccountBack0"_s,
                          u"MineBankAccountBack1"_s}));
}

void tst_WithdrawalController::stripSwipeTapAndReload() {
    WithdrawalBankCardContainer strip;
    strip.resize(345, 100);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    strip.setItems(accounts(3));
    QList<int> tapped;
    strip.didSelectItem = [&tapped](int index) { tapped << index; };

    KitGestures::drag(strip.collectionView(), {300, 50}, {40, 50});
    QTRY_COMPARE(strip.selectedIndex(), 1);
    QCOMPARE(strip.pageControl()->currentPage(), 1);

    tapCard(strip.collectionView(), {170, 50});
    QTRY_COMPARE(tapped, QList<int>{1});
    QCOMPARE(strip.selectedIndex(), 1);

    // The arrow keys turn pages too.
    strip.strip()->setFocus();
    QTest::keyClick(strip.strip(), Qt::Key_Right);
    QTRY_COMPARE(strip.selectedIndex(), 2);

    // The cards come again as new records in another order, one added: each stays on the page where the
    // member saw it, the new one after them, and the chosen card stays chosen and on screen.
    WithdrawalBankCardContainer::Items again = accounts(4);
    again = {again.at(2), again.at(3), again.at(0), again.at(1)};
    QVERIFY(!strip.setItems(again));
    QCOMPARE(idsOf(strip.items()), QStringList({u"100"_s, u"101"_s, u"102"_s, u"103"_s}));
    QCOMPARE(strip.selectedItem()->playerBankDetailsId, u"102"_s);
    QCOMPARE(strip.strip()->pageAtOffset(), 2);
    QCOMPARE(shownCard(strip.collectionView()), u"102"_s);

    // The chosen card gone: the default card shows in its place, and the strip says it replaced the choice.
    WithdrawalBankCardContainer::Items without = accounts(4);
    without.removeAt(2);
    without.at(1)->isDefault = true;
    const std::optional<kit::KeptChoice::Replaced> replaced = strip.setItems(without);
    QVERIFY(replaced);
    QCOMPARE(replaced->gone.title, u"银行2 尾号1002"_s);
    QCOMPARE(replaced->shown.title, u"银行1 尾号1001"_s);
    QCOMPARE(idsOf(strip.items()), QStringList({u"100"_s, u"101"_s, u"103"_s}));
    QCOMPARE(strip.selectedItem()->playerBankDetailsId, u"101"_s);
    QCOMPARE(strip.strip()->pageAtOffset(), 1);
    QCOMPARE(shownCard(strip.collectionView()), u"101"_s);
    QCOMPARE(strip.pageControl()->numberOfPages(), 3);
    QCOMPARE(strip.pageControl()->currentPage(), 1);
}

void tst_WithdrawalController::withoutCardsTheBindRowAsksAndSendsNothing() {
    auto *screen = openScreen(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    QVERIFY(screen->bindBankCardView()->isVisible());
    QVERIFY(!screen->bankCardContainer()->isVisible());
    QCOMPARE(screen->bankCardPlaceholderView()->height(), 64);
    typeAmount(screen, u"500"_s);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_VERIFY(m_host.overlayTexts().contains(u"请绑定银行卡"_s));
    QCOMPARE(withdrawals(), 0);
}

void tst_WithdrawalController::sendsTheCardOnScreen_data() {
    QTest::addColumn<int>("swipes");
    QTest::newRow("no swipe: the first card") << 0;
    QTest::newRow("swiped to the last card") << 2;
}

void tst_WithdrawalController::sendsTheCardOnScreen() {
    QFETCH(int, swipes);
    auto *screen = openScreen();
    const QJsonArray seeded = m_host.demo.member().value(u"bank_accounts").toArray();
    QVERIFY(seeded.size() >= 3);
    QCOMPARE(screen->bankCardPlaceholderView()->height(), 100);
    for (int i = 0; i < swipes; ++i) {
        screen->bankCardContainer()->strip()->setFocus();
        QTest::keyClick(screen->bankCardContainer()->strip(), Qt::Key_Right);
        QTRY_COMPARE(screen->bankCardContainer()->selectedIndex(), i + 1);
    }
    typeAmount(screen, u"500"_s);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_COMPARE(withdrawals(), 1);
    const QJsonObject sent = m_host.demo.lastRequest(u"manualWithdraw"_s).value(u"fields").toObject();
    QCOMPARE(sent.value(u"amount").toString(), u"500"_s);
    QCOMPARE(sent.value(u"bankDetailsId").toString(),
             seeded.at(swipes).toObject().value(u"playerBankDetailsId").toString());

    // The withdrawal reloads the lists; coming back keeps the same card chosen and on screen.
    const QString chosen = sent.value(u"bankDetailsId").toString();
    QVERIFY(m_host.waitForIdle());
    QTRY_COMPARE(cardLoads(), 2);
    const auto before = screen->bankCardContainer()->items();
    screen->viewWillAppear(false);
    QTRY_COMPARE(cardLoads(), 3);
    QTRY_VERIFY(screen->bankCardContainer()->items() != before);
    QCOMPARE(screen->bankCardContainer()->selectedItem()->playerBankDetailsId, chosen);
    QCOMPARE(shownCard(screen->bankCardContainer()->collectionView()), chosen);
}

// A platform that lists the default first: the member turns to the third card and opens its details; while
// the form is covered another phone makes that card the default, and the list comes back with it first. The
// strip keeps the order the member paged through and still shows the card, and 取款 sends it.
void tst_WithdrawalController::chosenCardStaysWhenTheDefaultMoves() {
    QVERIFY(m_host.demo.listDefaultCardFirst());
    auto *screen = pushWithCards();
    WithdrawalBankCardContainer *cards = screen->bankCardContainer();
    QCOMPARE(cards->items().size(), 3);
    turnTo(cards, 2);
    const QString chosen = cards->selectedItem()->playerBankDetailsId;
    QCOMPARE(shownCard(cards->collectionView()), chosen);
    const QStringList order = idsOf(cards->items());
    typeAmount(screen, u"500"_s);
    tapCard(cards->collectionView(), {100, 50});
    QTRY_VERIFY(qobject_cast<BankInfoController *>(m_host.topScreen()));

    const QString elsewhere = m_host.demo.login();
    QVERIFY(m_host.demo
                .memberCall(u"setPlayerWithdrawAccountDefault"_s, elsewhere, {{u"bankDetailsId"_s, chosen}})
                .value(u"success")
                .toBool());
    const auto before = cards->items();
    m_host.navigation()->popViewControllerAnimated(false);
    QTRY_COMPARE(cardLoads(), 2);
    QTRY_VERIFY(cards->items() != before);
    const QJsonArray listed =
        m_host.demo.memberCall(u"listPlayerWithdrawAccounts"_s, elsewhere).value(u"result").toArray();
    QCOMPARE(listed.first().toObject().value(u"playerBankDetailsId").toString(), chosen);

    QCOMPARE(idsOf(cards->items()), order);
    QCOMPARE(cards->selectedItem()->playerBankDetailsId, chosen);
    QVERIFY(cards->selectedItem()->isDefault);
    QCOMPARE(shownCard(cards->collectionView()), chosen);
    QCOMPARE(cards->pageControl()->currentPage(), 2);
    QVERIFY(!screen->cardNoticeLbl()->isVisible());
    // The list asked again is looked at for a moment first.
    QTRY_VERIFY(screen->withdrawalBtn()->isEnabled());
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_COMPARE(withdrawals(), 1);
    QCOMPARE(sentCard(), chosen);
}

void tst_WithdrawalController::chosenCardGoneShowsTheDefaultSeenFirst_data() {
    QTest::addColumn<bool>("away"); // the list arrives while the app is in the background
    QTest::newRow("seen as it comes") << false;
    QTest::newRow("the list arrives while the app is away") << true;
}

// The card on screen is removed on the operator's site while the form is covered. When the list comes back
// the strip shows the default card, not the card that took the chosen one's page; the form says so, to the
// eye and to the ear, and 取款 takes no press until the member has seen it for a moment, counted only while
// the form is seen. Then 取款 sends the default card.
void tst_WithdrawalController::chosenCardGoneShowsTheDefaultSeenFirst() {
    QFETCH(const bool, away);
    QVERIFY(m_host.demo.listDefaultCardFirst());
    auto *screen = pushWithCards();
    WithdrawalBankCardContainer *cards = screen->bankCardContainer();
    QCOMPARE(cards->items().size(), 3);
    QVERIFY(cards->items().first()->isDefault);
    const QString theDefault = cards->items().first()->playerBankDetailsId;
    const QString defaultName = cards->items().first()->shownName();
    turnTo(cards, 2);
    const QString chosen = cards->selectedItem()->playerBankDetailsId;
    const QString chosenName = cards->selectedItem()->shownName();
    typeAmount(screen, u"500"_s);
    QVERIFY(screen->withdrawalBtn()->isEnabled());
    QVERIFY(!screen->cardNoticeLbl()->isVisible());

    const QString list = u"listPlayerWithdrawAccounts"_s;
    removeWhileCovered(chosen);
    if (away)
        kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    QCOMPARE(m_host.demo.releaseReplies(list), 1);
    QTRY_VERIFY(screen->cardNoticeLbl()->isVisible());
    QElapsedTimer shown;
    shown.start();

    QCOMPARE(cards->items().size(), 2);
    QCOMPARE(cards->selectedItem()->playerBankDetailsId, theDefault);
    QCOMPARE(shownCard(cards->collectionView()), theDefault);
    const QString notice = screen->cardNoticeLbl()->text();
    QCOMPARE(notice, u"「%1」已不在列表中，已改为「%2」"_s.arg(chosenName, defaultName));
    QVERIFY(screen->cardNoticeLbl()->height() > 0);
    QCOMPARE(QAccessible::queryAccessibleInterface(screen->cardNoticeLbl())->text(QAccessible::Name), notice);
    QCOMPARE(cards->strip()->accessibleDescription(), notice);
    const QString wait = u"已改为「%1」，请先核对"_s.arg(defaultName);
    // Read while the moment surely runs; a busy machine may have let it pass already when the app is active.
    if (away || shown.elapsed() < SubmitGuard::shownMs / 2) {
        QVERIFY(!screen->withdrawalBtn()->isEnabled());
        QCOMPARE(screen->withdrawalBtn()->accessibleDescription(), wait);
        QCOMPARE(hint(screen), wait);
        QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
        KitGestures::pressAndLand(screen->withdrawalBtn());
    }
    if (away) {
        QTest::qWait(SubmitGuard::shownMs + 300);
        QVERIFY(!screen->withdrawalBtn()->isEnabled());
        shown.restart();
        kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    }
    QTRY_VERIFY(screen->withdrawalBtn()->isEnabled());
    if (away)
        QVERIFY(shown.elapsed() >= SubmitGuard::shownMs);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(withdrawals(), 0);
    // The word stays until the member turns the strip.
    QVERIFY(screen->cardNoticeLbl()->isVisible());
    QCOMPARE(hint(screen), QString());
    turnTo(cards, 1);
    QVERIFY(!screen->cardNoticeLbl()->isVisible());
    QCOMPARE(cards->strip()->accessibleDescription(), QString());
    QTest::keyClick(cards->strip(), Qt::Key_Left);
    QTRY_COMPARE(cards->selectedIndex(), 0);
    QVERIFY(screen->withdrawalBtn()->isEnabled());
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_COMPARE(withdrawals(), 1);
    QCOMPARE(sentCard(), theDefault);
}

// The card on screen is removed on the operator's site while the form is covered. On the way back the cards
// are asked again, and until their answer has been on screen for a moment 取款 takes no press, however it
// comes: the card still shown would be sent, and the platform would answer "请先绑定银行卡" beside the cards
// listed. Then 取款 sends a card the platform still lists.
void tst_WithdrawalController::cardsAskedAgainHoldTheWithdrawal() {
    auto *screen = pushWithCards();
    WithdrawalBankCardContainer *cards = screen->bankCardContainer();
    const QString removed = cards->selectedItem()->playerBankDetailsId;
    typeAmount(screen, u"500"_s);
    QVERIFY(screen->withdrawalBtn()->isEnabled());

    const QString list = u"listPlayerWithdrawAccounts"_s;
    removeWhileCovered(removed);
    QCOMPARE(cards->selectedItem()->playerBankDetailsId, removed);
    const QString waiting = u"正在刷新银行卡"_s;
    QVERIFY(!screen->withdrawalBtn()->isEnabled());
    QCOMPARE(screen->withdrawalBtn()->accessibleDescription(), waiting);
    QCOMPARE(hint(screen), waiting);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    KitGestures::pressNamed(screen->withdrawalBtn());
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(withdrawals(), 0);

    QCOMPARE(m_host.demo.releaseReplies(list), 1);
    QTRY_COMPARE(cards->items().size(), 2);
    QVERIFY(screen->cardNoticeLbl()->isVisible());
    QTRY_VERIFY(screen->withdrawalBtn()->isEnabled());
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_COMPARE(withdrawals(), 1);
    QTRY_VERIFY(m_host.overlayTexts().contains(u"取款申请成功"_s));
    QVERIFY(!m_host.overlayTexts().contains(u"请先绑定银行卡"_s));
    QCOMPARE(sentCard(), cards->selectedItem()->playerBankDetailsId);
    QVERIFY(sentCard() != removed);
}

void tst_WithdrawalController::walletShowsTheExactBalance() {
    m_host.logIn(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    m_host.demo.setFault(u"queryPlayerBalance"_s, u"slow"_s, 1, 600);
    auto *screen = m_host.show(new WithdrawalController);
    QCOMPARE(screen->mainWalletContainer()->valueLbl()->text(), u"--"_s);
    // 1234567.89 has no exact 32-bit float: it would show as 1234567.88.
    QTRY_COMPARE(screen->mainWalletContainer()->valueLbl()->text(), u"￥1234567.89"_s);
}

void tst_WithdrawalController::enablingRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a digit") << u"5"_s << true;
    QTest::newRow("nothing") << u""_s << false;
    QTest::newRow("zero") << u"0"_s << false;
    QTest::newRow("letters") << u"abc"_s << false;
    QTest::newRow("exponent") << u"1e3"_s << false;
    QTest::newRow("fraction") << u"12.5"_s << false;
}

// The text stays as typed; only a whole amount above zero turns the button on.
void tst_WithdrawalController::enablingRule() {
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    // The cards have arrived: only the amount decides.
    auto *screen = openScreen();
    QVERIFY(!screen->withdrawalBtn()->isEnabled());
    typeAmount(screen, typed);
    QCOMPARE(screen->titleTextField()->text(), typed);
    QCOMPARE(screen->withdrawalBtn()->isEnabled(), enabled);
    QCOMPARE(screen->titleTextField()->problem().isEmpty(), enabled || typed.isEmpty());
    // Pasted, the same.
    screen->titleTextField()->clear();
    QApplication::clipboard()->setText(typed);
    screen->titleTextField()->paste();
    QCOMPARE(screen->titleTextField()->text(), typed);
    QCOMPARE(screen->withdrawalBtn()->isEnabled(), enabled);
}

void tst_WithdrawalController::successToastsPopsOnceAndMovesMoneyToPending() {
    m_host.logIn();
    m_host.show(new kit::ViewController);
    auto *screen = m_host.push(new WithdrawalController);
    QTRY_VERIFY(!screen->bankCardContainer()->items().isEmpty());
    const double mainBefore = m_host.demo.member().value(u"mainwallet").toDouble();
    const double pendingBefore = m_host.demo.member().value(u"frozen").toDouble();
    typeAmount(screen, u"500"_s);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_VERIFY(m_host.overlayTexts().contains(u"取款申请成功"_s));
    QVERIFY(!screen->withdrawalBtn()->isEnabled());
    QCOMPARE(m_host.stackDepth(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.stackDepth(), 1, 5000);
    QCOMPARE(m_host.demo.member().value(u"mainwallet").toDouble(), mainBefore - 500);
    QCOMPARE(m_host.demo.member().value(u"frozen").toDouble(), pendingBefore + 500);
    // The platform's own success text is not shown.
    QVERIFY(!m_host.overlayTexts().contains(u"提款申请已提交，请等待审核"_s));
}

void tst_WithdrawalController::aScreenOpenedMeanwhileStays() {
    m_host.logIn();
    m_host.show(new kit::ViewController);
    auto *screen = m_host.push(new WithdrawalController);
    QTRY_VERIFY(!screen->bankCardContainer()->items().isEmpty());
    typeAmount(screen, u"500"_s);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_VERIFY(m_host.overlayTexts().contains(u"取款申请成功"_s));
    auto *other = m_host.push(new kit::ViewController);
    QTRY_VERIFY(!screen->isPopPending());
    QCOMPARE(m_host.topScreen(), other);
    QCOMPARE(m_host.stackDepth(), 3);
}

void tst_WithdrawalController::failureStaysWithTheAmount_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("toast");
    // Refusals and silent ends leave the button on; a withdrawal whose reply was lost stays spent.
    QTest::newRow("below the minimum") << u"50"_s << QString() << u"单笔提款金额不能低于100元"_s;
    QTest::newRow("a failure without text") << u"500"_s << u"emptytext"_s << QString();
    QTest::newRow("code 160") << u"500"_s << u"code160"_s << QString();
    // A cut-off withdrawal may have gone through: the member is told to look, never that it failed.
    QTest::newRow("a dropped reply") << u"500"_s << u"drop"_s << u"网络异常，请稍后查看结果"_s;
    QTest::newRow("a time-out") << u"500"_s << u"hang"_s << u"网络异常，请稍后查看结果"_s;
}

void tst_WithdrawalController::failureStaysWithTheAmount() {
    QFETCH(QString, amount);
    QFETCH(QString, fault);
    QFETCH(QString, toast);
    m_host.logIn();
    m_host.show(new kit::ViewController);
    auto *screen = m_host.push(new WithdrawalController);
    QTRY_VERIFY(!screen->bankCardContainer()->items().isEmpty());
    const int timeoutMs = kit::HttpClient::shared().timeoutMs();
    const auto restoreTimeout =
        qScopeGuard([timeoutMs] { kit::HttpClient::shared().setTimeoutMs(timeoutMs); });
    if (fault == u"hang"_s)
        kit::HttpClient::shared().setTimeoutMs(1000);
    if (fault == u"emptytext"_s)
        m_host.demo.setFailure(u"manualWithdraw"_s, 100, QString());
    else if (!fault.isEmpty())
        m_host.demo.setFault(u"manualWithdraw"_s, fault);
    typeAmount(screen, amount);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_VERIFY(m_host.demo.requestCount(u"/api/player_center/manualWithdraw"_s) >= 1);
    QVERIFY(m_host.waitForIdle());
    const bool mayHaveGone = toast == u"网络异常，请稍后查看结果"_s;
    // The wallet is asked for again after a reply that was lost.
    QTRY_COMPARE(m_host.demo.requestCount(u"/api/player_center/queryPlayerBalance"_s), mayHaveGone ? 2 : 1);
    QTRY_COMPARE(screen->withdrawalBtn()->isEnabled(), !mayHaveGone);
    if (mayHaveGone)
        QCOMPARE(screen->withdrawalBtn()->accessibleDescription(),
                 u"提交结果未知，请先核对，修改金额后可再次提交"_s);
    if (!toast.isEmpty())
        QTRY_VERIFY(m_host.overlayTexts().contains(toast));
    QVERIFY(!m_host.overlayTexts().contains(u"取款申请成功"_s));
    QVERIFY(!screen->isPopPending());
    QCOMPARE(m_host.stackDepth(), 2);
    QCOMPARE(screen->titleTextField()->text(), amount);
}

void tst_WithdrawalController::neverTwice() {
    auto *screen = openScreen();
    typeAmount(screen, u"500"_s);
    m_host.demo.setFault(u"manualWithdraw"_s, u"slow"_s, 1, 800);
    QTest::mouseDClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    KitGestures::pressNamed(screen->withdrawalBtn());
    QVERIFY(!screen->withdrawalBtn()->isEnabled());
    QVERIFY(m_host.waitForIdle());
    QTRY_VERIFY(m_host.overlayTexts().contains(u"取款申请成功"_s));
    QCOMPARE(withdrawals(), 1);
}

void tst_WithdrawalController::bothLoadsRunOnEveryAppearance() {
    auto *screen = openScreen();
    screen->viewWillAppear(false);
    QTRY_COMPARE(m_host.demo.requestCount(u"/api/player_center/listPlayerWithdrawAccounts"_s), 2);
    QTRY_COMPARE(m_host.demo.requestCount(u"/api/player_center/queryPlayerBalance"_s), 2);
}

// While the cards are out the button is off and says so, and a press never asks a member with cards to bind
// one; the cards' arrival turns it on.
void tst_WithdrawalController::buttonWaitsForTheCards() {
    m_host.logIn();
    QVERIFY(m_host.demo.setFault(u"listPlayerWithdrawAccounts"_s, u"late"_s, 1, 2000));
    auto *screen = m_host.show(new WithdrawalController);
    typeAmount(screen, u"500"_s);
    const QString waiting = u"正在获取银行卡"_s;
    QVERIFY(!screen->withdrawalBtn()->isEnabled());
    QCOMPARE(screen->withdrawalBtn()->accessibleDescription(), waiting);
    QCOMPARE(hint(screen), waiting);
    QVERIFY(!screen->bindBankCardView()->isVisible());
    KitGestures::pressAndLand(screen->withdrawalBtn());
    QVERIFY(!m_host.overlayTexts().contains(u"请绑定银行卡"_s));
    QTRY_VERIFY_WITH_TIMEOUT(screen->withdrawalBtn()->isEnabled(), 10000);
    QCOMPARE(screen->withdrawalBtn()->accessibleDescription(), QString());
    QCOMPARE(hint(screen), QString());
    QCOMPARE(screen->bankCardContainer()->items().size(), 3);
    QVERIFY(screen->bankCardContainer()->isVisible());
    QCOMPARE(withdrawals(), 0);
}

void tst_WithdrawalController::failedCardsSayWhyAndAreAskedAgain_data() {
    QTest::addColumn<bool>("shownBefore"); // the cards were shown before the load that failed
    QTest::addColumn<bool>("byTheRow");    // asked again by the row, else by coming back to the screen
    QTest::newRow("first load, the row asks again") << false << true;
    QTest::newRow("first load, coming back asks again") << false << false;
    QTest::newRow("a reload, the row asks again") << true << true;
}

// A list that failed is no list: off, saying why and how to ask again, neither the cards nor the bind row.
void tst_WithdrawalController::failedCardsSayWhyAndAreAskedAgain() {
    QFETCH(const bool, shownBefore);
    QFETCH(const bool, byTheRow);
    WithdrawalController *screen = nullptr;
    if (shownBefore) {
        screen = openScreen();
        QVERIFY(m_host.demo.setFailure(u"listPlayerWithdrawAccounts"_s, 103, u"操作失败，请稍后再试"_s, 1));
        screen->viewWillAppear(false);
    } else {
        m_host.logIn();
        QVERIFY(m_host.demo.setFailure(u"listPlayerWithdrawAccounts"_s, 103, u"操作失败，请稍后再试"_s, 1));
        screen = m_host.show(new WithdrawalController);
    }
    typeAmount(screen, u"500"_s);
    QTRY_VERIFY_WITH_TIMEOUT(screen->cardsRetryView()->isVisible(), 10000);
    const QString why = u"未能获取银行卡，请点按上方“重新获取”"_s;
    QVERIFY(!screen->withdrawalBtn()->isEnabled());
    QCOMPARE(screen->withdrawalBtn()->accessibleDescription(), why);
    QCOMPARE(hint(screen), why);
    QVERIFY(!screen->bindBankCardView()->isVisible());
    QVERIFY(!screen->bankCardContainer()->isVisible());
    QTRY_COMPARE(screen->bankCardPlaceholderView()->height(), 64);
    QCOMPARE(QAccessible::queryAccessibleInterface(screen->cardsRetryView())->text(QAccessible::Name),
             u"重新获取银行卡"_s);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QVERIFY(!m_host.overlayTexts().contains(u"请绑定银行卡"_s));

    const int loadsBefore = cardLoads();
    if (byTheRow)
        KitGestures::pressNamed(screen->cardsRetryView());
    else
        screen->viewWillAppear(false);
    QTRY_COMPARE_WITH_TIMEOUT(cardLoads(), loadsBefore + 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(screen->withdrawalBtn()->isEnabled(), 10000);
    QVERIFY(screen->bankCardContainer()->isVisible());
    QVERIFY(!screen->cardsRetryView()->isVisible());
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(withdrawals(), 1, 10000);
    QVERIFY(m_host.waitForIdle());
}

// The row that asks for the cards again, pressed with Space, stays in the cards' place and says that it
// asks; a second Space asks nothing more and leaves nobody. The cards that come take the focus over.
void tst_WithdrawalController::cardsRetryByKeysKeepsTheFocus() {
    const QString cards = u"listPlayerWithdrawAccounts"_s;
    m_host.logIn();
    QVERIFY(m_host.demo.setFailure(cards, 103, u"操作失败，请稍后再试"_s, 1));
    auto *screen = m_host.show(new WithdrawalController);
    WithdrawalBindBankCardView *retry = screen->cardsRetryView();
    QTRY_VERIFY_WITH_TIMEOUT(retry->isVisible(), 10000);
    QVERIFY(m_host.demo.holdReplies(cards, 1));
    retry->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(retry->window()));
    retry->setFocus(Qt::TabFocusReason);
    QVERIFY(retry->hasFocus());
    const int loadsBefore = cardLoads();
    QTest::keyClick(retry, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.heldReplies(cards), 1, 10000);
    QVERIFY(retry->isVisible());
    QVERIFY(retry->hasFocus());
    QCOMPARE(retry->accessibleName(), u"正在重新获取银行卡"_s);
    QCOMPARE(retry->titleLbl()->text(), u"正在重新获取银行卡…"_s);
    QTest::keyClick(retry, Qt::Key_Space);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(m_host.topScreen(), screen);
    QCOMPARE(cardLoads(), loadsBefore + 1);

    QCOMPARE(m_host.demo.releaseReplies(cards), 1);
    QTRY_VERIFY_WITH_TIMEOUT(screen->bankCardContainer()->isVisible(), 10000);
    QVERIFY(!retry->isVisible());
    QVERIFY(screen->bankCardContainer()->strip()->hasFocus());
}

// The cards are asked twice: the first answer, held, still lists a card that is removed before the second
// ask, which fails. The first answer then arrives: what the member holds is unknown, so the row that asks
// again stays, and the removed card is never offered nor sent.
void tst_WithdrawalController::olderCardsNeverReplaceANewerFailure() {
    const QString list = u"listPlayerWithdrawAccounts"_s;
    auto *screen = pushWithCards();
    const QString removed = screen->bankCardContainer()->selectedItem()->playerBankDetailsId;
    typeAmount(screen, u"500"_s);
    QVERIFY(m_host.demo.holdReplies(list, 1));
    screen->viewWillAppear(false);
    QTRY_COMPARE(m_host.demo.heldReplies(list), 1);
    QVERIFY(m_host.demo.removeBankCard(removed));
    QVERIFY(m_host.demo.setFailure(list, 103, u"操作失败，请稍后再试"_s, 1));
    screen->viewWillAppear(false);
    QTRY_VERIFY_WITH_TIMEOUT(screen->cardsRetryView()->isVisible(), 10000);

    QCOMPARE(m_host.demo.releaseReplies(list), 1);
    QTRY_COMPARE_WITH_TIMEOUT(screen->cardAsksOut(), 0, 10000);
    QVERIFY(screen->cardsRetryView()->isVisible());
    QVERIFY(!screen->bankCardContainer()->isVisible());
    QVERIFY(!screen->withdrawalBtn()->isEnabled());
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QCOMPARE(withdrawals(), 0);

    KitGestures::pressNamed(screen->cardsRetryView());
    QTRY_COMPARE_WITH_TIMEOUT(screen->bankCardContainer()->items().size(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(screen->withdrawalBtn()->isEnabled(), 10000);
    QTest::mouseClick(screen->withdrawalBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(withdrawals(), 1, 10000);
    QVERIFY(sentCard() != removed);
    QVERIFY(!m_host.overlayTexts().contains(u"请先绑定银行卡"_s));
}

// Two asks out, the newer answered first: its list is drawn and 取款 comes back; the older answer, overtaken,
// changes nothing.
void tst_WithdrawalController::newerCardsAnsweredFirstAreShown() {
    const QString list = u"listPlayerWithdrawAccounts"_s;
    auto *screen = pushWithCards();
    typeAmount(screen, u"500"_s);
    QVERIFY(m_host.demo.holdReplies(list, 1));
    screen->viewWillAppear(false);
    QTRY_COMPARE(m_host.demo.heldReplies(list), 1);
    QVERIFY(m_host.demo.removeBankCard(screen->bankCardContainer()->selectedItem()->playerBankDetailsId));
    screen->viewWillAppear(false);
    QTRY_COMPARE_WITH_TIMEOUT(screen->bankCardContainer()->items().size(), 2, 10000);
    QCOMPARE(m_host.demo.releaseReplies(list), 1);
    QTRY_COMPARE_WITH_TIMEOUT(screen->cardAsksOut(), 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(screen->withdrawalBtn()->isEnabled(), 10000);
    QCOMPARE(screen->bankCardContainer()->items().size(), 2);
}

void tst_WithdrawalController::cardTapOpensItsDetailAndBindRowTheList() {
    auto *screen = openScreen();
    // The card tapped is the one whose details show: the second, after a swipe.
    screen->bankCardContainer()->strip()->setFocus();
    QTest::keyClick(screen->bankCardContainer()->strip(), Qt::Key_Right);
    QTRY_COMPARE(screen->bankCardContainer()->selectedIndex(), 1);
    tapCard(screen->bankCardContainer()->collectionView(), {100, 50});
    QTRY_COMPARE(m_host.stackDepth(), 2);
    auto *info = qobject_cast<BankInfoController *>(m_host.topScreen());
    QVERIFY(info);
    QVERIFY(info->item());
    const QJsonArray seeded = m_host.demo.member().value(u"bank_accounts").toArray();
    QCOMPARE(info->item()->playerBankDetailsId,
             seeded.at(1).toObject().value(u"playerBankDetailsId").toString());
    QCOMPARE(info->items().size(), 5);

    QVERIFY(m_host.reset());
    auto *second = openScreen(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    QTest::mouseClick(second->bindBankCardView(), Qt::LeftButton);
    QTRY_COMPARE(m_host.stackDepth(), 2);
    QCOMPARE(QString::fromLatin1(m_host.topScreen()->metaObject()->className()), u"BankAccountController"_s);
}

void tst_WithdrawalController::everyControlAnswersAccessibility() {
    auto *screen = openScreen(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    KitGestures::pressNamed(screen->bindBankCardView());
    QTRY_COMPARE(m_host.stackDepth(), 2);
    QVERIFY(
        !QAccessible::queryAccessibleInterface(screen->titleTextField())->text(QAccessible::Name).isEmpty());
    QVERIFY(
        !QAccessible::queryAccessibleInterface(screen->withdrawalBtn())->text(QAccessible::Name).isEmpty());

    QVERIFY(m_host.reset());
    auto *withCards = openScreen();
    QVERIFY(!QAccessible::queryAccessibleInterface(withCards->bankCardContainer()->strip())
                 ->text(QAccessible::Name)
                 .isEmpty());
    auto *cell = qobject_cast<WithdrawalBankCardCell *>(
        withCards->bankCardContainer()->collectionView()->findChild<WithdrawalBankCardCell *>());
    QVERIFY(cell);
    QVERIFY(cell->accessibleName().contains(u"尾号"_s));
    KitGestures::pressNamed(cell);
    QTRY_COMPARE(m_host.stackDepth(), 2);
}

// Where the money goes is heard as it is seen: the focused strip says the bank and the last four digits of
// the card on screen, and a screen reader is told each card the arrows or a reload put there.
void tst_WithdrawalController::theFocusedStripSaysTheCardShown() {
    AccessibleEvents events;
    auto *screen = pushWithCards();
    WithdrawalBankCardContainer *cards = screen->bankCardContainer();
    kit::PagingStrip *strip = cards->strip();
    const auto heard = [strip] { return AccessibleEvents::text(strip); };
    // What the card on screen shows, its labels each followed by a bar: its bank and its number.
    const auto seen = [cards] {
        const QString id = shownCard(cards->collectionView());
        for (auto *cell : cards->collectionView()->findChildren<WithdrawalBankCardCell *>())
            if (cell->isVisible() && cell->item() && cell->item()->playerBankDetailsId == id) {
                QStringList texts;
                for (const QLabel *label : cell->findChildren<QLabel *>())
                    texts << label->text() + u'|';
                return texts.join(QString());
            }
        return QString();
    };
    QCOMPARE(heard(), u"银行卡，中国工商银行 尾号3445"_s);
    QVERIFY2(seen().contains(u"中国工商银行|"_s) && seen().contains(u"3445|"_s), qPrintable(seen()));

    strip->setFocus();
    const QStringList turned{u"银行卡，招商银行 尾号5678"_s, u"银行卡，中国建设银行 尾号0123"_s};
    for (const QString &card : turned) {
        events.clear();
        QTest::keyClick(strip, Qt::Key_Right);
        QTRY_COMPARE(heard(), card);
        QCOMPARE(events.count(strip, QAccessible::NameChanged), 1);
    }
    QVERIFY2(seen().contains(u"中国建设银行|"_s) && seen().contains(u"0123|"_s), qPrintable(seen()));
    events.clear();
    QTest::keyClick(strip, Qt::Key_Left);
    QTRY_COMPARE(heard(), turned.first());
    QCOMPARE(events.count(strip, QAccessible::NameChanged), 1);

    // The card shown leaves elsewhere: the default takes its place, is said by name, and the description
    // says what happened.
    QVERIFY(m_host.demo.removeBankCard(u"502"_s));
    events.clear();
    screen->viewWillAppear(false);
    QTRY_COMPARE(heard(), u"银行卡，中国工商银行 尾号3445"_s);
    QCOMPARE(events.count(strip, QAccessible::NameChanged), 1);
    QCOMPARE(shownCard(cards->collectionView()), u"501"_s);
    QVERIFY(AccessibleEvents::text(strip, QAccessible::Description).contains(u"招商银行 尾号5678"_s));
}

QTEST_MAIN(tst_WithdrawalController)
#include "tst_WithdrawalController.moc"
