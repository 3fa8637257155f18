// The money screens against the demo platform, as a member enters amounts and presses submits: what the
// platform receives for each typed or pasted amount, and one request for every way of pressing twice.
#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "app/view/form/AmountField.h"
#include "funds/model/BankCardBodyModel.h"
#include "funds/view/AutoConfirmController.h"
#include "funds/view/BankAccountCell.h"
#include "funds/view/BankAccountController.h"
#include "funds/view/BankCardController.h"
#include "funds/view/DepositConfirmMoneyContainer.h"
#include "funds/view/ManualConfirmController.h"
#include "funds/view/ManualConfirmVirtualCoinView.h"
#include "funds/view/ManualSubmitLastResultController.h"
#include "funds/view/TransferController.h"
#include "funds/view/TransferHeaderView.h"
#include "funds/view/WithdrawalBankCardContainer.h"
#include "funds/view/WithdrawalController.h"
#include "funds/view/WithdrawalMainWalletContainer.h"
#include "funds/viewmodel/BankCardBodyViewModel.h"
#include "platform/ui/Application.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/web/ExternalBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
constexpr int replyMs = 20000;
// A slow reply is held well past the second press, which comes once the platform has the first request.
constexpr int slowReplyMs = 3000;
constexpr qint64 pressGapMs = 250;

enum class Screen { Withdrawal, Online, ManualBank, Coin, Transfer, AddCard, DefaultCard };
enum class Presses { AccessibleFast, AccessibleSlow, DoubleClick, SpaceTwice };

QString endpointOf(Screen screen) {
    switch (screen) {
    case Screen::Withdrawal:
        return u"manualWithdraw"_s;
    case Screen::Online:
        return u"thirdPartyDepositRequest"_s;
    case Screen::ManualBank:
    case Screen::Coin:
        return u"manualDepositRequest"_s;
    case Screen::Transfer:
        return u"transfer"_s;
    case Screen::AddCard:
        return u"addPlayerWithdrawAccount"_s;
    case Screen::DefaultCard:
        return u"setPlayerWithdrawAccountDefault"_s;
    }
    return {};
}

// The field the platform reads the amount from.
QString amountKeyOf(Screen screen) {
    return screen == Screen::Online ? u"deposit_amount"_s : u"amount"_s;
}

// A screen on the stack once its loads have answered (ready), its submit (looked up at each press: a list's
// cells are rebuilt, and a form that went through may have left; null then) and, on the four amount forms,
// its amount field.
struct OpenScreen {
    bool ready = false;
    std::function<QAbstractButton *()> submit;
    QPointer<AmountField> amount;
};

// Key by key, each with its own text (keyClicks knows ASCII only).
void typeKeys(AmountField *field, const QString &text) {
    for (const QChar key : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(key), Qt::NoModifier);
}

void paste(AmountField *field, const QString &text) {
    QApplication::clipboard()->setText(text);
    field->paste();
}

} // namespace

Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Presses)

class tst_MoneySubmits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init();
    void cleanup();

    void amountSentIsTheAmountTyped_data();
    void amountSentIsTheAmountTyped();
    void twoPressesSendOneRequest_data();
    void twoPressesSendOneRequest();
    void withdrawalFormIsReadyAgainAfterASuccess();

private:
    OpenScreen open(Screen screen);
    OpenScreen openWithdrawal();
    OpenScreen openOnline();
    OpenScreen openManual(const QString &bankTypeId);
    OpenScreen openTransfer();
    OpenScreen openAddCard();
    OpenScreen openDefaultCard();
    int sent(Screen screen) const { return int(m_host.demo.requestsTo(endpointOf(screen)).size()); }

    ScreenHost m_host;
    kit::RecordingExternalBrowser m_browser;
};

void tst_MoneySubmits::init() {
    QVERIFY(m_host.reset());
    m_browser.clear();
    kit::ExternalBrowser::install(&m_browser);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    m_host.logIn();
}

void tst_MoneySubmits::cleanup() {
    kit::ExternalBrowser::install(nullptr);
}

OpenScreen tst_MoneySubmits::open(Screen screen) {
    m_host.show(new kit::ViewController);
    switch (screen) {
    case Screen::Withdrawal:
        return openWithdrawal();
    case Screen::Online:
        return openOnline();
    case Screen::ManualBank:
        return openManual(u"303"_s);
    case Screen::Coin:
        return openManual(u"401"_s);
    case Screen::Transfer:
        return openTransfer();
    case Screen::AddCard:
        return openAddCard();
    case Screen::DefaultCard:
        return openDefaultCard();
    }
    return {};
}

