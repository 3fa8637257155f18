// The deposit forms' shared pieces: the amount card with its quick amounts and the promotion field with its
// wheel, driven as a member would.
#include "app/view/EndKeyboardView.h"
#include "app/view/form/AmountField.h"
#include "app/view/form/PickerWheel.h"
#include "funds/view/DepositConfirmDiscountsSelectContainer.h"
#include "funds/view/DepositConfirmMoneyContainer.h"
#include "platform/ui/Window.h"
#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
using Promotion = std::shared_ptr<DiscountsBodyModel>;

// Each call makes a new shared model whose details wrap the name in a paragraph. A later list can
// hold the very same pointers again, as the promotionsComingWhileOpenKeepTheOneShown test does.
Promotion promotion(const QString &id, const QString &name) {
    auto model = std::make_shared<DiscountsBodyModel>();
    model->promoCmsId = id;
    model->promoName = name;
    model->promoDetails = u"<p>"_s + name + u"</p>"_s;
    return model;
}

// The ids run 8001, 8003, 8004 in rows 0 to 2. The tests map wheel rows to ids by this order.
QList<Promotion> threePromotions() {
    return {promotion(u"8001"_s, u"新会员首存100%"_s), promotion(u"8003"_s, u"每日存款送10%"_s),
            promotion(u"8004"_s, u"USDT存款加赠2%"_s)};
}

using KitGestures::press;

// Looks the panel up by object name. The result is null until a panel exists, which is why callers
// test it before asking isVisible.
QWidget *inputPanel(QWidget *window) {
    return window->findChild<QWidget *>(u"inputPanel"_s);
}

// The promotion field on a screen in the host's phone window, as a form holds it.
struct PromotionHost {
    // The field is parented to the shown controller's view, so that view owns it and the host
    // never deletes it.
    DepositConfirmDiscountsSelectContainer *field;
    kit::Window &window;
    // Appended to by the field's clicked callback, once per tap on the details button.
    QList<Promotion> shown; // what "显示详情" asked for

    explicit PromotionHost(ScreenHost &screens)
        : field(new DepositConfirmDiscountsSelectContainer(screens.show(new kit::ViewController())->view())),
          window(*screens.window()) {
        field->setGeometry(15, 100, 345, 64);
        // The lambda keeps this, so the host must stay where it is while the field can still fire
        // clicked.
        field->clicked = [this](const Promotion &promotion) { shown << promotion; };
        field->show(); // added to a view already on screen
    }
    // Returns false if the panel is not visible within qWaitFor's default timeout, so callers wrap
    // it in QVERIFY.
    bool open() {
        QTest::mouseClick(field, Qt::LeftButton);
        return QTest::qWaitFor([this] { return inputPanel(&window) && inputPanel(&window)->isVisible(); });
    }
    // Sets the list's current row directly, standing in for a turn of the wheel.
    void turnTo(int row) { field->pickerView()->list()->setCurrentRow(row); }
    void done() { QTest::mouseClick(field->endKeyboardView()->doneButton(), Qt::LeftButton); }
    void cancel() { QTest::mouseClick(field->endKeyboardView()->cancelButton(), Qt::LeftButton); }
};
} // namespace

class tst_DepositConfirmPieces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void quickAmountsHandOnTheirTextAndKeepOneSelected();
    void quickAmountsSpreadOverTheirGrid();
    void amountFieldTakesOnlyTypedAmounts_data();
    void amountFieldTakesOnlyTypedAmounts();
    void noPromotionsLeaveNothingToChoose();
    void doneWithoutTurningChoosesTheFirst();
    void cancelKeepsTheEarlierChoiceAndItsDetails();
    void newPromotionsKeepTheChoice();
    void promotionsComingWhileOpenKeepTheOneShown();
    void failedPromotionsAreAskedForAgain();
    void promotionFieldWorksThroughAccessibility();

private:
    // Started once in initTestCase and reset before every test in init, so each test begins from
    // the same screens.
    ScreenHost m_host;
};

