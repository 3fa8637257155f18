// The virtual-coin amount view: the RMB value at the account's rate after every edit, and what it tells its
// owner.
#include "support/screen/ScreenHost.h"

#include "app/view/BaseViewController.h"
#include "app/view/form/AmountField.h"
#include "funds/view/ManualConfirmVirtualCoinView.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kit::anchors;

// Exercises ManualConfirmVirtualCoinView through a ScreenHost. Each test builds a fresh view with
// showView, drives its amount field by setText or simulated keys, and checks three things: the
// converted RMB text, the placeholder, and the texts passed to editingChangedHandler, which are
// collected in m_told. initTestCase starts the host once, and init resets it before every test
// function, so no screen carries over between tests. Later tests check that a rate change alone
// does not recompute, that focusing the amount field reports it, and how the three parts split the
// row.
class tst_ManualConfirmVirtualCoinView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() { QVERIFY(m_host.reset()); }

    void convertsEveryEdit_data();
    void convertsEveryEdit();
    void typedAmountIsConvertedAsItGrows();
    void newRateWaitsForTheNextEdit();
    void beginningToEditTellsTheOwner();
    void layoutSharesTheLine();

private:
    ManualConfirmVirtualCoinView *showView(const QString &rate);

    ScreenHost m_host;
    // Texts passed to editingChangedHandler, in call order; showView empties it.
    QStringList m_told;
};

ManualConfirmVirtualCoinView *tst_ManualConfirmVirtualCoinView::showView(const QString &rate) {
    auto *screen = m_host.show(new BaseViewController);
    auto *coin = new ManualConfirmVirtualCoinView(screen->view());
    // Places the view 15 px in from each side, 100 px below the top and 60 px high, so
    // layoutSharesTheLine measures against a real, non-zero width.
    kit::AnchorLayout::of(screen->view())
        ->place(coin)
        .left(leftOf(screen->view()) + 15)
        .right(rightOf(screen->view()) - 15)
        .top(topOf(screen->view()) + 100)
        .height(60);
    coin->show();
    coin->setExchangeRate(rate);
    // Cleared, and the handler installed, only after setExchangeRate, so nothing the rate setter
    // triggers reaches m_told.
    m_told.clear();
    coin->editingChangedHandler = [this](const QString &text) { m_told << text; };
    return coin;
}

void tst_ManualConfirmVirtualCoinView::convertsEveryEdit_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rmb");
    QTest::addColumn<bool>("told");
    QTest::newRow("6.9 × 100") << u"6.9"_s << u"100"_s << u"690.00"_s << true;
    QTest::newRow("7.25 × 3") << u"7.25"_s << u"3"_s << u"21.75"_s << true;
    QTest::newRow("pasted fraction") << u"2"_s << u"1.5"_s << u"3.00"_s << true;
    // 7.12 × 0.07 = 0.4984, which rounds to 0.50 only because the product is rounded once, not the
    // amount first.
    QTest::newRow("rounded once to the cent") << u"7.12"_s << u"0.07"_s << u"0.50"_s << true;
    QTest::newRow("emptied: placeholder") << u"7.12"_s << QString() << QString() << true;
    QTest::newRow("zero: placeholder") << u"7.12"_s << u"0"_s << QString() << true;
    // Input the view cannot read as an amount still reports the edit, but it empties the RMB text
    // so that only the placeholder shows.
    QTest::newRow("12abc counts as 0") << u"7.12"_s << u"12abc"_s << QString() << true;
    QTest::newRow("three decimals count as 0") << u"7.12"_s << u"1.234"_s << QString() << true;
    // With no readable rate, even one with just a trailing space, the RMB text keeps its earlier
    // value and the owner hears nothing, so the rmb column is unused.
    QTest::newRow("empty rate: nothing") << QString() << u"100"_s << QString() << false;
    QTest::newRow("unreadable rate: nothing") << u"7.12 "_s << u"100"_s << QString() << false;
}

