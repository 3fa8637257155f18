// The online deposit form against the demo platform: limits and promotions, the submit rule, what the
// platform receives, never twice, the payment address handed to the browser and the alert on the return.
#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "app/view/EndKeyboardView.h"
#include "app/view/TipsAlertController.h"
#include "app/view/form/AmountField.h"
#include "app/view/form/PickerWheel.h"
#include "funds/view/AutoConfirmController.h"
#include "funds/view/DepositConfirmDiscountsDetailController.h"
#include "funds/view/DepositConfirmDiscountsSelectContainer.h"
#include "funds/view/DepositConfirmMoneyContainer.h"
#include "funds/view/TransferController.h"
#include "platform/core/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/web/ExternalBrowser.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
constexpr int replyMs = 20000;

using KitGestures::press;

// A trip to the browser and back.
void returnToTheApp() {
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationInactive);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
}
} // namespace

class tst_AutoConfirmController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init();
    void cleanup();

    void formShowsTheChannelsLimitsAndItsPromotions();
    void failedFormShowsNoLimits();
    void channelWithoutLimitsTakesAnyAmount_data();
    void channelWithoutLimitsTakesAnyAmount();
    void submitFollowsTheMinimum_data();
    void submitFollowsTheMinimum();
    void typedAmountsAreReadStrictly_data();
    void typedAmountsAreReadStrictly();
    void platformReceivesTheFormsFields();
    void platformReceivesTheChosenPromotion();
    void promotionWheelOpenedEarlyTakesThePromotionShown();
    void doubleClickSendsOneRequest();
    void submitIsUsableAgainAfterEveryOutcome_data();
    void submitIsUsableAgainAfterEveryOutcome();
    void paymentAddressReachesTheBrowserUnchanged_data();
    void paymentAddressReachesTheBrowserUnchanged();
    void onlyWebAddressesOpen_data();
    void onlyWebAddressesOpen();
    void twoReturnsOneAlert();
    void alertLeadsToTheWallets();
    void detailsShowTheChosenPromotion();
    void everyControlWorksThroughAccessibility();

private:
    AutoConfirmController *openForm(const QString &bankTypeId = u"201"_s);
    AmountField *amountField(AutoConfirmController *form) { return form->moneyContainer()->inputTextField(); }
    void submit(AutoConfirmController *form);
    QJsonObject lastSubmit() {
        return m_host.demo.lastRequest(u"thirdPartyDepositRequest"_s).value(u"fields").toObject();
    }

    ScreenHost m_host;
    kit::RecordingExternalBrowser m_browser;
};

void tst_AutoConfirmController::init() {
    QVERIFY(m_host.reset());
    m_browser.clear();
    kit::ExternalBrowser::install(&m_browser);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
}

void tst_AutoConfirmController::cleanup() {
    kit::ExternalBrowser::install(nullptr);
    kit::HttpClient::shared().setTimeoutMs(30000);
}

AutoConfirmController *tst_AutoConfirmController::openForm(const QString &bankTypeId) {
    m_host.logIn();
    auto *form = new AutoConfirmController();
    form->setBankTypeId(bankTypeId);
    m_host.show(form);
    // A failed wait is recorded; the caller's own checks then fail on what is missing.
    [this] {
        QTRY_VERIFY_WITH_TIMEOUT(!m_host.demo.requestsTo(u"thirdPartyDepositForm"_s).isEmpty() &&
                                     !m_host.demo.requestsTo(u"listPromos2"_s).isEmpty(),
                                 replyMs);
    }();
    return form;
}

void tst_AutoConfirmController::submit(AutoConfirmController *form) {
    QVERIFY(form->submitBtn()->isEnabled());
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
}