void tst_DepositConfirmPieces::initTestCase() {
    QVERIFY(m_host.start());
}

void tst_DepositConfirmPieces::init() {
    QVERIFY(m_host.reset());
}

// Clicking the second and then the third quick amount hands on "500" and then "1000", and the
// selection follows the last click. The typed text stays out of both.
void tst_DepositConfirmPieces::quickAmountsHandOnTheirTextAndKeepOneSelected() {
    DepositConfirmMoneyContainer card;
    card.resize(345, 150);
    QStringList handed;
    card.clicked = [&](const QString &amount) { handed << amount; };
    const QList<QAbstractButton *> buttons = card.buttons();
    // The quick amounts are exactly five buttons, and the index checks below rely on that count.
    QCOMPARE(buttons.size(), 5);
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QCOMPARE(handed, QStringList({u"500"_s, u"1000"_s}));
    QCOMPARE(card.selectedBtn(), buttons.at(2));
    // The card writes nothing itself, and typing moves no selection.
    QVERIFY(card.inputTextField()->text().isEmpty());
    // Typing goes into the field only; the quick amount chosen before stays selected.
    QTest::keyClicks(card.inputTextField(), u"88"_s);
    QCOMPARE(card.selectedBtn(), buttons.at(2));
    QCOMPARE(card.inputTextField()->leftText(), u"转账金额"_s);
}

// The card sits in a shown window so that its layout has run before any geometry is read.
void tst_DepositConfirmPieces::quickAmountsSpreadOverTheirGrid() {
    QWidget window;
    window.resize(375, 300);
    auto *card = new DepositConfirmMoneyContainer(&window);
    card->setGeometry(15, 10, 345, 150);
    window.show();
    // Until the window is exposed, the child geometries may not be laid out yet.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The field along the bottom, the line on it, the grid from the middle less 45 to 10 from the right.
    QCOMPARE(card->inputTextField()->geometry(), QRect(0, 80, 345, 70));
    QCOMPARE(card->line()->geometry(), QRect(10, 79, 325, 1));
    const QRect grid = card->btnContainer()->geometry();
    // For a width of 345, the grid's left edge is int(172.5 - 45) = 127. Its width is 335 - 127 =
    // 208 and its height is 59, the space above the line at 79.
    QCOMPARE(grid, QRect(int(345 / 2.0 - 45), 10, 335 - int(345 / 2.0 - 45), 59));
    const QList<QAbstractButton *> buttons = card->buttons();
    // With three 65-point buttons in 208 points, each of the two gaps is (208 - 195) / 2 = 6.5.
    // The third button's left edge is then int(2 * 71.5) = 143.
    const qreal gapX = (grid.width() - 3 * 65) / 2.0;
    QCOMPARE(buttons.at(0)->geometry(), QRect(0, 0, 65, 25));
    QCOMPARE(buttons.at(2)->geometry().left(), int(2 * (65 + gapX)));
    // The second row sits on the grid's bottom edge: 59 - 25 = 34.
    QCOMPARE(buttons.at(3)->geometry(), QRect(0, grid.height() - 25, 65, 25));
    // The fifth button falls in the second column, under the second button.
    QCOMPARE(buttons.at(4)->geometry().left(), buttons.at(1)->geometry().left());
}

// An empty hint marks input that is taken as an amount. Any other row names the text the field
// shows.
void tst_DepositConfirmPieces::amountFieldTakesOnlyTypedAmounts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint");
    QTest::newRow("whole") << u"100"_s << QString();
    QTest::newRow("two decimals") << u"99.99"_s << QString();
    QTest::newRow("third decimal") << u"1.005"_s << u"最多输入两位小数"_s;
    QTest::newRow("exponent") << u"1e3"_s << u"请输入正确的金额"_s;
    QTest::newRow("sign") << u"-5"_s << u"请输入正确的金额"_s;
    // Blanks around the digits are accepted, but a blank between digits makes the text no amount.
    QTest::newRow("blanks around") << u" 100 "_s << QString();
    QTest::newRow("blank inside") << u"1 00"_s << u"请输入正确的金额"_s;
}