// Each opening waits for the loads the form needs.
OpenScreen tst_MoneySubmits::openWithdrawal() {
    const QPointer screen(m_host.push(new WithdrawalController));
    const bool ready = QTest::qWaitFor(
        [screen] {
            return !screen->bankCardContainer()->items().isEmpty() &&
                   screen->mainWalletContainer()->valueLbl()->text() != u"--"_s;
        },
        replyMs);
    return {ready, [screen] { return screen ? screen->withdrawalBtn() : nullptr; }, screen->titleTextField()};
}

OpenScreen tst_MoneySubmits::openOnline() {
    auto *created = new AutoConfirmController;
    created->setBankTypeId(u"201"_s);
    const QPointer form(m_host.push(created));
    AmountField *field = form->moneyContainer()->inputTextField();
    const bool ready =
        QTest::qWaitFor([field] { return field->placeholderText() == u"¥100.00 - ¥5000.00"; }, replyMs);
    return {ready, [form] { return form ? form->submitBtn() : nullptr; }, field};
}

OpenScreen tst_MoneySubmits::openManual(const QString &bankTypeId) {
    auto *created = new ManualConfirmController;
    created->setBankTypeId(bankTypeId);
    const QPointer form(m_host.push(created));
    const bool ready = QTest::qWaitFor([form] { return !form->formData().secureId.isEmpty(); }, replyMs) &&
                       m_host.waitForIdle();
    AmountField *field = form->isCoinMode() ? form->virtualCoinView()->titleTextField()
                                            : form->moneyContainer()->inputTextField();
    return {ready, [form] { return form ? form->submitBtn() : nullptr; }, field};
}

OpenScreen tst_MoneySubmits::openTransfer() {
    const QPointer screen(m_host.push(new TransferController));
    const bool ready = QTest::qWaitFor(
        [screen] {
            const QString shown = screen->headerView()->primaryValueLbl()->text();
            return shown != u"--"_s && shown != u"￥0.00"_s;
        },
        replyMs);
    return {ready, [screen] { return screen ? screen->headerView()->transferBtn() : nullptr; }, nullptr};
}

// The rows are filled as the pickers and the typing leave them. The form leaves once the card is added.
OpenScreen tst_MoneySubmits::openAddCard() {
    const QPointer form(m_host.push(new BankCardController));
    const auto rows = [form] { return form->bodyViewModel().modelData; };
    const bool ready =
        QTest::qWaitFor([&rows] { return rows().size() == 6 && !rows().first()->data.isEmpty(); }, replyMs);
    if (ready) {
        rows().at(0)->chosen = rows().at(0)->data.first();
        rows().at(0)->value = rows().at(0)->chosen->label;
        const QStringList typed{u"6222600012345678"_s, u"张伟"_s, u"广东省"_s, u"深圳市"_s, u"福田支行"_s};
        for (int row = 1; row < 6; ++row)
            rows().at(row)->value = typed.at(row - 1);
    }
    return {ready, [form] { return form ? form->submitBtn() : nullptr; }, nullptr};
}

// The mark of the second card, which is not the default.
OpenScreen tst_MoneySubmits::openDefaultCard() {
    const QPointer screen(m_host.push(new BankAccountController));
    kit::TableView *table = screen->tableView();
    const bool ready = QTest::qWaitFor(
                           [table] {
                               return table->numberOfRows(0) == 3 && table->refreshHeader() &&
                                      !table->refreshHeader()->isRefreshing();
                           },
                           replyMs) &&
                       m_host.waitForIdle();
    return {ready,
            [screen]() -> QAbstractButton * {
                auto *card = screen ? static_cast<BankAccountCell *>(screen->tableView()->cellForRow({0, 1}))
                                    : nullptr;
                return card ? card->defaultBtn() : nullptr;
            },
            nullptr};
}

