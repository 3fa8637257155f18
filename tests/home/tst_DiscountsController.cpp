// The promotions tab against the demo platform: categories, cards that open on their details, applying.
#include "DiscountsScreenHost.h"

#include "DemoScreenSetup.h"
#include "support/DemoPlatform.h"
#include "support/KitGestures.h"
#include "support/WebTest.h"

#include "app/model/UserAccount.h"
#include "app/network/RequestFeedback.h"
#include "app/view/ChoiceNotice.h"
#include "app/view/ProgressHUDFeedback.h"
#include "member/view/LoginController.h"
#include "platform/core/HttpClient.h"
#include "platform/ui/Application.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int replyMs = 20000;

// The real overlay and toasts, with every toast's text kept for the test.
class ToastRecorder : public ProgressHUDFeedback {
public:
    ToastRecorder() { RequestFeedback::setShared(this); }
    ~ToastRecorder() override { RequestFeedback::setShared(nullptr); }
    void showToast(const QString &text, const QString &imageName) override {
        toasts << text;
        ProgressHUDFeedback::showToast(text, imageName);
    }
    QStringList toasts;
};

QAccessibleInterface *accessible(QObject *control) {
    return QAccessible::queryAccessibleInterface(control);
}
} // namespace

class tst_DiscountsController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void loadShowsCategoriesWithPromotionsAndTheFirstOnesCards();
    void tappingACategoryShowsItsCardsAndCentresIt();
    void barOffsetCentresWithinTheContent_data();
    void barOffsetCentresWithinTheContent();
    void ampersandInACategoryNameIsText();
    void chosenCategoryStaysAcrossAReload_data();
    void chosenCategoryStaysAcrossAReload();
    void aCategoryThatLeftIsToldAndApplyWaitsToBeSeen();
    void pullDownKeepsEachPromotionOnItsCard();
    void focusStaysWithItsPromotionAcrossAReload_data();
    void focusStaysWithItsPromotionAcrossAReload();
    void silentCodesEndTheRefresh_data();
    void silentCodesEndTheRefresh();
    void openingGrowsByFiftyThenByTheMeasuredHeight();
    void measuredHeightMustBeANumber_data();
    void measuredHeightMustBeANumber();
    void realDetailsAreMeasuredOnce();
    void closedOrReusedCardLetsItsDetailsGo_data();
    void closedOrReusedCardLetsItsDetailsGo();
    void applyWhileLoggedOutAsksForLoginAndSendsNothing();
    void applyWhileLoggedInSendsTheCardsIdOnce();
    void applicationIsSentOnceWhenTheConnectionDrops();
    void aHiddenApplyOfAPromotionGoneAppliesForNothing_data();
    void aHiddenApplyOfAPromotionGoneAppliesForNothing();
    void applicationIsSentOnceWhateverThePresses_data();
    void applicationIsSentOnceWhateverThePresses();
    void lostListIsToldOnceAndDrawsNothing_data();
    void lostListIsToldOnceAndDrawsNothing();
    void cutOffApplicationSaysTheResultIsUnknown_data();
    void cutOffApplicationSaysTheResultIsUnknown();
    void tabWorksThroughTheAccessibilityInterface();

private:
    void waitForCards(DiscountsScreenHost &host);
    void logIn();

    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
};

void tst_DiscountsController::initTestCase() {
    QVERIFY(DemoScreenSetup::initProcess(m_host));
}

void tst_DiscountsController::init() {
    QVERIFY(DemoScreenSetup::initTest(m_host));
    StubDetailsView::reset();
    kit::HttpClient::shared().setTimeoutMs(30000);
}

void tst_DiscountsController::waitForCards(DiscountsScreenHost &host) {
    QTRY_VERIFY_WITH_TIMEOUT(!host.bar()->buttons().isEmpty() && host.loaded(), replyMs);
}

void tst_DiscountsController::logIn() {
    const QString token = m_demo.login();
    QVERIFY(!token.isEmpty());
    const UserAccount account{DemoPlatform::demoUser, u"10086"_s, token, UserAccount::currentTime()};
    QVERIFY(account.save());
}