void tst_AutoConfirmController::formShowsTheChannelsLimitsAndItsPromotions() {
    AutoConfirmController *form = openForm();
    QCOMPARE(form->title(), u"存款"_s);
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    QTRY_COMPARE_WITH_TIMEOUT(form->discountsSelectContainer()->pickerView()->titles().size(), 5, replyMs);
    QCOMPARE(form->discountsSelectContainer()->pickerView()->titles().first(), u"新会员首存100%"_s);
    const QJsonObject formFields =
        m_host.demo.lastRequest(u"thirdPartyDepositForm"_s).value(u"fields").toObject();
    QCOMPARE(formFields.value(u"bankTypeId").toString(), u"201"_s);
    QCOMPARE(formFields.value(u"is_mobile").toString(), u"1"_s);
    const QJsonObject promoFields = m_host.demo.lastRequest(u"listPromos2"_s).value(u"fields").toObject();
    QCOMPARE(promoFields.value(u"is_deposit").toString(), u"1"_s);
    QVERIFY(!form->submitBtn()->isEnabled());
}

// Limits the platform never sent are neither shown nor judged: the platform decides.
void tst_AutoConfirmController::failedFormShowsNoLimits() {
    QVERIFY(m_host.demo.setFailure(u"thirdPartyDepositForm"_s, 104, u"支付通道不存在或已关闭"_s));
    AutoConfirmController *form = openForm();
    amountField(form)->setText(u"1"_s);
    QTRY_VERIFY_WITH_TIMEOUT(form->submitBtn()->isEnabled(), replyMs);
    QCOMPARE(amountField(form)->placeholderText(), QString());
    QCOMPARE(amountField(form)->problem(), QString());
}

void tst_AutoConfirmController::channelWithoutLimitsTakesAnyAmount_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("500") << u"500"_s;
    QTest::newRow("above every seeded maximum") << u"123456.78"_s;
}

// A channel whose list entry and form name no limits: the field says so, and the amount reaches the platform.
void tst_AutoConfirmController::channelWithoutLimitsTakesAnyAmount() {
    QFETCH(QString, typed);
    QVERIFY(m_host.demo.omitDepositLimits());
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"不限"_s, replyMs);
    QTest::mouseClick(amountField(form), Qt::LeftButton);
    QTest::keyClicks(amountField(form), typed);
    QCOMPARE(amountField(form)->problem(), QString());
    QCOMPARE(amountField(form)->hintLabel()->text(), QString());
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"thirdPartyDepositRequest"_s).size(), 1, replyMs);
    QCOMPARE(lastSubmit().value(u"deposit_amount").toString(), typed);
    // The platform made the order: its payment page opens.
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened().size(), 1, replyMs);
}

void tst_AutoConfirmController::submitFollowsTheMinimum_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("below") << u"99.99"_s << false;
    QTest::newRow("at the minimum") << u"100"_s << true;
    QTest::newRow("above the maximum") << u"100000"_s << false;
    QTest::newRow("cleared") << QString() << false;
}

void tst_AutoConfirmController::submitFollowsTheMinimum() {
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    QTest::keyClicks(amountField(form), u"5"_s);
    QVERIFY(!form->submitBtn()->isEnabled());
    amountField(form)->clear();
    QTest::keyClicks(amountField(form), typed);
    QCOMPARE(form->submitBtn()->isEnabled(), enabled);
    // A quick amount of 200 is enough, whatever was typed; typed junk stays, says why and turns it off.
    QTest::mouseClick(form->moneyContainer()->buttons().first(), Qt::LeftButton);
    QCOMPARE(amountField(form)->text(), u"200"_s);
    QVERIFY(form->submitBtn()->isEnabled());
    QTest::keyClicks(amountField(form), u"x-"_s);
    QCOMPARE(amountField(form)->text(), u"200x-"_s);
    QCOMPARE(amountField(form)->problem(), u"请输入正确的金额"_s);
    QVERIFY(!form->submitBtn()->isEnabled());
}

void tst_AutoConfirmController::typedAmountsAreReadStrictly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    // Each refused text would pass the minimum of 100 if it were read leniently.
    QTest::newRow("exponent") << u"1e3"_s << false;
    QTest::newRow("hexadecimal") << u"0x64"_s << false;
    QTest::newRow("infinity") << u"inf"_s << false;
    QTest::newRow("blanks around") << u" 100 "_s << true;
    QTest::newRow("blank inside") << u"1 00"_s << false;
    QTest::newRow("unit") << u"100元"_s << false;
    QTest::newRow("third decimal") << u"100.005"_s << false;
    QTest::newRow("sign") << u"+500"_s << false;
    QTest::newRow("negative") << u"-5"_s << false;
    QTest::newRow("whole") << u"100"_s << true;
    QTest::newRow("cents") << u"100.01"_s << true;
    QTest::newRow("trailing point") << u"150."_s << true;
}