void tst_MoneySubmits::amountSentIsTheAmountTyped_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("expected"); // null: nothing leaves
    const QString thirtyDigits(30, u'9');
    struct Entry {
        QString text;
        QString wholeHint;   // the withdrawal: whole yuan
        QString decimalHint; // the deposits
        bool decimalSent;    // a deposit sends it (100 is each deposit's minimum, 10 the coin's)
    };
    const QString notAnAmount = u"请输入正确的金额"_s;
    const QList<Entry> entries{
        {u"100.29"_s, u"请输入整数金额"_s, QString(), true},
        {u"0.1"_s, u"请输入整数金额"_s, QString(), false},
        {u"-5"_s, notAnAmount, notAnAmount, false},
        {u"1e3"_s, notAnAmount, notAnAmount, false},
        {u"１０００"_s, notAnAmount, notAnAmount, false},
        {u"1,000"_s, notAnAmount, notAnAmount, false},
        {thirtyDigits, u"金额超出范围"_s, u"金额超出范围"_s, false},
        {u"00100"_s, QString(), QString(), true},
    };
    const QList<std::pair<Screen, const char *>> forms{{Screen::Withdrawal, "withdrawal"},
                                                       {Screen::Online, "online"},
                                                       {Screen::ManualBank, "manual bank"},
                                                       {Screen::Coin, "coin"}};
    for (const auto &[screen, name] : forms) {
        const bool whole = screen == Screen::Withdrawal;
        for (const Entry &entry : entries) {
            const bool goes = whole ? entry.wholeHint.isEmpty() : entry.decimalSent;
            for (const bool pasted : {false, true}) {
                QTest::addRow("%s, %s %s", name, pasted ? "pasted" : "typed", qPrintable(entry.text.left(8)))
                    << screen << entry.text << pasted << (whole ? entry.wholeHint : entry.decimalHint)
                    << (goes ? entry.text : QString());
            }
        }
    }
}

// The field keeps the text as entered; the platform receives exactly that text, or nothing at all.
void tst_MoneySubmits::amountSentIsTheAmountTyped() {
    QFETCH(Screen, screen);
    QFETCH(QString, entry);
    QFETCH(bool, pasted);
    QFETCH(QString, hint);
    QFETCH(QString, expected);
    const OpenScreen form = open(screen);
    QVERIFY2(form.ready, "the form's loads did not answer");
    QVERIFY(form.amount);
    QAbstractButton *submit = form.submit();
    QVERIFY(!submit->isEnabled());
    pasted ? paste(form.amount, entry) : typeKeys(form.amount, entry);
    QCOMPARE(form.amount->text(), entry);
    QCOMPARE(form.amount->problem(), hint);
    QCOMPARE(form.amount->hintLabel()->text(), hint);
    if (expected.isNull()) {
        QVERIFY(!submit->isEnabled());
        // Neither a click nor a screen reader's press gets past the rule.
        QTest::mouseClick(submit, Qt::LeftButton);
        KitGestures::pressAndLand(submit);
        QVERIFY(!m_host.waitOverlayShown());
        QCOMPARE(sent(screen), 0);
        return;
    }
    QVERIFY(submit->isEnabled());
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(screen), 1, replyMs);
    const QJsonObject fields = m_host.demo.lastRequest(endpointOf(screen)).value(u"fields").toObject();
    QCOMPARE(fields.value(amountKeyOf(screen)).toString(), expected);
    QVERIFY(m_host.waitForIdle());
}

void tst_MoneySubmits::twoPressesSendOneRequest_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<Presses>("presses");
    const QList<std::pair<Screen, const char *>> submits{
        {Screen::Withdrawal, "取款"},           {Screen::Online, "确认提交"},
        {Screen::ManualBank, "已转账 (bank)"},  {Screen::Coin, "已转账 (coin)"},
        {Screen::Transfer, "全部转账回去"},     {Screen::AddCard, "提交 (add card)"},
        {Screen::DefaultCard, "设为默认银行卡"}};
    const QList<std::pair<Presses, const char *>> ways{{Presses::AccessibleFast, "screen reader, fast reply"},
                                                       {Presses::AccessibleSlow, "screen reader, slow reply"},
                                                       {Presses::DoubleClick, "double click"},
                                                       {Presses::SpaceTwice, "Space twice"}};
    for (const auto &[screen, name] : submits) {
        for (const auto &[presses, way] : ways)
            QTest::addRow("%s, %s", name, way) << screen << presses;
    }
}