void tst_DiscountsController::loadShowsCategoriesWithPromotionsAndTheFirstOnesCards() {
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    // "体育赛事" has no promotions, so it has no button.
    QCOMPARE(host.buttonTitles(),
             QStringList({u"新人专享"_s, u"存款优惠"_s, u"返水活动"_s, u"节日活动"_s, u"VIP专享"_s}));
    QCOMPARE(host.bar()->selectedIndex(), 0);
    QCOMPARE(host.cardIds(), QStringList({u"8001"_s, u"8002"_s}));
    QCOMPARE(host.card(0)->titleLbl()->text(), u"【新会员首存100%】首存即送100%彩金，最高1888元"_s);
    QCOMPARE(host.card(0)->imgView()->imageUrl(), m_demo.url(u"/images/promo/8001.png"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!host.card(0)->imgView()->image().isNull(), replyMs);
    // Closed cards: 15 points in from the sides, 10 below the card above, as tall as their texts need.
    const QRect card = host.card(1)->contentView()->geometry();
    QCOMPARE(card.left(), 15);
    QCOMPARE(card.top(), 10);
    QCOMPARE(card.width(), host.table()->viewport()->width() - 30);
    QCOMPARE(host.rowHeight(1), host.card(1)->item()->headerHeight);
    QVERIFY(host.card(1)->item()->headerHeight > 210);
    QVERIFY(!host.card(0)->detailsView());
}

void tst_DiscountsController::tappingACategoryShowsItsCardsAndCentresIt() {
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    // The category whose id comes as a text, with promotions whose category comes as a number and a text.
    host.tapCategory(4);
    QCOMPARE(host.screen->currentIndex(), 4);
    QCOMPARE(host.bar()->selectedIndex(), 4);
    QCOMPARE(host.cardIds(), QStringList({u"8008"_s, u"8009"_s}));
    const DiscountsHeaderBtn *button = host.bar()->buttons().at(4);
    const qreal expected = DiscountsHeaderView::centredOffset(QRectF(button->geometry()).center().x(),
                                                              host.bar()->contentSize().width(),
                                                              host.bar()->viewport()->width());
    QTRY_COMPARE_WITH_TIMEOUT(host.bar()->contentOffset().x(), expected, 5000);
    // The long description wraps, and the closed card follows it.
    QVERIFY(host.card(0)->item()->headerHeight > host.card(1)->item()->headerHeight);

    host.tapCategory(1);
    QCOMPARE(host.cardIds(), QStringList({u"8003"_s, u"8004"_s}));
}

void tst_DiscountsController::barOffsetCentresWithinTheContent_data() {
    QTest::addColumn<qreal>("centre");
    QTest::addColumn<qreal>("contentWidth");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("offset");
    QTest::newRow("left of the middle") << 100.0 << 800.0 << 375.0 << 0.0;
    QTest::newRow("centred") << 400.0 << 800.0 << 375.0 << 212.5;
    QTest::newRow("near the end") << 750.0 << 800.0 << 375.0 << 425.0;
    QTest::newRow("content narrower than the bar") << 300.0 << 320.0 << 375.0 << 0.0;
    QTest::newRow("exactly the bar's width") << 300.0 << 375.0 << 375.0 << 0.0;
}

void tst_DiscountsController::barOffsetCentresWithinTheContent() {
    QFETCH(qreal, centre);
    QFETCH(qreal, contentWidth);
    QFETCH(qreal, width);
    QFETCH(qreal, offset);
    QCOMPARE(DiscountsHeaderView::centredOffset(centre, contentWidth, width), offset);
}

void tst_DiscountsController::ampersandInACategoryNameIsText() {
    DiscountsHeaderView bar;
    DiscountsBodySectionModel section;
    section.name = u"存&取"_s;
    bar.setSections({section});
    QCOMPARE(bar.buttons().size(), 1);
    QCOMPARE(bar.buttons().first()->text(), u"存&&取"_s);
    QCOMPARE(accessible(bar.buttons().first())->text(QAccessible::Name), u"存&取"_s);
}

void tst_DiscountsController::chosenCategoryStaysAcrossAReload_data() {
    QTest::addColumn<int>("tapped");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("categoryId");
    QTest::addColumn<int>("barIndex");
    QTest::addColumn<QStringList>("cards");
    // Reversed, the bar reads VIP专享, 节日活动, 返水活动, 存款优惠, 新人专享.
    QTest::newRow("another order, the last chosen")
        << 4 << u"reversed"_s << u"5"_s << 0 << QStringList({u"8008"_s, u"8009"_s});
    QTest::newRow("another order, the first chosen")
        << 0 << u"reversed"_s << u"1"_s << 4 << QStringList({u"8001"_s, u"8002"_s});
    QTest::newRow("fewer, the chosen one stays")
        << 1 << u"fewer"_s << u"2"_s << 1 << QStringList({u"8003"_s, u"8004"_s});
    QTest::newRow("fewer, the chosen one gone")
        << 4 << u"fewer"_s << u"1"_s << 0 << QStringList({u"8001"_s, u"8002"_s});
}

// The bar and the list stay on the category the member chose, by its id; when it is gone both go to the
// first. The chosen button, focused from the keyboard, keeps its widget and the focus while its category
// stays; when it is gone the focus stays in the bar, on the category now marked.
void tst_DiscountsController::chosenCategoryStaysAcrossAReload() {
    QFETCH(int, tapped);
    QFETCH(QString, change);
    QFETCH(QString, categoryId);
    QFETCH(int, barIndex);
    QFETCH(QStringList, cards);
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapCategory(tapped);
    const QPointer<DiscountsHeaderBtn> chosen = host.bar()->buttons().at(tapped);
    chosen->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), chosen.data());
    const bool stays = change == u"reversed"_s || tapped < 2;
    QVERIFY(change == u"reversed"_s ? m_demo.reversePromotions() : m_demo.limitPromotionCategories(2));
    const int requests = int(m_demo.requestsTo(u"listPromos2"_s).size());
    host.pullDown();
    QTRY_VERIFY_WITH_TIMEOUT(host.loaded() && m_demo.requestsTo(u"listPromos2"_s).size() > requests, replyMs);
    QCOMPARE(host.screen->currentCategoryId(), categoryId);
    QCOMPARE(host.screen->currentIndex(), barIndex);
    QCOMPARE(host.bar()->selectedIndex(), barIndex);
    QCOMPARE(host.bar()->selectedId(), categoryId);
    QCOMPARE(host.cardIds(), cards);
    QCOMPARE(host.bar()->findChildren<DiscountsHeaderBtn *>().size(), host.bar()->buttons().size());
    QCOMPARE(!chosen.isNull(), stays);
    if (stays)
        QCOMPARE(host.bar()->buttons().at(barIndex), chosen.data());
    QCOMPARE(QApplication::focusWidget(), host.bar()->buttons().at(barIndex));
}