// Set by the program, the text is read strictly all the same.
void tst_AutoConfirmController::typedAmountsAreReadStrictly() {
    QFETCH(QString, text);
    QFETCH(bool, taken);
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    amountField(form)->setText(text);
    QCOMPARE(form->submitBtn()->isEnabled(), taken);
}

void tst_AutoConfirmController::platformReceivesTheFormsFields() {
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    // The request echoes the form the platform sent, not what the screen was opened with.
    form->setBankTypeId(u"999"_s);
    amountField(form)->setText(u"300.50"_s);
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"thirdPartyDepositRequest"_s).size(), 1, replyMs);
    const QJsonObject sent = lastSubmit();
    QCOMPARE(sent.value(u"bankTypeId").toString(), u"201"_s);
    QCOMPARE(sent.value(u"deposit_from").toString(), u"alipay_qr"_s);
    QCOMPARE(sent.value(u"minDeposit").toString(), u"100"_s);
    QCOMPARE(sent.value(u"maxDeposit").toString(), u"5000"_s);
    QCOMPARE(sent.value(u"deposit_amount").toString(), u"300.50"_s);
    QCOMPARE(sent.value(u"is_mobile").toString(), u"1"_s);
    QVERIFY(sent.contains(u"promo_cms_id"));
    QCOMPARE(sent.value(u"promo_cms_id").toString(), QString());
}

void tst_AutoConfirmController::platformReceivesTheChosenPromotion() {
    AutoConfirmController *form = openForm();
    DepositConfirmDiscountsSelectContainer *promotions = form->discountsSelectContainer();
    QTRY_COMPARE_WITH_TIMEOUT(promotions->pickerView()->titles().size(), 5, replyMs);
    QTest::mouseClick(promotions, Qt::LeftButton);
    promotions->pickerView()->list()->setCurrentRow(1);
    QTest::mouseClick(promotions->endKeyboardView()->doneButton(), Qt::LeftButton);
    QCOMPARE(promotions->promoCmsId(), u"8003"_s);
    QTest::mouseClick(form->moneyContainer()->buttons().at(1), Qt::LeftButton);
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"thirdPartyDepositRequest"_s).size(), 1, replyMs);
    QCOMPARE(lastSubmit().value(u"promo_cms_id").toString(), u"8003"_s);
    QCOMPARE(lastSubmit().value(u"deposit_amount").toString(), u"500"_s);
}

// Opened before the promotions came (1.5 s), the wheel says it waits and "完成" takes nothing; the promotions
// reach the open wheel, and "完成" at once takes the one shown.
void tst_AutoConfirmController::promotionWheelOpenedEarlyTakesThePromotionShown() {
    QVERIFY(m_host.demo.setFault(u"listPromos2"_s, u"slow"_s, 1, 1500));
    AutoConfirmController *form = openForm();
    DepositConfirmDiscountsSelectContainer *promotions = form->discountsSelectContainer();
    PickerWheel *wheel = promotions->pickerView();
    QVERIFY(wheel->titles().isEmpty());
    QTest::mouseClick(promotions, Qt::LeftButton);
    QVERIFY(promotions->isInputPanelOpen());
    QVERIFY(wheel->waitLabel()->isVisible());
    QCOMPARE(wheel->waitLabel()->text(), u"正在获取优惠列表，请稍候"_s);
    QTest::mouseClick(promotions->endKeyboardView()->doneButton(), Qt::LeftButton);
    QVERIFY(m_host.overlayTexts().contains(u"正在获取优惠列表，请稍候"_s));
    QVERIFY(promotions->isInputPanelOpen());
    QCOMPARE(promotions->promoCmsId(), QString());

    QTRY_COMPARE_WITH_TIMEOUT(wheel->titles().size(), 5, replyMs);
    QVERIFY(promotions->isInputPanelOpen());
    QVERIFY(!wheel->waitLabel()->isVisible());
    QCOMPARE(wheel->titles().value(wheel->selectedIndex()), u"新会员首存100%"_s);
    QTest::mouseClick(promotions->endKeyboardView()->doneButton(), Qt::LeftButton);
    QVERIFY(!promotions->isInputPanelOpen());
    QCOMPARE(promotions->leftLbl()->text(), u"新会员首存100%"_s);
    QTest::mouseClick(form->moneyContainer()->buttons().at(1), Qt::LeftButton);
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"thirdPartyDepositRequest"_s).size(), 1, replyMs);
    QCOMPARE(lastSubmit().value(u"promo_cms_id").toString(), u"8001"_s);
}