void tst_ManualConfirmVirtualCoinView::convertsEveryEdit() {
    QFETCH(QString, rate);
    QFETCH(QString, text);
    QFETCH(QString, rmb);
    QFETCH(bool, told);
    ManualConfirmVirtualCoinView *coin = showView(rate);
    coin->titleTextField()->setText(u"5"_s); // something shown before, where the rate converts
    m_told.clear();
    // Rows with told false expect the RMB text to stay exactly as captured here.
    const QString before = coin->rmbTextField()->text();
    coin->titleTextField()->setText(text);
    QCOMPARE(coin->rmbTextField()->text(), told ? rmb : before);
    QCOMPARE(m_told, told ? QStringList{text} : QStringList());
    // The placeholder is the same in every row, whatever the input.
    QCOMPARE(coin->rmbTextField()->placeholder(), u"转换后人民币"_s);
}

void tst_ManualConfirmVirtualCoinView::typedAmountIsConvertedAsItGrows() {
    ManualConfirmVirtualCoinView *coin = showView(u"7.12"_s);
    coin->titleTextField()->setFocus();
    // Each keystroke is its own edit: 1, 10 and 100 are each reported and converted, ending at 100
    // × 7.12 = 712.00.
    QTest::keyClicks(coin->titleTextField(), u"100"_s);
    QCOMPARE(coin->titleTextField()->text(), u"100"_s);
    QCOMPARE(coin->rmbTextField()->text(), u"712.00"_s);
    QCOMPARE(m_told, QStringList({u"1"_s, u"10"_s, u"100"_s}));
    // Deleting back to 10 converts again: 10 × 7.12 = 71.20.
    QTest::keyClick(coin->titleTextField(), Qt::Key_Backspace);
    QCOMPARE(coin->rmbTextField()->text(), u"71.20"_s);
}

void tst_ManualConfirmVirtualCoinView::newRateWaitsForTheNextEdit() {
    ManualConfirmVirtualCoinView *coin = showView(u"2"_s);
    coin->titleTextField()->setText(u"10"_s);
    QCOMPARE(coin->rmbTextField()->text(), u"20.00"_s);
    // A new rate leaves the shown 10 × 2 = 20.00 untouched until the next edit, which then gives
    // 11 × 3 = 33.00.
    coin->setExchangeRate(u"3"_s);
    QCOMPARE(coin->rmbTextField()->text(), u"20.00"_s);
    coin->titleTextField()->setText(u"11"_s);
    QCOMPARE(coin->rmbTextField()->text(), u"33.00"_s);
}

void tst_ManualConfirmVirtualCoinView::beginningToEditTellsTheOwner() {
    ManualConfirmVirtualCoinView *coin = showView(u"7.12"_s);
    QList<BaseTextField *> began;
    coin->editingDidBeginHandler = [&](BaseTextField *field) { began << field; };
    QTest::mouseClick(coin->titleTextField(), Qt::LeftButton);
    // QTRY_COMPARE keeps processing events until the count matches, since the begin notice may
    // arrive after the click returns.
    QTRY_COMPARE(began.size(), 1);
    QCOMPARE(began.first(), coin->titleTextField());
    // The RMB field is shown only: it takes no focus and no typing.
    QCOMPARE(coin->rmbTextField()->focusPolicy(), Qt::NoFocus);
    QVERIFY(coin->rmbTextField()->isReadOnly());
}

void tst_ManualConfirmVirtualCoinView::layoutSharesTheLine() {
    ManualConfirmVirtualCoinView *coin = showView(u"7.12"_s);
    QCOMPARE(coin->titleTextField()->leftText(), u"泰达币"_s);
    QCOMPARE(coin->titleTextField()->placeholder(), u"输入金额"_s);
    QCOMPARE(coin->arrowLbl()->text(), u"-->"_s);
    QCOMPARE(coin->titleTextField()->geometry().left(), 0);
    // The amount field starts at x 0 and takes half the width. The arrow and the RMB field follow
    // with no gap, and the RMB field ends on the view's last pixel.
    QCOMPARE(coin->titleTextField()->width(), coin->width() / 2);
    QCOMPARE(coin->arrowLbl()->geometry().left(), coin->titleTextField()->geometry().right() + 1);
    QCOMPARE(coin->rmbTextField()->geometry().left(), coin->arrowLbl()->geometry().right() + 1);
    QCOMPARE(coin->rmbTextField()->geometry().right(), coin->width() - 1);
}

// QTEST_MAIN supplies main and the application object that the widgets need.
QTEST_MAIN(tst_ManualConfirmVirtualCoinView)
#include "tst_ManualConfirmVirtualCoinView.moc"