// The chosen category is gone when the list comes again: the bar and the list go to the first, the member is
// told in the one wording (a toast, and the bar's description while it stands), and "申请" on the cards now
// shown takes no press until they have been seen for a moment, counted only while the app is active.
void tst_DiscountsController::aCategoryThatLeftIsToldAndApplyWaitsToBeSeen() {
    ToastRecorder toasts;
    logIn();
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapCategory(4);
    QCOMPARE(host.bar()->buttons().at(4)->accessibleName(), u"VIP专享"_s);
    QVERIFY(m_demo.limitPromotionCategories(2));
    QVERIFY(m_demo.holdReplies(u"listPromos2"_s, 1));
    host.pullDown();
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.heldReplies(u"listPromos2"_s), 1, replyMs);
    const auto active =
        qScopeGuard([] { kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive); });
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    QCOMPARE(m_demo.releaseReplies(u"listPromos2"_s), 1);
    QTRY_VERIFY_WITH_TIMEOUT(host.loaded() && host.bar()->buttons().size() == 2, replyMs);

    const QString told = u"「VIP专享」已不在列表中，已改为「新人专享」"_s;
    QVERIFY(host.overlayTexts().contains(told));
    QCOMPARE(host.bar()->accessibleDescription(), told);
    QCOMPARE(host.bar()->selectedIndex(), 0);
    QCOMPARE(host.cardIds(), QStringList({u"8001"_s, u"8002"_s}));
    const qreal open = host.rowHeight(0) + 50 + 120;
    host.tapArrow(0);
    QTRY_COMPARE_WITH_TIMEOUT(host.rowHeight(0), open, 5000);
    host.tapApply(0);
    QTRY_VERIFY(host.overlayTexts().contains(u"已改为「新人专享」，请先核对"_s));
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(m_demo.requestsTo(u"applyPromo"_s).size(), 0);

    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    QTRY_COMPARE(host.screen->findChild<ChoiceNotice *>()->whyWait(), QString());
    host.tapApply(0);
    QTRY_VERIFY_WITH_TIMEOUT(toasts.toasts.contains(u"申请成功，请等待审核"_s), replyMs);
    QCOMPARE(m_demo.requestsTo(u"applyPromo"_s).size(), 1);
    // The word stays on the bar until the member picks a category.
    QCOMPARE(host.bar()->accessibleDescription(), told);
    host.tapCategory(1);
    QCOMPARE(host.bar()->accessibleDescription(), QString());
}