// The text stays as typed; what is no amount says why and reads as none.
void tst_DepositConfirmPieces::amountFieldTakesOnlyTypedAmounts() {
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    DepositConfirmMoneyContainer card;
    QTest::keyClicks(card.inputTextField(), typed);
    QCOMPARE(card.inputTextField()->text(), typed);
    QCOMPARE(card.inputTextField()->problem(), hint);
    // An amount is present exactly when no hint is shown.
    QCOMPARE(card.inputTextField()->amount().has_value(), hint.isEmpty());
}

// With no items, Done neither closes the panel nor chooses anything. The label keeps its
// placeholder and the details button stays hidden.
void tst_DepositConfirmPieces::noPromotionsLeaveNothingToChoose() {
    PromotionHost host(m_host);
    host.field->setItems({});
    QVERIFY(host.open());
    QCOMPARE(host.field->pickerView()->waitLabel()->text(), u"暂无可选优惠"_s);
    host.done();
    QVERIFY(host.field->isInputPanelOpen());
    QCOMPARE(host.field->promoCmsId(), QString());
    QCOMPARE(host.field->leftLbl()->text(), u"选择优惠"_s);
    QVERIFY(host.field->leftBtn()->isHidden());
}

// Opening and pressing Done at once takes row 0, which is id 8001.
void tst_DepositConfirmPieces::doneWithoutTurningChoosesTheFirst() {
    PromotionHost host(m_host);
    host.field->setItems(threePromotions());
    QCOMPARE(host.field->pickerView()->titles(),
             QStringList({u"新会员首存100%"_s, u"每日存款送10%"_s, u"USDT存款加赠2%"_s}));
    QVERIFY(host.open());
    host.done();
    QCOMPARE(host.field->promoCmsId(), u"8001"_s);
    QCOMPARE(host.field->leftLbl()->text(), u"新会员首存100%"_s);
    QVERIFY(!host.field->leftBtn()->isHidden());
    QVERIFY(host.field->text().isEmpty()); // the name stands in the label, not as typed text
}

// "显示详情" shows the promotion the label names, not the row the wheel was left on.
void tst_DepositConfirmPieces::cancelKeepsTheEarlierChoiceAndItsDetails() {
    // The first pass chooses row 1 (8003). The second pass turns to row 2 and cancels, so the
    // choice and its details stay on 8003 and reopening puts the wheel back on row 1.
    PromotionHost host(m_host);
    host.field->setItems(threePromotions());
    QVERIFY(host.open());
    host.turnTo(1);
    host.done();
    QCOMPARE(host.field->promoCmsId(), u"8003"_s);
    QVERIFY(host.open());
    host.turnTo(2);
    QCOMPARE(host.field->selectIndex(), 2);
    host.cancel();
    QCOMPARE(host.field->promoCmsId(), u"8003"_s);
    QCOMPARE(host.field->leftLbl()->text(), u"每日存款送10%"_s);
    QTest::mouseClick(host.field->leftBtn(), Qt::LeftButton);
    QCOMPARE(host.shown.size(), 1);
    QCOMPARE(host.shown.first()->promoCmsId, u"8003"_s);
    // Opened again, the wheel stands on the choice.
    QVERIFY(host.open());
    QCOMPARE(host.field->pickerView()->selectedIndex(), 1);
}

// The new list lacks 8004, yet the id and label chosen before stay as they were.
void tst_DepositConfirmPieces::newPromotionsKeepTheChoice() {
    PromotionHost host(m_host);
    host.field->setItems(threePromotions());
    QVERIFY(host.open());
    host.turnTo(2);
    host.done();
    host.field->setItems({promotion(u"9001"_s, u"新活动"_s)});
    QCOMPARE(host.field->promoCmsId(), u"8004"_s);
    QCOMPARE(host.field->leftLbl()->text(), u"USDT存款加赠2%"_s);
}