void tst_AutoConfirmController::doubleClickSendsOneRequest() {
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    amountField(form)->setText(u"300"_s);
    QVERIFY(m_host.demo.setFault(u"thirdPartyDepositRequest"_s, u"slow"_s, 1, 800));
    QTest::mouseDClick(form->submitBtn(), Qt::LeftButton);
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    press(form->submitBtn());
    QVERIFY(!form->submitBtn()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened().size(), 1, replyMs);
    QCOMPARE(m_host.demo.requestsTo(u"thirdPartyDepositRequest"_s).size(), 1);
    // The order is made: off, saying why, until the member changes the amount or the promotion, whether or
    // not the window lost its activation to the payment page.
    QVERIFY(!form->submitBtn()->isEnabled());
    QCOMPARE(form->submitBtn()->accessibleDescription(), u"已提交成功，修改金额或优惠后可再次提交"_s);
    amountField(form)->setText(u"400"_s);
    QVERIFY(form->submitBtn()->isEnabled());
    returnToTheApp();
    auto *alert = qobject_cast<TipsAlertController *>(form->presentedViewController());
    QVERIFY(alert);
    QTest::mouseClick(alert->lastBtn(), Qt::LeftButton);
    QTRY_VERIFY(!form->presentedViewController());
    QVERIFY(form->submitBtn()->isEnabled());
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened().size(), 2, replyMs);
    QCOMPARE(lastSubmit().value(u"deposit_amount").toString(), u"400"_s);
    // Choosing a promotion is a new order too.
    QVERIFY(!form->submitBtn()->isEnabled());
    DepositConfirmDiscountsSelectContainer *promotions = form->discountsSelectContainer();
    QTRY_COMPARE_WITH_TIMEOUT(promotions->pickerView()->titles().size(), 5, replyMs);
    QTest::mouseClick(promotions, Qt::LeftButton);
    promotions->pickerView()->list()->setCurrentRow(1);
    QTest::mouseClick(promotions->endKeyboardView()->doneButton(), Qt::LeftButton);
    QVERIFY(form->submitBtn()->isEnabled());
}

void tst_AutoConfirmController::submitIsUsableAgainAfterEveryOutcome_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("mayExist");
    QTest::newRow("refused") << u"failure"_s << u"存款金额须在100至5000之间"_s << false;
    QTest::newRow("code 160") << u"code160"_s << QString() << false;
    // The order may have been opened: the member is told to look, and a new order needs a changed form.
    QTest::newRow("time-out") << u"hang"_s << u"网络异常，请稍后查看结果"_s << true;
    QTest::newRow("dropped reply") << u"drop"_s << u"网络异常，请稍后查看结果"_s << true;
}

void tst_AutoConfirmController::submitIsUsableAgainAfterEveryOutcome() {
    QFETCH(QString, fault);
    QFETCH(QString, toast);
    QFETCH(bool, mayExist);
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    amountField(form)->setText(u"300"_s);
    if (fault == u"failure")
        QVERIFY(m_host.demo.setFailure(u"thirdPartyDepositRequest"_s, 103, toast, 1));
    else
        QVERIFY(m_host.demo.setFault(u"thirdPartyDepositRequest"_s, fault, 1));
    kit::HttpClient::shared().setTimeoutMs(1000);
    submit(form);
    QVERIFY(!form->submitBtn()->isEnabled());
    QVERIFY(m_host.waitForIdle());
    if (!toast.isEmpty())
        QTRY_VERIFY(m_host.overlayTexts().contains(toast));
    QCOMPARE(form->submitBtn()->isEnabled(), !mayExist);
    if (mayExist)
        amountField(form)->setText(u"301"_s);
    QVERIFY(m_browser.opened().isEmpty());
    returnToTheApp();
    QVERIFY(!form->presentedViewController());
    // Pressed again, it goes through.
    kit::HttpClient::shared().setTimeoutMs(30000);
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened().size(), 1, replyMs);
}