// A reload keeps each promotion that stays on its card: the open one stays open with the same details view
// (neither loaded nor measured again), its "申请" keeps the focus, and the bar has one button per category.
void tst_DiscountsController::pullDownKeepsEachPromotionOnItsCard() {
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapArrow(0);
    QTRY_VERIFY_WITH_TIMEOUT(host.card(0)->item()->wkHeight > 0, 5000);
    const std::shared_ptr<DiscountsBodyModel> before = host.card(0)->item();
    const qreal open = host.rowHeight(0);
    const QPointer<DiscountsDetailsView> details = host.card(0)->detailsView();
    const QPointer<QPushButton> apply = host.card(0)->applyBtn();
    apply->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), apply.data());

    host.pullDown();
    QTRY_VERIFY_WITH_TIMEOUT(host.loaded() && host.card(0) && host.card(0)->item() != before, replyMs);
    QCOMPARE(host.bar()->buttons().size(), 5);
    QCOMPARE(host.bar()->findChildren<DiscountsHeaderBtn *>().size(), 5);
    QVERIFY(host.card(0)->item()->isSelected);
    QCOMPARE(host.card(0)->detailsView(), details.data());
    QCOMPARE(host.card(0)->applyBtn(), apply.data());
    QCOMPARE(QApplication::focusWidget(), apply.data());
    QCOMPARE(host.rowHeight(0), open);
    QVERIFY(!host.card(1)->item()->isSelected);
    QVERIFY(!host.card(1)->detailsView());
    QTest::qWait(50); // a second load or measurement would have been asked for by now
    QCOMPARE(StubDetailsView::loads, 1);
    QCOMPARE(StubDetailsView::measures, 1);
}

void tst_DiscountsController::focusStaysWithItsPromotionAcrossAReload_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("the promotion above gone: its row moves up")
        << 0 << 1 << u"8001"_s << QStringList({u"8002"_s});
    QTest::newRow("the promotion gone") << 0 << 0 << u"8001"_s << QStringList({u"8002"_s});
    QTest::newRow("its category gone") << 1 << 0 << u"fewer"_s << QStringList({u"8001"_s, u"8002"_s});
}