// The second screen-reader press comes 250 ms after the first at the earliest: with a fast reply once the
// outcome has arrived, with a slow one while the request is still out. A button that has left with its form
// takes no second press.
void tst_MoneySubmits::twoPressesSendOneRequest() {
    QFETCH(Screen, screen);
    QFETCH(Presses, presses);
    const OpenScreen form = open(screen);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    if (form.amount)
        form.amount->setText(screen == Screen::Coin ? u"50"_s : u"500"_s);
    QVERIFY(form.submit());
    QVERIFY(form.submit()->isEnabled());
    if (presses == Presses::AccessibleSlow)
        QVERIFY(m_host.demo.setFault(endpointOf(screen), u"slow"_s, 1, slowReplyMs));
    const int depth = m_host.stackDepth();
    const auto pressAgain = [&form](const std::function<void(QAbstractButton *)> &how) {
        if (QAbstractButton *submit = form.submit())
            how(submit);
    };
    switch (presses) {
    case Presses::AccessibleFast:
    case Presses::AccessibleSlow: {
        QElapsedTimer gap;
        gap.start();
        KitGestures::pressAndLand(form.submit());
        QTRY_VERIFY_WITH_TIMEOUT(sent(screen) == 1, replyMs);
        if (presses == Presses::AccessibleFast)
            QVERIFY(m_host.waitForIdle());
        else
            QVERIFY2(m_host.waitOverlayShown(), "the slow reply was not out at the second press");
        QTest::qWait(int(std::max<qint64>(0, pressGapMs - gap.elapsed())));
        if (presses == Presses::AccessibleSlow)
            QVERIFY2(m_host.waitOverlayShown(), "the slow reply was not out at the second press");
        pressAgain([](QAbstractButton *submit) { KitGestures::pressAndLand(submit); });
        break;
    }
    case Presses::DoubleClick:
        // As the window system sends one: a click, then a press that is a double click, then its release.
        QTest::mouseClick(form.submit(), Qt::LeftButton);
        pressAgain([](QAbstractButton *submit) {
            QTest::mouseDClick(submit, Qt::LeftButton);
            QTest::mouseRelease(submit, Qt::LeftButton);
        });
        break;
    case Presses::SpaceTwice:
        form.submit()->setFocus();
        QTest::keyClick(form.submit(), Qt::Key_Space);
        pressAgain([](QAbstractButton *submit) { QTest::keyClick(submit, Qt::Key_Space); });
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(sent(screen) >= 1, replyMs);
    // Every request that left has ended once no wait overlay is up.
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(sent(screen), 1);
    if (screen == Screen::Online)
        QCOMPARE(m_browser.opened().size(), 1);
    if (screen == Screen::ManualBank || screen == Screen::Coin) {
        QTRY_COMPARE_WITH_TIMEOUT(m_host.stackDepth(), depth + 1, replyMs);
        QVERIFY(qobject_cast<ManualSubmitLastResultController *>(m_host.topScreen()));
    }
}

// Back on the form after the withdrawal went through (a card opened before the pop): a fresh form.
void tst_MoneySubmits::withdrawalFormIsReadyAgainAfterASuccess() {
    const OpenScreen form = open(Screen::Withdrawal);
    QVERIFY2(form.ready, "the form's loads did not answer");
    auto *screen = qobject_cast<WithdrawalController *>(m_host.topScreen());
    QVERIFY(screen);
    typeKeys(form.amount, u"500"_s);
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"取款申请成功"_s), replyMs);
    QVERIFY(!form.submit()->isEnabled());
    auto *other = m_host.push(new kit::ViewController);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isPopPending(), replyMs);
    QCOMPARE(m_host.topScreen(), other);
    m_host.navigation()->popViewControllerAnimated(false);
    QTRY_COMPARE(m_host.topScreen(), screen);
    QCOMPARE(form.amount->text(), QString());
    QVERIFY(!form.submit()->isEnabled());
    typeKeys(form.amount, u"200"_s);
    QVERIFY(form.submit()->isEnabled());
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(Screen::Withdrawal), 2, replyMs);
    QCOMPARE(
        m_host.demo.lastRequest(u"manualWithdraw"_s).value(u"fields").toObject().value(u"amount").toString(),
        u"200"_s);
    QVERIFY(m_host.waitForIdle());
}

QTEST_MAIN(tst_MoneySubmits)
#include "tst_MoneySubmits.moc"