void tst_AutoConfirmController::paymentAddressReachesTheBrowserUnchanged_data() {
    QTest::addColumn<QString>("served");
    QTest::addColumn<QByteArray>("opened");
    QTest::newRow("escapes kept") << u"https://pay.example.com/gw?sign=v1%2Babc%3D&n=1#top"_s
                                  << QByteArray("https://pay.example.com/gw?sign=v1%2Babc%3D&n=1#top");
    QTest::newRow("spaces and Chinese escaped once")
        << u"https://pay.example.com/收银台?memo=a b"_s
        << QByteArray("https://pay.example.com/%E6%94%B6%E9%93%B6%E5%8F%B0?memo=a%20b");
    QTest::newRow("plain http") << u"http://127.0.0.1:9/pay"_s << QByteArray("http://127.0.0.1:9/pay");
}

void tst_AutoConfirmController::paymentAddressReachesTheBrowserUnchanged() {
    QFETCH(QString, served);
    QFETCH(QByteArray, opened);
    QVERIFY(m_host.demo.servePaymentUrl(served));
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    amountField(form)->setText(u"300"_s);
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened().size(), 1, replyMs);
    QCOMPARE(m_browser.opened().first().toEncoded(), opened);
    QVERIFY(form->isGetURLSuccess());
}

void tst_AutoConfirmController::onlyWebAddressesOpen_data() {
    QTest::addColumn<QString>("served");
    QTest::newRow("script") << u"javascript:alert(document.cookie)"_s;
    QTest::newRow("local file") << u"file:///etc/passwd"_s;
    QTest::newRow("custom scheme") << u"tavrixpay://order/1"_s;
    QTest::newRow("no host") << u"https:///gateway"_s;
    QTest::newRow("relative") << u"/pay/gateway/D1"_s;
    QTest::newRow("empty") << u""_s;
    QTest::newRow("user and password") << u"https://member:secret@pay.example.com/gw"_s;
    QTest::newRow("user that looks like a host") << u"https://pay.example.com@127.0.0.1:9/gw"_s;
    // The platform's own page, which the browser cannot open.
    QTest::newRow("browser does not open") << QString();
}

void tst_AutoConfirmController::onlyWebAddressesOpen() {
    QFETCH(QString, served);
    kit::RefusingExternalBrowser refusing;
    if (served.isNull())
        kit::ExternalBrowser::install(&refusing);
    else
        QVERIFY(m_host.demo.servePaymentUrl(served));
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    amountField(form)->setText(u"300"_s);
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"thirdPartyDepositRequest"_s).size(), 1, replyMs);
    QVERIFY(m_host.waitForIdle());
    // The order was created: the member hears once that its page cannot open.
    QTRY_VERIFY(m_host.overlayTexts().contains(u"支付页面无法打开，请联系客服"_s));
    QCOMPARE(m_host.overlayTexts().count(u"支付页面无法打开，请联系客服"_s), 1);
    QVERIFY(m_browser.opened().isEmpty());
    QCOMPARE(refusing.opened().size(), served.isNull() ? 1 : 0);
    QVERIFY(!form->isGetURLSuccess());
    returnToTheApp();
    QVERIFY(!form->presentedViewController());
    // The order was made: a new one only once the member changes the amount.
    QVERIFY(!form->submitBtn()->isEnabled());
    amountField(form)->setText(u"301"_s);
    QVERIFY(form->submitBtn()->isEnabled());
}