// "申请" focused from the keyboard: while its promotion is listed the focus stays on that very button, in
// whatever row the promotion now stands, and Space applies for that promotion; when it is gone the nearest
// row takes the focus.
void tst_DiscountsController::focusStaysWithItsPromotionAcrossAReload() {
    QFETCH(int, category);
    QFETCH(int, row);
    QFETCH(QString, change);
    QFETCH(QStringList, cards);
    logIn();
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapCategory(category);
    host.tapArrow(row);
    QTRY_VERIFY_WITH_TIMEOUT(host.card(row)->item()->wkHeight > 0, 5000);
    const QString promoCmsId = host.card(row)->item()->promoCmsId;
    const QPointer<DiscountsDetailsView> details = host.card(row)->detailsView();
    const QPointer<QPushButton> apply = host.card(row)->applyBtn();
    apply->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), apply.data());

    QVERIFY(change == u"fewer"_s ? m_demo.limitPromotionCategories(1) : m_demo.leaveOutPromotions({change}));
    host.pullDown();
    QTRY_VERIFY_WITH_TIMEOUT(host.loaded() && host.cardIds() == cards, replyMs);
    const int now = int(cards.indexOf(promoCmsId));
    if (now < 0) {
        // Gone with its promotion, the focus goes to the nearest row.
        QCOMPARE(QApplication::focusWidget(), host.card(std::min(row, int(cards.size()) - 1)));
        return;
    }
    QCOMPARE(host.card(now)->detailsView(), details.data());
    QCOMPARE(host.card(now)->applyBtn(), apply.data());
    QCOMPARE(QApplication::focusWidget(), apply.data());
    QVERIFY(apply->isVisible());
    QCOMPARE(StubDetailsView::loads, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"applyPromo"_s).size(), 1, replyMs);
    QCOMPARE(
        m_demo.lastRequest(u"applyPromo"_s).value(u"fields").toObject().value(u"promo_cms_id").toString(),
        promoCmsId);
}

void tst_DiscountsController::closedOrReusedCardLetsItsDetailsGo_data() {
    QTest::addColumn<bool>("reused");
    QTest::newRow("card closed") << false;
    QTest::newRow("card shows another promotion") << true;
}

// No hidden details page stays alive: a closed card or a card that shows another promotion deletes its
// details view, and the open promotion's card gets a new one, loaded but not measured again.
void tst_DiscountsController::closedOrReusedCardLetsItsDetailsGo() {
    QFETCH(bool, reused);
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapArrow(0);
    QTRY_COMPARE_WITH_TIMEOUT(StubDetailsView::measures, 1, 5000);
    DiscountsBodyCell *cell = host.card(0);
    // The measured height is kept once its answer has arrived, not when it was asked for.
    QTRY_VERIFY_WITH_TIMEOUT(cell->item()->wkHeight > 0, 5000);
    const QPointer<DiscountsDetailsView> details = cell->detailsView();
    QVERIFY(details);

    if (reused) {
        const std::shared_ptr<DiscountsBodyModel> open = cell->item();
        cell->setItem(host.card(1)->item());
        QVERIFY(details.isNull());
        cell->setItem(open); // the open promotion is shown again
    } else {
        host.tapArrow(0);
        QVERIFY(details.isNull());
        QVERIFY(!cell->detailsView());
        host.tapArrow(0);
    }
    QVERIFY(cell->detailsView());
    QCOMPARE(StubDetailsView::loads, 2);
    QTRY_VERIFY(cell->detailsView()->isVisible());
    QTest::qWait(50); // a second measurement would have been asked for by now
    QCOMPARE(StubDetailsView::measures, 1);
}

void tst_DiscountsController::silentCodesEndTheRefresh_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("code 1") << u"code1"_s;
    QTest::newRow("code 160") << u"code160"_s;
}

void tst_DiscountsController::silentCodesEndTheRefresh() {
    QFETCH(QString, kind);
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    QVERIFY(m_demo.setFault(u"listPromos2"_s, kind));
    host.pullDown();
    QVERIFY(host.refresh()->isRefreshing());
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"listPromos2"_s).size(), 2, replyMs);
    QTRY_VERIFY_WITH_TIMEOUT(!host.refresh()->isRefreshing(), replyMs);
    QCOMPARE(host.cardIds(), QStringList({u"8001"_s, u"8002"_s}));
}