// The wheel stays on the promotion the member turned to, by its id, wherever a new list puts it; one that
// left gives way to the one chosen before.
void tst_DepositConfirmPieces::promotionsComingWhileOpenKeepTheOneShown() {
    // Reversing moves 8004 to row 0 and the wheel follows it there. After the reverse, row 1 is
    // 8003. The third list holds 9001, 8004 and 8001, so 8003 is gone and the wheel falls back to
    // the chosen 8004 at row 1.
    PromotionHost host(m_host);
    QList<Promotion> promotions = threePromotions();
    host.field->setItems(promotions);
    QVERIFY(host.open());
    host.turnTo(2);
    std::reverse(promotions.begin(), promotions.end());
    host.field->setItems(promotions);
    QCOMPARE(host.field->pickerView()->selectedIndex(), 0);
    host.done();
    QCOMPARE(host.field->promoCmsId(), u"8004"_s);

    QVERIFY(host.open());
    host.turnTo(1);
    host.field->setItems({promotion(u"9001"_s, u"新活动"_s), promotions.at(0), promotions.at(2)});
    QCOMPARE(host.field->pickerView()->titles().value(host.field->pickerView()->selectedIndex()),
             u"USDT存款加赠2%"_s);
    host.done();
    QCOMPARE(host.field->promoCmsId(), u"8004"_s);
}

// A list that failed says so in the wheel, and "重新获取" asks again; an empty answer says there is none.
void tst_DepositConfirmPieces::failedPromotionsAreAskedForAgain() {
    // fetchAgain only counts its calls here, and the failure is set before the panel opens.
    PromotionHost host(m_host);
    int asked = 0;
    host.field->fetchAgain = [&] { ++asked; };
    host.field->setLoadFailed();
    QVERIFY(host.open());
    PickerWheel *wheel = host.field->pickerView();
    QCOMPARE(wheel->waitLabel()->text(), u"未能获取优惠列表"_s);
    QVERIFY(wheel->waitAction()->isVisible());
    // One tap on the retry action calls fetchAgain once. It turns the label to the waiting text
    // and hides the action, while the panel stays open.
    QTest::mouseClick(wheel->waitAction(), Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(wheel->waitLabel()->text(), u"正在获取优惠列表，请稍候"_s);
    QVERIFY(!wheel->waitAction()->isVisible());
    QVERIFY(inputPanel(&host.window)->isVisible());
    // An empty answer shows the empty-list text. A later full list hides the label, and Done takes
    // its first row.
    host.field->setItems({});
    QCOMPARE(wheel->waitLabel()->text(), u"暂无可选优惠"_s);
    host.field->setItems(threePromotions());
    QVERIFY(!wheel->waitLabel()->isVisible());
    host.done();
    QCOMPARE(host.field->promoCmsId(), u"8001"_s);
}

// Checks a non-empty accessible name on the field and on both of its buttons. The QTRY forms poll
// until the condition holds or time runs out.
void tst_DepositConfirmPieces::promotionFieldWorksThroughAccessibility() {
    PromotionHost host(m_host);
    host.field->setItems(threePromotions());
    for (QWidget *control : QList<QWidget *>{host.field, host.field->rightBtn(), host.field->leftBtn()})
        QVERIFY(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty());
    press(host.field->rightBtn());
    QTRY_VERIFY(inputPanel(&host.window) && inputPanel(&host.window)->isVisible());
    host.turnTo(2);
    press(host.field->endKeyboardView()->doneButton());
    QTRY_COMPARE(host.field->promoCmsId(), u"8004"_s);
    press(host.field->leftBtn());
    QTRY_COMPARE(host.shown.size(), 1);
    QCOMPARE(host.shown.first()->promoName, u"USDT存款加赠2%"_s);
}

// Creates the application object and runs each private slot as a test, calling init before every
// one.
QTEST_MAIN(tst_DepositConfirmPieces)
#include "tst_DepositConfirmPieces.moc"