void tst_AutoConfirmController::twoReturnsOneAlert() {
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    amountField(form)->setText(u"300"_s);
    // No payment page yet: a return asks nothing.
    returnToTheApp();
    QVERIFY(!form->presentedViewController());
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened().size(), 1, replyMs);
    QVERIFY(m_browser.opened().first().toString().startsWith(m_host.demo.baseUrl() + u"/pay/gateway/"_s));
    returnToTheApp();
    auto *alert = qobject_cast<TipsAlertController *>(form->presentedViewController());
    QVERIFY(alert);
    QCOMPARE(alert->titleLbl()->text(), u"提交成功"_s);
    QCOMPARE(alert->messageLbl()->text(), u"请在第三方页面进行操作，谢谢\n请根据当前情况点击下面按钮"_s);
    QCOMPARE(alert->firstBtn()->text(), u"  已成功充值"_s);
    QCOMPARE(alert->lastBtn()->text(), u"  取消充值"_s);
    QTest::mouseClick(alert->lastBtn(), Qt::LeftButton);
    QTRY_VERIFY(!form->presentedViewController());
    returnToTheApp();
    QVERIFY(!form->presentedViewController());
    QCOMPARE(m_host.stackDepth(), 1);
}

void tst_AutoConfirmController::alertLeadsToTheWallets() {
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    amountField(form)->setText(u"300"_s);
    submit(form);
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened().size(), 1, replyMs);
    returnToTheApp();
    auto *alert = qobject_cast<TipsAlertController *>(form->presentedViewController());
    QVERIFY(alert);
    QTest::mouseClick(alert->firstBtn(), Qt::LeftButton);
    QTRY_COMPARE(m_host.stackDepth(), 2);
    auto *wallets = qobject_cast<TransferController *>(m_host.topScreen());
    QVERIFY(wallets);
    QCOMPARE(wallets->title(), QString());
}

void tst_AutoConfirmController::detailsShowTheChosenPromotion() {
    AutoConfirmController *form = openForm();
    DepositConfirmDiscountsSelectContainer *promotions = form->discountsSelectContainer();
    QTRY_COMPARE_WITH_TIMEOUT(promotions->pickerView()->titles().size(), 5, replyMs);
    QTest::mouseClick(promotions, Qt::LeftButton);
    QTest::mouseClick(promotions->endKeyboardView()->doneButton(), Qt::LeftButton);
    QTest::mouseClick(promotions, Qt::LeftButton);
    promotions->pickerView()->list()->setCurrentRow(4);
    QTest::mouseClick(promotions->endKeyboardView()->cancelButton(), Qt::LeftButton);
    QTest::mouseClick(promotions->leftBtn(), Qt::LeftButton);
    QTRY_COMPARE(m_host.stackDepth(), 2);
    auto *details = qobject_cast<DepositConfirmDiscountsDetailController *>(m_host.topScreen());
    QVERIFY(details);
    QCOMPARE(details->title(), u"新会员首存100%"_s);
    QVERIFY(details->htmlString.contains(u"首存金额"_s));
}

void tst_AutoConfirmController::everyControlWorksThroughAccessibility() {
    AutoConfirmController *form = openForm();
    QTRY_COMPARE_WITH_TIMEOUT(amountField(form)->placeholderText(), u"¥100.00 - ¥5000.00"_s, replyMs);
    QTRY_COMPARE_WITH_TIMEOUT(form->discountsSelectContainer()->pickerView()->titles().size(), 5, replyMs);
    QList<QWidget *> controls{amountField(form), form->discountsSelectContainer(),
                              form->discountsSelectContainer()->rightBtn(), form->submitBtn()};
    for (QAbstractButton *quick : form->moneyContainer()->buttons())
        controls << quick;
    for (QWidget *control : controls)
        QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName()));
    press(form->moneyContainer()->buttons().at(2));
    QTRY_COMPARE(amountField(form)->text(), u"1000"_s);
    QVERIFY(form->submitBtn()->isEnabled());
    press(form->submitBtn());
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened().size(), 1, replyMs);
}

QTEST_MAIN(tst_AutoConfirmController)
#include "tst_AutoConfirmController.moc"