void tst_DiscountsController::openingGrowsByFiftyThenByTheMeasuredHeight() {
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    const qreal closed = host.rowHeight(1);
    host.tapArrow(1);
    QVERIFY(host.card(1)->arrowBtn()->isTurned());
    QVERIFY(host.card(1)->detailsView()->isVisible());
    QCOMPARE(host.rowHeight(1), closed + 50);
    QTRY_COMPARE_WITH_TIMEOUT(host.rowHeight(1), closed + 50 + 120, 5000);
    QCOMPARE(host.card(1)->height(), int(closed + 50 + 120));
    const QRect apply = host.card(1)->applyBtn()->geometry();
    QCOMPARE(apply.size(), QSize(150, 35));
    QCOMPARE(apply.bottom() + 1, host.card(1)->detailsView()->height() - 10);

    host.tapArrow(1);
    QVERIFY(!host.card(1)->arrowBtn()->isTurned());
    QVERIFY(!host.card(1)->detailsView()); // a closed card keeps no details view
    QCOMPARE(host.rowHeight(1), closed);

    // The stored height serves every later opening, also after a trip to another category.
    host.tapCategory(2);
    host.tapCategory(0);
    host.tapArrow(1);
    QCOMPARE(host.rowHeight(1), closed + 50 + 120);
    QTest::qWait(50);
    QCOMPARE(StubDetailsView::measures, 1);
    // An open card stays open while another category is shown.
    host.tapCategory(3);
    host.tapCategory(0);
    QVERIFY(host.card(1)->item()->isSelected);
    QCOMPARE(host.rowHeight(1), closed + 50 + 120);
}

void tst_DiscountsController::measuredHeightMustBeANumber_data() {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<qreal>("grown");
    QTest::newRow("integer") << QVariant(int(240)) << 240.0;
    QTest::newRow("double") << QVariant(240.5) << 240.5;
    QTest::newRow("text") << QVariant(u"240"_s) << 0.0;
    QTest::newRow("no answer") << QVariant() << 0.0;
}

void tst_DiscountsController::measuredHeightMustBeANumber() {
    QFETCH(QVariant, answer);
    QFETCH(qreal, grown);
    StubDetailsView::reset(answer);
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    const qreal closed = host.rowHeight(0);
    host.tapArrow(0);
    QTRY_COMPARE_WITH_TIMEOUT(StubDetailsView::measures, 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(host.rowHeight(0), closed + 50 + grown, 5000);
}

void tst_DiscountsController::realDetailsAreMeasuredOnce() {
    DiscountsScreenHost host(m_host, true);
    waitForCards(host);
    host.tapCategory(4);
    const qreal closed = host.rowHeight(0);
    host.tapArrow(0);
    const std::shared_ptr<DiscountsBodyModel> item = host.card(0)->item();
    QTRY_VERIFY_WITH_TIMEOUT(item->wkHeight > 0, replyMs);
    // Ten rows of a table and eighteen rules are far taller than one screen of text.
    QVERIFY2(item->wkHeight > 600, qPrintable(QString::number(item->wkHeight)));
    QCOMPARE(host.rowHeight(0), closed + 50 + item->wkHeight);
    QCOMPARE(host.card(0)->detailsView()->height(), int(50 + item->wkHeight));
    const qreal measured = item->wkHeight;
    host.tapArrow(0);
    host.tapArrow(0);
    QCOMPARE(host.rowHeight(0), closed + 50 + measured);
    QCOMPARE(item->wkHeight, measured);
}

void tst_DiscountsController::applyWhileLoggedOutAsksForLoginAndSendsNothing() {
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapArrow(0);
    host.tapApply(0);
    auto *navigation = qobject_cast<kit::NavigationController *>(host.tabs->selectedViewController());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginController *>(navigation->topViewController()), 5000);
    QTest::qWait(100);
    QCOMPARE(m_demo.requestsTo(u"applyPromo"_s).size(), 0);
}

void tst_DiscountsController::applyWhileLoggedInSendsTheCardsIdOnce() {
    ToastRecorder toasts;
    logIn();
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    const qreal open = host.rowHeight(1) + 50 + 120;
    host.tapArrow(1);
    QTRY_COMPARE_WITH_TIMEOUT(host.rowHeight(1), open, 5000);
    host.tapApply(1);
    QCOMPARE(host.overlayTexts(), QStringList({u"申请中..."_s}));
    QVERIFY(host.waitOverlayShown());
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyMs);
    QCOMPARE(toasts.toasts, QStringList({u"申请成功，请等待审核"_s}));
    QCOMPARE(
        m_demo.lastRequest(u"applyPromo"_s).value(u"fields").toObject().value(u"promo_cms_id").toString(),
        u"8002"_s);
    QCOMPARE(m_demo.member().value(u"applied_promos").toArray(), QJsonArray({u"8002"_s}));

    // A second application is refused with the app's own text for the code, and the card stays open.
    host.tapApply(1);
    QTRY_VERIFY_WITH_TIMEOUT(toasts.toasts.size() == 2 && !host.waitOverlayShown(), replyMs);
    QCOMPARE(toasts.toasts.last(), u"您已申请过该优惠"_s);
    QVERIFY(host.card(1)->item()->isSelected);
    QCOMPARE(host.rowHeight(1), open);
    QCOMPARE(m_demo.requestsTo(u"applyPromo"_s).size(), 2);
}

void tst_DiscountsController::aHiddenApplyOfAPromotionGoneAppliesForNothing_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("the promotion left the list") << u"gone"_s;
    QTest::newRow("another category shown") << u"category"_s;
}

// The card of a promotion the list no longer shows keeps its "申请" a moment, hidden; a screen reader still
// holding it presses it: the list holds the press back, nothing is applied for, and the member hears that the
// promotion is gone.
void tst_DiscountsController::aHiddenApplyOfAPromotionGoneAppliesForNothing() {
    QFETCH(QString, change);
    logIn();
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapArrow(0);
    QTRY_VERIFY_WITH_TIMEOUT(host.card(0)->item()->wkHeight > 0, 5000);
    QCOMPARE(host.card(0)->item()->promoCmsId, u"8001"_s);
    const QPointer<QPushButton> apply = host.card(0)->applyBtn();
    QVERIFY(apply);
    if (change == u"gone"_s) {
        QVERIFY(m_demo.leaveOutPromotions({u"8001"_s}));
        host.pullDown();
        QTRY_VERIFY_WITH_TIMEOUT(host.loaded() && host.cardIds() == QStringList{u"8002"_s}, replyMs);
    } else {
        host.tapCategory(1);
        QTRY_VERIFY(!host.cardIds().contains(u"8001"_s));
    }
    QVERIFY(apply);
    QVERIFY(!apply->isVisible());
    bool clicked = false;
    connect(apply, &QPushButton::clicked, this, [&clicked] { clicked = true; });
    KitGestures::pressAndLand(apply);
    QVERIFY(!clicked);
    QVERIFY2(
        host.overlayTexts().contains(u"「【新会员首存100%】首存即送100%彩金，最高1888元」已不在列表中"_s),
        qPrintable(host.overlayTexts().join(u'|')));
    QVERIFY(!host.waitOverlayShown());
    QCOMPARE(m_demo.requestsTo(u"applyPromo"_s).size(), 0);
}

void tst_DiscountsController::tabWorksThroughTheAccessibilityInterface() {
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    DiscountsHeaderBtn *vip = host.bar()->buttons().at(4);
    QCOMPARE(accessible(vip)->text(QAccessible::Name), u"VIP专享"_s);
    // A button's press action clicks it a moment later, as a tap would.
    KitGestures::press(vip);
    QTRY_COMPARE_WITH_TIMEOUT(host.bar()->selectedIndex(), 4, 5000);
    QCOMPARE(host.cardIds(), QStringList({u"8008"_s, u"8009"_s}));

    DiscountsArrowBtn *arrow = host.card(1)->arrowBtn();
    QCOMPARE(accessible(arrow)->text(QAccessible::Name), u"查看详情"_s);
    QCOMPARE(accessible(arrow)->text(QAccessible::Description), u"VIP专属豪礼"_s);
    KitGestures::press(arrow);
    QTRY_VERIFY_WITH_TIMEOUT(host.card(1)->item()->isSelected, 5000);
    QPushButton *apply = host.card(1)->applyBtn();
    QCOMPARE(accessible(apply)->text(QAccessible::Name), u"申请"_s);
    QCOMPARE(accessible(apply)->text(QAccessible::Description), u"VIP专属豪礼"_s);
    KitGestures::press(apply);
    auto *navigation = qobject_cast<kit::NavigationController *>(host.tabs->selectedViewController());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginController *>(navigation->topViewController()), 5000);
}

void tst_DiscountsController::applicationIsSentOnceWhenTheConnectionDrops() {
    logIn();
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapArrow(0);
    QTRY_VERIFY_WITH_TIMEOUT(host.card(0)->applyBtn(), 5000);
    // The server reads the application and closes the connection without an answer: the client reports the
    // failure instead of sending the application again on a new connection.
    QVERIFY(m_demo.setFault(u"applyPromo"_s, u"drop"_s));
    host.tapApply(0);
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyMs);
    QCOMPARE(m_demo.requestsTo(u"applyPromo"_s).size(), 1);
}

// "申请" never twice: a second press before the answer sends nothing, from any input.
void tst_DiscountsController::applicationIsSentOnceWhateverThePresses_data() {
    QTest::addColumn<bool>("accessibility");
    QTest::newRow("double click") << false;
    QTest::newRow("two accessibility presses") << true;
}

void tst_DiscountsController::applicationIsSentOnceWhateverThePresses() {
    QFETCH(bool, accessibility);
    logIn();
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapArrow(0);
    QTRY_VERIFY_WITH_TIMEOUT(host.card(0)->applyBtn(), 5000);
    QVERIFY(m_demo.setFault(u"applyPromo"_s, u"slow"_s, 1, 800));
    for (int i = 0; i < 2; ++i) {
        if (accessibility)
            KitGestures::press(host.card(0)->applyBtn());
        else
            host.tapApply(0);
        QTest::qWait(250);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyMs);
    QTest::qWait(200);
    QCOMPARE(m_demo.requestsTo(u"applyPromo"_s).size(), 1);
}

void tst_DiscountsController::lostListIsToldOnceAndDrawsNothing_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("dropped reply") << u"drop"_s << u"连接被服务器中断"_s;
    QTest::newRow("time-out") << u"hang"_s << u"请求超时"_s;
}

void tst_DiscountsController::lostListIsToldOnceAndDrawsNothing() {
    QFETCH(QString, fault);
    QFETCH(QString, text);
    kit::HttpClient::shared().setTimeoutMs(400);
    ToastRecorder toasts;
    QVERIFY(m_demo.setFault(u"listPromos2"_s, fault));
    DiscountsScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_demo.requestsTo(u"listPromos2"_s).isEmpty() && host.loaded() && !toasts.toasts.isEmpty(), replyMs);
    QCOMPARE(toasts.toasts, QStringList{text});
    QVERIFY(host.bar()->buttons().isEmpty());
    QCOMPARE(host.table()->numberOfRows(0), 0);
}

void tst_DiscountsController::cutOffApplicationSaysTheResultIsUnknown_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("dropped reply") << u"drop"_s;
    QTest::newRow("time-out") << u"hang"_s;
}

// The application may well have been carried out: the member is told to look before applying again.
void tst_DiscountsController::cutOffApplicationSaysTheResultIsUnknown() {
    QFETCH(QString, fault);
    ToastRecorder toasts;
    logIn();
    DiscountsScreenHost host(m_host);
    waitForCards(host);
    host.tapArrow(0);
    QTRY_VERIFY_WITH_TIMEOUT(host.card(0)->applyBtn(), 5000);
    kit::HttpClient::shared().setTimeoutMs(400);
    QVERIFY(m_demo.setFault(u"applyPromo"_s, fault));
    host.tapApply(0);
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown() && !toasts.toasts.isEmpty(), replyMs);
    QCOMPARE(toasts.toasts, QStringList{u"网络异常，请稍后查看结果"_s});
    QVERIFY(host.card(0)->item()->isSelected);
}

QTEST_MAIN(tst_DiscountsController)
#include "tst_DiscountsController.moc"
