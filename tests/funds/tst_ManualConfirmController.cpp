// The manual deposit form against the demo platform (and, for limits the platform has no channel for, a
// scripted one): the account and mode, the enabling rules, what a submit sends, the opening check and the QR
// picture's sheet.
#include "support/KitGestures.h"
#include "support/ReplyCounter.h"
#include "support/ScriptedApiServer.h"
#include "support/TestEnvironment.h"
#include "support/screen/ScreenHost.h"

#include "app/view/LeftTitleTextField.h"
#include "app/view/SubmitGuard.h"
#include "app/view/form/AmountField.h"
#include "app/view/form/FormColumn.h"
#include "funds/view/DepositConfirmDiscountsDetailController.h"
#include "funds/view/DepositConfirmDiscountsSelectContainer.h"
#include "funds/view/DepositConfirmMoneyContainer.h"
#include "funds/view/ManualConfirmBankInfoContainer.h"
#include "funds/view/ManualConfirmBankInfoView.h"
#include "funds/view/ManualConfirmController.h"
#include "funds/view/ManualConfirmQrCodeView.h"
#include "funds/view/ManualConfirmVirtualCoinView.h"
#include "funds/view/ManualSubmitLastResultController.h"
#include "platform/core/ImageLoader.h"
#include "platform/core/PhotoAlbum.h"
#include "platform/ui/AlertController.h"
#include "platform/web/Pasteboard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Drives ManualConfirmController, the manual deposit form, end to end. openForm() pushes the form
// for a channel's bankTypeId against the demo platform, and openScripted() instead points the app
// at ScriptedApiServer so a channel with chosen limits can be shown. Each test waits for the
// form's data with waitForForm(), types or taps an amount, and checks the submit button, the
// fields manualDepositRequest carries, the result page that follows, the QR picture's sheet and
// the album. init() logs a member in, empties the shared image cache and reinstalls the real
// album, and cleanup() points the app back at the demo platform. replyMs bounds each wait for a
// reply.
constexpr int replyMs = 20000;

// An album the test answers for: refused by its owner, or granted with a save that fails.
class FakeAlbum : public kit::PhotoAlbum {
public:
    // status is what both authorizationStatus() and the answer to requestAuthorization report;
    // saveError is passed to the completion of every save and is empty unless given.
    explicit FakeAlbum(AuthorizationStatus status, QString saveError = {})
        : m_status(status), m_saveError(std::move(saveError)) {}
    AuthorizationStatus authorizationStatus() const override { return m_status; }
    void requestAuthorization(std::function<void(AuthorizationStatus)> answer) override {
        ++asked;
        // The answer is posted to the event loop rather than called here, so the caller's code
        // after requestAuthorization runs before the answer arrives.
        QTimer::singleShot(0, qApp, [answer = std::move(answer), status = m_status] { answer(status); });
    }
    void saveImage(const QImage &, SaveCompletion completion) override {
        // Counts the save and writes nothing; the completion receives m_saveError on the next turn
        // of the event loop.
        ++saves;
        QTimer::singleShot(0, qApp,
                           [completion = std::move(completion), error = m_saveError] { completion(error); });
    }
    // These counters let a test check whether the form asked for permission and how many saves it
    // tried.
    int asked = 0;
    int saves = 0;

private:
    AuthorizationStatus m_status;
    QString m_saveError;
};

using KitGestures::press;

// Wraps a result in the envelope {success: true, code: 0, message: "", result} as compact JSON;
// openScripted serves it as the reply to every request.
QByteArray envelope(const QJsonObject &result) {
    return QJsonDocument(
               QJsonObject{
                   {u"success"_s, true}, {u"code"_s, 0}, {u"message"_s, QString()}, {u"result"_s, result}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

class tst_ManualConfirmController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void applyFormShowsTheAccountAndItsMode_data();
    void applyFormShowsTheAccountAndItsMode();
    void bankAmountEnablesFromTheMinimum_data();
    void bankAmountEnablesFromTheMinimum();
    void quickAmountBelowTheMinimumLeavesTheButtonOff();
    void coinAmountEnablesWithinBothLimits_data();
    void coinAmountEnablesWithinBothLimits();
    void coinFieldShowsTheRangeAndKeepsTheKeyboard();
    void buttonActsRightAfterTypingACoinAmount();
    void channelWithoutLimitsTakesAnyAmount_data();
    void channelWithoutLimitsTakesAnyAmount();
    void submitSendsTheFormsReferenceOnceAndOpensOneResultPage_data();
    void submitSendsTheFormsReferenceOnceAndOpensOneResultPage();
    void depositIsFollowedUntilThePlatformDecides_data();
    void depositIsFollowedUntilThePlatformDecides();
    void buttonIsUsableAgainAfterAFailedSubmit_data();
    void buttonIsUsableAgainAfterAFailedSubmit();
    void openingCheckFollowsTheLastDeposit_data();
    void openingCheckFollowsTheLastDeposit();
    void qrSheetCopiesTheAddressAndSavesADecodablePicture();
    void refusedAlbumLeadsToTheSettings();
    void failedSaveToastsTheAlbumsText();
    void failedFormRequestLeavesTheEmptyBankForm();
    void chosenPromotionShowsItsDetails();
    void secondOpeningLoadsNoPicture();
    void everyControlWorksThroughAccessibility();
    void everyControlHasANameAndAPressAction_data();
    void everyControlHasANameAndAPressAction();

private:
    ManualConfirmController *openForm(const QString &bankTypeId);
    ManualConfirmController *openScripted(const QJsonObject &account);
    void waitForForm(ManualConfirmController *form);
    void typeAmount(QLineEdit *field, const QString &text);
    // The alert a screen has presented, or null when it presents nothing or something that is not
    // an AlertController.
    kit::AlertController *presented(kit::ViewController *screen) const {
        return qobject_cast<kit::AlertController *>(screen->presentedViewController());
    }

    ScreenHost m_host;
    kit::MemoryPasteboard m_pasteboard;
    std::unique_ptr<QTemporaryDir> m_cacheDir;
    // The folder the real album writes into for the whole run; the QR sheet test reads the saved
    // PNG back from it.
    QTemporaryDir m_albumDir;
    kit::DesktopPhotoAlbum m_album;
    // Answers every request with one fixed reply, and is only reached after openScripted switches
    // the app's base URL to it.
    ScriptedApiServer m_scripted;
    // The logged-in member's token, needed to make a deposit directly on the demo platform before
    // a form opens.
    QString m_token;
};

void tst_ManualConfirmController::initTestCase() {
    QVERIFY(m_host.start());
    QVERIFY(m_scripted.start());
    kit::Pasteboard::install(&m_pasteboard);
    m_album.setFolder(m_albumDir.path());
    // Installed here and again in every init(), because the album tests install a FakeAlbum of
    // their own.
    kit::PhotoAlbum::install(&m_album);
}

void tst_ManualConfirmController::init() {
    QVERIFY(m_host.reset());
    // Each test runs as a freshly logged-in member.
    m_token = m_host.logIn();
    kit::ImageLoader::shared().clearMemoryCache();
    m_cacheDir = std::make_unique<QTemporaryDir>();
    kit::ImageLoader::shared().setDiskCacheDirectory(m_cacheDir->path());
    // Puts the real album back in case a previous test stopped before restoring it.
    kit::PhotoAlbum::install(&m_album);
}

void tst_ManualConfirmController::cleanup() {
    // Runs after every test, failed or not, so a scripted test cannot leave later tests talking to
    // the scripted server.
    TestEnvironment::useBaseUrl(m_host.demo.baseUrl(), m_host.demo.apiKey());
}

ManualConfirmController *tst_ManualConfirmController::openForm(const QString &bankTypeId) {
    // A base screen goes first so the form has a screen under it to pop back to; the channel is
    // set before the form is pushed.
    m_host.show(new BaseViewController);
    auto *form = new ManualConfirmController;
    form->setBankTypeId(bankTypeId);
    return m_host.push(form);
}

// Every request of the form gets the same reply: the account, which the other three cannot use. Null when
// the form never showed it.
ManualConfirmController *tst_ManualConfirmController::openScripted(const QJsonObject &account) {
    m_scripted.setReply(envelope(account));
    TestEnvironment::useBaseUrl(m_scripted.baseUrl());
    // The channel is read from the same object that is served, so the form counts as filled once
    // its bankTypeId matches.
    const QString bankTypeId = account.value(u"bankTypeId").toString();
    ManualConfirmController *form = openForm(bankTypeId);
    // qWaitFor returns false on timeout; the caller then gets null and its QVERIFY(form) fails.
    const bool applied = QTest::qWaitFor([&] { return form->formData().bankTypeId == bankTypeId; }, replyMs);
    return applied ? form : nullptr;
}

void tst_ManualConfirmController::waitForForm(ManualConfirmController *form) {
    // A non-empty secureId marks the form reply as applied; waitForIdle then lets the host settle
    // before the test goes on.
    QTRY_VERIFY_WITH_TIMEOUT(!form->formData().secureId.isEmpty(), replyMs);
    QVERIFY(m_host.waitForIdle());
}

// Clears and types through the keyboard instead of setText, so the field's edit handling and the
// button's enabling run as they do for a member: select all, backspace, then the new text.
void tst_ManualConfirmController::typeAmount(QLineEdit *field, const QString &text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void tst_ManualConfirmController::applyFormShowsTheAccountAndItsMode_data() {
    QTest::addColumn<QString>("bankTypeId");
    QTest::addColumn<int>("cardHeight");
    QTest::addColumn<bool>("coin");
    // Card heights follow the container's rule: 280, plus 60 with a branch, plus 180 with a
    // picture; coin channel 401 has a picture only, so 280+180=460.
    QTest::newRow("branch and picture") << u"301"_s << 520 << false;
    QTest::newRow("neither") << u"303"_s << 280 << false;
    QTest::newRow("branch only") << u"304"_s << 340 << false;
    QTest::newRow("coin with picture") << u"401"_s << 460 << true;
}

void tst_ManualConfirmController::applyFormShowsTheAccountAndItsMode() {
    QFETCH(QString, bankTypeId);
    QFETCH(int, cardHeight);
    QFETCH(bool, coin);
    ManualConfirmController *form = openForm(bankTypeId);
    QCOMPARE(form->title(), u"存款"_s);
    // Before the reply: a 280-high empty card, no amount entry, the button off.
    QCOMPARE(form->bankInfoContainer()->height(), 280);
    QVERIFY(!form->moneyContainer()->isVisible() && !form->virtualCoinView()->isVisible());
    QVERIFY(!form->submitBtn()->isEnabled());
    waitForForm(form);
    QCOMPARE(form->isCoinMode(), coin);
    // After the reply the card takes the height for this channel's rows.
    QCOMPARE(form->bankInfoContainer()->height(), cardHeight);
    QCOMPARE(form->bankInfoContainer()->noView()->item().value, form->formData().account_number);
    QCOMPARE(form->tipsLbl()->text(), u"个人转账"_s);
    QTRY_COMPARE_WITH_TIMEOUT(form->firstNameTextField()->text(), u"张伟"_s, replyMs);
    QCOMPARE(form->firstNameTextField()->leftText(), u"转账户名"_s);
    QCOMPARE(form->moneyContainer()->isVisible(), !coin);
    // Bank mode shows the 150-high amount block and collapses the 60-high coin field to 0; coin
    // mode does the reverse.
    QCOMPARE(form->moneyContainer()->height(), coin ? 0 : 150);
    QCOMPARE(form->virtualCoinView()->isVisible(), coin);
    QCOMPARE(form->virtualCoinView()->height(), coin ? 60 : 0);
    const QWidget *shown = coin ? static_cast<QWidget *>(form->virtualCoinView()) : form->moneyContainer();
    // The promotions picker sits 15 below whichever entry is shown, since bottom()+1 is that
    // entry's lower edge, and the button sits 30 below the picker.
    QCOMPARE(form->discountsSelectContainer()->y(), shown->geometry().bottom() + 1 + 15);
    QCOMPARE(form->discountsSelectContainer()->height(), 64);
    QCOMPARE(form->submitBtn()->y(), form->discountsSelectContainer()->geometry().bottom() + 1 + 30);
    QCOMPARE(form->submitBtn()->text(), u"已转账，确认提交"_s);
    // However tall the card, the button can be scrolled to.
    form->form()->showInView(form->submitBtn());
    // A fully visible button has a visible region as tall as the button.
    QVERIFY(form->submitBtn()->visibleRegion().boundingRect().height() == form->submitBtn()->height());
}

void tst_ManualConfirmController::bankAmountEnablesFromTheMinimum_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    // Demo channel 303 takes 100 to 50000: both ends enable the button, and anything below, above
    // or not a number does not.
    QTest::newRow("the minimum") << u"100"_s << true;
    QTest::newRow("just under") << u"99.5"_s << false;
    QTest::newRow("letters") << u"abc"_s << false;
    QTest::newRow("the maximum") << u"50000"_s << true;
    QTest::newRow("above the maximum") << u"50000.01"_s << false;
}

void tst_ManualConfirmController::bankAmountEnablesFromTheMinimum() {
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    ManualConfirmController *form = openForm(u"303"_s);
    waitForForm(form);
    QCOMPARE(form->formData().minDeposit, 100);
    // Starting from a valid 500 shows that the typed value turns the button off, not that it was
    // never on.
    typeAmount(form->moneyContainer()->inputTextField(), u"500"_s);
    QVERIFY(form->submitBtn()->isEnabled());
    typeAmount(form->moneyContainer()->inputTextField(), typed);
    QCOMPARE(form->submitBtn()->isEnabled(), enabled);
}

void tst_ManualConfirmController::quickAmountBelowTheMinimumLeavesTheButtonOff() {
    // A scripted channel with a minimum of 2000: the quick amount 1000 fills the field but stays
    // under the minimum, while 3000 clears it.
    ManualConfirmController *form = openScripted({{u"bankTypeId"_s, u"911"_s},
                                                  {u"minDeposit"_s, 2000},
                                                  {u"maxDeposit"_s, 50000},
                                                  {u"secure_id"_s, u"M9"_s},
                                                  {u"title"_s, u"测试银行"_s}});
    QVERIFY(form);
    DepositConfirmMoneyContainer *money = form->moneyContainer();
    QAbstractButton *thousand = nullptr;
    QAbstractButton *threeThousand = nullptr;
    // The quick-amount buttons are found by accessible name, which is the amount itself.
    for (QAbstractButton *button : money->buttons()) {
        if (button->accessibleName() == u"1000")
            thousand = button;
        if (button->accessibleName() == u"3000")
            threeThousand = button;
    }
    QVERIFY(thousand && threeThousand);
    QTest::mouseClick(thousand, Qt::LeftButton);
    QCOMPARE(money->inputTextField()->text(), u"1000"_s);
    QVERIFY(!form->submitBtn()->isEnabled());
    QTest::mouseClick(threeThousand, Qt::LeftButton);
    QCOMPARE(money->inputTextField()->text(), u"3000"_s);
    QVERIFY(form->submitBtn()->isEnabled());
}

void tst_ManualConfirmController::coinAmountEnablesWithinBothLimits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    // Limits 10 and 500 come from the scripted reply; both ends are inside, and even a cent over
    // the top is out.
    QTest::newRow("under") << u"9"_s << false;
    QTest::newRow("the minimum") << u"10"_s << true;
    QTest::newRow("the maximum") << u"500"_s << true;
    QTest::newRow("over") << u"501"_s << false;
    QTest::newRow("a cent over") << u"500.01"_s << false;
}

void tst_ManualConfirmController::coinAmountEnablesWithinBothLimits() {
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    ManualConfirmController *form = openScripted({{u"bankTypeId"_s, u"912"_s},
                                                  {u"minDeposit"_s, 10},
                                                  {u"maxDeposit"_s, 500},
                                                  {u"exchange_rate"_s, u"7.12"_s},
                                                  {u"secure_id"_s, u"M9"_s}});
    QVERIFY(form);
    // This reply gives a coin-mode form, so the amount goes into the coin field.
    QVERIFY(form->isCoinMode());
    QVERIFY(m_host.waitForIdle());
    typeAmount(form->virtualCoinView()->titleTextField(), typed);
    QCOMPARE(form->submitBtn()->isEnabled(), enabled);
}

void tst_ManualConfirmController::coinFieldShowsTheRangeAndKeepsTheKeyboard() {
    ManualConfirmController *form = openScripted({{u"bankTypeId"_s, u"912"_s},
                                                  {u"minDeposit"_s, 10},
                                                  {u"maxDeposit"_s, 500},
                                                  {u"exchange_rate"_s, u"7.12"_s},
                                                  {u"secure_id"_s, u"M9"_s}});
    QVERIFY(form);
    AmountField *coin = form->virtualCoinView()->titleTextField();
    QTest::mouseClick(coin, Qt::LeftButton);
    // Focusing the coin field shows the range as a toast, built from the scripted limits.
    QTRY_VERIFY(m_host.overlayTexts().contains(u"金额必须在10和500之间"_s));
    // A note, not a wait: it holds nothing back.
    QVERIFY(!m_host.waitOverlayShown());
    QVERIFY(coin->hasFocus());
    QTest::keyClicks(coin, u"20"_s);
    QCOMPARE(coin->text(), u"20"_s);
    // The yuan field follows at the scripted rate: 20 × 7.12 = 142.40, shown with two decimals.
    QCOMPARE(form->virtualCoinView()->rmbTextField()->text(), u"142.40"_s);
    QVERIFY(form->submitBtn()->isEnabled());
    // Gone after three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!m_host.overlayTexts().contains(u"金额必须在10和500之间"_s), 6000);
}

// The range hint is up while the member types and goes on to the button: the tap acts all the same.
void tst_ManualConfirmController::buttonActsRightAfterTypingACoinAmount() {
    // Demo channel 401 takes 10 to 100000, as the toast text shows.
    ManualConfirmController *form = openForm(u"401"_s);
    waitForForm(form);
    AmountField *coin = form->virtualCoinView()->titleTextField();
    QTest::mouseClick(coin, Qt::LeftButton);
    QTRY_VERIFY(m_host.overlayTexts().contains(u"金额必须在10和100000之间"_s));
    QTest::keyClicks(coin, u"50"_s);
    QTRY_VERIFY(form->submitBtn()->isEnabled());
    // Half a second passes with the range hint still up, so the tap lands while it shows.
    QTest::qWait(500);
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"manualDepositRequest"_s).size(), 1, replyMs);
    // The amount is sent as the text that was typed.
    QCOMPARE(m_host.demo.lastRequest(u"manualDepositRequest"_s).value(u"fields").toObject().value(u"amount"),
             u"50"_s);
}

void tst_ManualConfirmController::channelWithoutLimitsTakesAnyAmount_data() {
    QTest::addColumn<QString>("bankTypeId");
    QTest::newRow("bank") << u"303"_s;
    QTest::newRow("coin") << u"401"_s;
}

// A channel whose form names no limits: nothing is said of a range, 500 is taken and reaches the platform.
void tst_ManualConfirmController::channelWithoutLimitsTakesAnyAmount() {
    QFETCH(QString, bankTypeId);
    // Has the demo platform leave the limits out of the form reply; the form then reads 0 as its
    // maximum, and the checks below show 0 means no limit.
    QVERIFY(m_host.demo.omitDepositLimits());
    ManualConfirmController *form = openForm(bankTypeId);
    waitForForm(form);
    QCOMPARE(form->formData().maxDeposit, 0);
    AmountField *field = form->isCoinMode() ? form->virtualCoinView()->titleTextField()
                                            : form->moneyContainer()->inputTextField();
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, u"500"_s);
    // No problem text, no hint under the field and no toast about the amount.
    QCOMPARE(field->problem(), QString());
    QCOMPARE(field->hintLabel()->text(), QString());
    QVERIFY(m_host.overlayTexts().filter(u"金额"_s).isEmpty());
    QVERIFY(form->submitBtn()->isEnabled());
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"manualDepositRequest"_s).size(), 1, replyMs);
    QCOMPARE(m_host.demo.lastRequest(u"manualDepositRequest"_s).value(u"fields").toObject().value(u"amount"),
             u"500"_s);
    // The platform took it: the deposit is followed on its page.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManualSubmitLastResultController *>(m_host.topScreen()), replyMs);
}

void tst_ManualConfirmController::submitSendsTheFormsReferenceOnceAndOpensOneResultPage_data() {
    QTest::addColumn<QString>("bankTypeId");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("promotion");
    QTest::newRow("bank with a promotion") << u"303"_s << u"500"_s << true;
    QTest::newRow("coin without") << u"401"_s << u"50"_s << false;
}

void tst_ManualConfirmController::submitSendsTheFormsReferenceOnceAndOpensOneResultPage() {
    QFETCH(QString, bankTypeId);
    QFETCH(QString, amount);
    QFETCH(bool, promotion);
    ManualConfirmController *form = openForm(bankTypeId);
    waitForForm(form);
    // Promotions come after the form data; the list must be filled before one can be chosen.
    QTRY_VERIFY_WITH_TIMEOUT(!form->discountsSelectContainer()->items().isEmpty(), replyMs);
    QString promoCmsId;
    if (promotion) {
        // chooseSelected takes the picker's current item, whose promoCmsId must then be sent.
        form->discountsSelectContainer()->chooseSelected();
        promoCmsId = form->discountsSelectContainer()->promoCmsId();
        QVERIFY(!promoCmsId.isEmpty());
    }
    QLineEdit *field = form->isCoinMode()
                           ? static_cast<QLineEdit *>(form->virtualCoinView()->titleTextField())
                           : form->moneyContainer()->inputTextField();
    typeAmount(field, amount);
    QVERIFY(form->submitBtn()->isEnabled());
    const int depth = m_host.stackDepth();
    const QString reference = form->formData().secureId;
    // Slows the submit reply, so the second click lands while the first request is still out.
    QVERIFY(m_host.demo.setFault(u"manualDepositRequest"_s, u"slow"_s, 1, 600));
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    // A double click must still give one request and one pushed page.
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.stackDepth(), depth + 1, replyMs);
    QVERIFY(qobject_cast<ManualSubmitLastResultController *>(m_host.topScreen()));
    // The result page opens without an item and is filled by its own polling.
    QVERIFY(!static_cast<ManualSubmitLastResultController *>(m_host.topScreen())->item());
    // A second request would have shown its wait overlay at the second click: none is out, and one page.
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(m_host.stackDepth(), depth + 1);
    const QJsonArray sent = m_host.demo.requestsTo(u"manualDepositRequest"_s);
    QCOMPARE(sent.size(), 1);
    const QJsonObject fields = sent.first().toObject().value(u"fields").toObject();
    QCOMPARE(fields.value(u"bankTypeId").toString(), bankTypeId);
    QCOMPARE(fields.value(u"secure_id").toString(), reference);
    // The reference is spent: the form holds a new one for the next deposit.
    QTRY_VERIFY_WITH_TIMEOUT(form->formData().secureId != reference && !form->formData().secureId.isEmpty(),
                             replyMs);
    QCOMPARE(fields.value(u"amount").toString(), amount);
    QCOMPARE(fields.value(u"is_mobile").toString(), u"1"_s);
    QCOMPARE(fields.value(u"promo_cms_id").toString(), promoCmsId);
    // promo_cms_id is sent even when no promotion was chosen, with an empty value.
    QVERIFY(fields.contains(u"promo_cms_id"));
    // The demo platform now records the member's last manual deposit as processing.
    QCOMPARE(m_host.demo.member().value(u"last_manual_deposit").toObject().value(u"status").toString(),
             u"processing"_s);
}

void tst_ManualConfirmController::depositIsFollowedUntilThePlatformDecides_data() {
    QTest::addColumn<QString>("bankTypeId");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("credit");
    // The demo rule from the row name declines a bank amount in whole yuan ending in 4; the coin
    // amount 20 at rate 7.12 credits 142.4 to the main wallet on approval.
    QTest::newRow("bank, whole yuan ending in 4: declined") << u"303"_s << u"1004"_s << u"declined"_s << 0.0;
    QTest::newRow("coin: approved at the rate") << u"401"_s << u"20"_s << u"success"_s << 142.4;
}

// A member's whole deposit: the form's submit, the result page filled by its first poll, and the platform's
// decision after its look, with the main wallet credited only on approval.
void tst_ManualConfirmController::depositIsFollowedUntilThePlatformDecides() {
    QFETCH(QString, bankTypeId);
    QFETCH(QString, amount);
    QFETCH(QString, status);
    QFETCH(double, credit);
    // Fast polling for this test; the scope guard restores the default even when a failed check
    // returns early.
    ManualSubmitLastResultController::setPollInterval(200);
    const auto restore = qScopeGuard([] {
        ManualSubmitLastResultController::setPollInterval(
            ManualSubmitLastResultController::defaultPollIntervalMs);
    });
    // The main wallet before the deposit, against which the credit is checked at the end.
    const double before = m_host.demo.member().value(u"mainwallet").toDouble();
    ManualConfirmController *form = openForm(bankTypeId);
    waitForForm(form);
    QLineEdit *field = form->isCoinMode()
                           ? static_cast<QLineEdit *>(form->virtualCoinView()->titleTextField())
                           : form->moneyContainer()->inputTextField();
    typeAmount(field, amount);
    QVERIFY(m_host.waitForIdle());
    const QString reference = form->formData().secureId;
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManualSubmitLastResultController *>(m_host.topScreen()), replyMs);
    auto *page = static_cast<ManualSubmitLastResultController *>(m_host.topScreen());
    // The platform keeps looking until the page has shown the wait, then decides after one more answer.
    QVERIFY(m_host.demo.holdManualDeposit());
    QTRY_COMPARE_WITH_TIMEOUT(page->descLbl()->text(), ManualSubmitLastResultController::processingText,
                              replyMs);
    // The page shows the channel's title and the reference behind the 存款流水号 prefix.
    QCOMPARE(page->bankLbl()->text(), form->formData().title);
    QCOMPARE(page->secureIdLbl()->text(), u"存款流水号"_s + reference);
    QVERIFY(m_host.demo.holdManualDeposit(1));
    QTRY_VERIFY_WITH_TIMEOUT(page->item() && page->item()->status == status, replyMs);
    // Either decision ends the wait and is said as such.
    const bool decided = status == u"declined" || status == u"success";
    QCOMPARE(page->descLbl()->text(), status == u"declined" ? ManualSubmitLastResultController::declinedText
                                      : status == u"success"
                                          ? ManualSubmitLastResultController::approvedText
                                          : ManualSubmitLastResultController::processingText);
    // Polling stops once a decision has arrived.
    QCOMPARE(page->isPolling(), !decided);
    // The credit is 0 for a decline, so a declined deposit leaves the wallet unchanged.
    QCOMPARE(m_host.demo.member().value(u"mainwallet").toDouble(), before + credit);
}

void tst_ManualConfirmController::buttonIsUsableAgainAfterAFailedSubmit_data() {
    QTest::addColumn<bool>("silent");
    // A 500 failure with a message shown as a toast, or a reply with code 160, after which no text
    // appears.
    QTest::newRow("refused with a text") << false;
    QTest::newRow("code 160") << true;
}

void tst_ManualConfirmController::buttonIsUsableAgainAfterAFailedSubmit() {
    QFETCH(bool, silent);
    ManualConfirmController *form = openForm(u"303"_s);
    waitForForm(form);
    typeAmount(form->moneyContainer()->inputTextField(), u"300"_s);
    if (silent)
        QVERIFY(m_host.demo.setFault(u"manualDepositRequest"_s, u"code160"_s, 1));
    else
        QVERIFY(m_host.demo.setFailure(u"manualDepositRequest"_s, 500, u"通道维护中"_s, 1));
    const int depth = m_host.stackDepth();
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"manualDepositRequest"_s).size(), 1, replyMs);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(m_host.overlayTexts().contains(u"通道维护中"_s), !silent);
    // No page is pushed and the typed amount stays, so the member can try again.
    QCOMPARE(m_host.stackDepth(), depth);
    QCOMPARE(form->moneyContainer()->inputTextField()->text(), u"300"_s);
    QTRY_VERIFY(form->submitBtn()->isEnabled());
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.stackDepth(), depth + 1, replyMs);
    // The retry goes through: two requests in all, and the result page pushed.
    QCOMPARE(m_host.demo.requestsTo(u"manualDepositRequest"_s).size(), 2);
}

void tst_ManualConfirmController::openingCheckFollowsTheLastDeposit_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<bool>("toast");
    // On opening, the form checks the member's last deposit: if it is still processing the result
    // page opens on top, a success shows the 申请成功 toast, and a decline or a failed lookup does
    // nothing.
    QTest::newRow("processing: the result page") << u"processing"_s << true << false;
    QTest::newRow("success: a toast") << u"success"_s << false << true;
    QTest::newRow("declined: nothing") << u"declined"_s << false << false;
    QTest::newRow("a failure: nothing") << u"failure"_s << false << false;
}

void tst_ManualConfirmController::openingCheckFollowsTheLastDeposit() {
    QFETCH(QString, status);
    QFETCH(bool, pushed);
    QFETCH(bool, toast);
    // A deposit made directly on the platform before the form opens, so the opening check has one
    // to find.
    const QString reference = m_host.demo.makeManualDeposit(m_token, u"500"_s);
    QVERIFY(!reference.isEmpty());
    if (status == u"failure")
        QVERIFY(m_host.demo.setFailure(u"manualDepositLastResult"_s, 500, u"查询失败"_s, 1));
    else if (status == u"processing")
        QVERIFY(m_host.demo.holdManualDeposit());
    else
        QVERIFY(m_host.demo.settleManualDeposit(status));
    // A channel without a picture: the opening's four replies are all the replies there are, and each has
    // reached the form once it is counted.
    ReplyCounter replies;
    ManualConfirmController *form = openForm(u"303"_s);
    QVERIFY(replies.waitFor(4));
    auto *page = qobject_cast<ManualSubmitLastResultController *>(m_host.topScreen());
    QCOMPARE(page != nullptr, pushed);
    if (page) {
        QCOMPARE(page->secureIdLbl()->text(), u"存款流水号"_s + reference);
        QCOMPARE(page->descLbl()->text(), ManualSubmitLastResultController::processingText);
        // Back on the form, as it was.
        m_host.navigation()->popViewControllerAnimated(false);
        QCOMPARE(m_host.topScreen(), form);
    }
    QCOMPARE(m_host.overlayTexts().contains(u"申请成功"_s), toast);
}

void tst_ManualConfirmController::qrSheetCopiesTheAddressAndSavesADecodablePicture() {
    ManualConfirmController *form = openForm(u"302"_s);
    waitForForm(form);
    ManualConfirmQrCodeView *qr = form->bankInfoContainer()->qrcodeView();
    QTRY_VERIFY_WITH_TIMEOUT(!qr->image().isNull(), replyMs);
    // Scrolls the picture into view so that the mouse press reaches it.
    form->form()->showInView(qr);
    QTest::mousePress(qr, Qt::LeftButton);
    // Holding the press presents the sheet; the release follows so no button is left down.
    QTRY_VERIFY(presented(form));
    QTest::mouseRelease(qr, Qt::LeftButton);
    kit::AlertController *sheet = presented(form);
    QCOMPARE(sheet->preferredStyle(), kit::AlertController::Style::ActionSheet);
    QStringList titles;
    for (const kit::AlertAction &action : sheet->actions())
        titles << action.title;
    QCOMPARE(titles, QStringList({u"保存图片"_s, u"复制图片"_s, u"取消"_s}));
    QTest::mouseClick(sheet->button(u"复制图片"_s), Qt::LeftButton);
    // 复制图片 copies the picture's address, not the image.
    QTRY_COMPARE(m_pasteboard.string(), form->formData().accountImage);

    // longPressed() opens the sheet again without a timed hold.
    qr->longPressed();
    QTRY_VERIFY(presented(form));
    QTest::mouseClick(presented(form)->button(u"保存图片"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"图片已经保存到相册"_s), replyMs);
    // QDir::Time sorts newest first, so first() is the file just saved.
    const QStringList saved = QDir(m_albumDir.path()).entryList({u"*.png"_s}, QDir::Files, QDir::Time);
    QVERIFY(!saved.isEmpty());
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    QVERIFY2(!zbarimg.isEmpty(), "zbarimg (Debian's zbar-tools) is needed; scripts/deps.sh installs it");
    QProcess decoder;
    // Decoded as raw bytes, so the output compares directly with the account's data as UTF-8.
    decoder.start(zbarimg,
                  {u"--raw"_s, u"-q"_s, u"-Sbinary"_s, QDir(m_albumDir.path()).filePath(saved.first())});
    QVERIFY(decoder.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(decoder.readAllStandardOutput()),
             u"6214 8300 0987 6543\n广州市恒达科技有限公司"_s);
}

void tst_ManualConfirmController::refusedAlbumLeadsToTheSettings() {
    // A denied album: the form asks once, then shows an alert on the root screen with 设置 and 取消
    // and saves nothing.
    FakeAlbum refused(kit::PhotoAlbum::AuthorizationStatus::Denied);
    kit::PhotoAlbum::install(&refused);
    ManualConfirmController *form = openForm(u"401"_s);
    waitForForm(form);
    QTRY_VERIFY_WITH_TIMEOUT(!form->bankInfoContainer()->qrcodeView()->image().isNull(), replyMs);
    // saveQRCodeImage is called directly with the loaded image, without going through the sheet.
    form->saveQRCodeImage(form->bankInfoContainer()->qrcodeView()->image());
    kit::ViewController *root = m_host.window()->rootViewController();
    QTRY_VERIFY(presented(root));
    kit::AlertController *alert = presented(root);
    QCOMPARE(alert->alertTitle(), u"相册不能访问，请添加权限"_s);
    QVERIFY(alert->button(u"设置"_s));
    QVERIFY(alert->button(u"取消"_s));
    QCOMPARE(refused.asked, 1);
    QCOMPARE(refused.saves, 0);
    QTest::mouseClick(alert->button(u"设置"_s), Qt::LeftButton);
    // Tapping 设置 dismisses the alert.
    QTRY_VERIFY(!presented(root));
    // Puts the real album back; init() would also do so if a check failed first.
    kit::PhotoAlbum::install(&m_album);
}

void tst_ManualConfirmController::failedSaveToastsTheAlbumsText() {
    // Already authorized, so no permission is asked; the save fails with 磁盘空间不足, and the form
    // toasts that text instead of the success message.
    FakeAlbum full(kit::PhotoAlbum::AuthorizationStatus::Authorized, u"磁盘空间不足"_s);
    kit::PhotoAlbum::install(&full);
    ManualConfirmController *form = openForm(u"302"_s);
    waitForForm(form);
    QTRY_VERIFY_WITH_TIMEOUT(!form->bankInfoContainer()->qrcodeView()->image().isNull(), replyMs);
    form->saveQRCodeImage(form->bankInfoContainer()->qrcodeView()->image());
    QTRY_VERIFY(m_host.overlayTexts().contains(u"磁盘空间不足"_s));
    QCOMPARE(full.asked, 0);
    QCOMPARE(full.saves, 1);
    QVERIFY(!m_host.overlayTexts().contains(u"图片已经保存到相册"_s));
    kit::PhotoAlbum::install(&m_album);
}

// The empty form is still usable: bank mode, an empty 280-high card, limits 0 and 0; the platform judges
// the submit it sends without an account.
void tst_ManualConfirmController::failedFormRequestLeavesTheEmptyBankForm() {
    // The form request fails once with a 500.
    QVERIFY(m_host.demo.setFailure(u"manualDepositForm"_s, 500, u"通道维护中"_s, 1));
    ManualConfirmController *form = openForm(u"303"_s);
    // The form falls back to bank mode with the amount block shown.
    QTRY_VERIFY_WITH_TIMEOUT(form->moneyContainer()->isVisible(), replyMs);
    QVERIFY(!form->isCoinMode());
    QVERIFY(!form->virtualCoinView()->isVisible());
    QCOMPARE(form->bankInfoContainer()->height(), 280);
    QCOMPARE(form->bankInfoContainer()->noView()->item().value, QString());
    QVERIFY(m_host.waitForIdle());
    typeAmount(form->moneyContainer()->inputTextField(), u"50"_s);
    QVERIFY(form->submitBtn()->isEnabled());
    const int depth = m_host.stackDepth();
    QTest::mouseClick(form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"manualDepositRequest"_s).size(), 1, replyMs);
    const QJsonObject fields =
        m_host.demo.requestsTo(u"manualDepositRequest"_s).first().toObject().value(u"fields").toObject();
    // Without form data the submit carries an empty bankTypeId and secure_id; the demo platform
    // answers with 收款账户暂不可用.
    QCOMPARE(fields.value(u"bankTypeId").toString(), QString());
    QCOMPARE(fields.value(u"secure_id").toString(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"收款账户暂不可用"_s), replyMs);
    // No page is pushed and the typed amount stays.
    QCOMPARE(m_host.stackDepth(), depth);
    QCOMPARE(form->moneyContainer()->inputTextField()->text(), u"50"_s);
}

void tst_ManualConfirmController::chosenPromotionShowsItsDetails() {
    ManualConfirmController *form = openForm(u"303"_s);
    waitForForm(form);
    DepositConfirmDiscountsSelectContainer *picker = form->discountsSelectContainer();
    QTRY_VERIFY_WITH_TIMEOUT(!picker->items().isEmpty(), replyMs);
    picker->chooseSelected();
    QVERIFY(picker->chosen());
    const int depth = m_host.stackDepth();
    // The picker's left button opens the chosen promotion's details page.
    QTest::mouseClick(picker->leftBtn(), Qt::LeftButton);
    QTRY_COMPARE(m_host.stackDepth(), depth + 1);
    auto *details = qobject_cast<DepositConfirmDiscountsDetailController *>(m_host.topScreen());
    QVERIFY(details);
    QCOMPARE(details->title(), picker->chosen()->promoName);
    // The details page takes the promotion's name as its title and shows its details as HTML.
    QCOMPARE(details->htmlString, picker->chosen()->promoDetails);
}

void tst_ManualConfirmController::secondOpeningLoadsNoPicture() {
    ManualConfirmController *form = openForm(u"301"_s);
    waitForForm(form);
    QTRY_VERIFY_WITH_TIMEOUT(!form->bankInfoContainer()->qrcodeView()->image().isNull(), replyMs);
    // One request under /images/qr/ for the first form, counted by path prefix.
    QCOMPARE(m_host.demo.requestCount(u"/images/qr/"_s), 1);
    ManualConfirmController *again = openForm(u"301"_s);
    waitForForm(again);
    // The second form has the picture as soon as its data is applied, taken from the cache the
    // first form filled.
    QVERIFY(!again->bankInfoContainer()->qrcodeView()->image().isNull());
    QTest::qWait(200);
    QCOMPARE(m_host.demo.requestCount(u"/images/qr/"_s), 1);
}

void tst_ManualConfirmController::everyControlWorksThroughAccessibility() {
    ManualConfirmController *form = openForm(u"303"_s);
    waitForForm(form);
    QCOMPARE(QAccessible::queryAccessibleInterface(form->submitBtn())->text(QAccessible::Name),
             u"已转账，确认提交"_s);
    // The quick-amount button's object name carries its amount.
    QAbstractButton *quick = form->moneyContainer()->findChild<QAbstractButton *>(u"quickAmount500"_s);
    QVERIFY(quick);
    press(quick);
    // A button's press action clicks a moment later, as a tap does.
    QTRY_COMPARE(form->moneyContainer()->inputTextField()->text(), u"500"_s);
    QVERIFY(form->submitBtn()->isEnabled());
    const int depth = m_host.stackDepth();
    press(form->submitBtn());
    // The submit pushes the result page after exactly one request.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.stackDepth(), depth + 1, replyMs);
    QCOMPARE(m_host.demo.requestsTo(u"manualDepositRequest"_s).size(), 1);
}

void tst_ManualConfirmController::everyControlHasANameAndAPressAction_data() {
    QTest::addColumn<QString>("bankTypeId");
    QTest::newRow("bank with branch and picture") << u"301"_s;
    QTest::newRow("coin") << u"401"_s;
}

// What a screen reader finds on the form: a name for every control, and a press on every usable button and
// on the QR picture.
void tst_ManualConfirmController::everyControlHasANameAndAPressAction() {
    QFETCH(QString, bankTypeId);
    ManualConfirmController *form = openForm(bankTypeId);
    waitForForm(form);
    QTRY_VERIFY_WITH_TIMEOUT(!form->bankInfoContainer()->qrcodeView()->image().isNull(), replyMs);
    QWidget *qr = form->bankInfoContainer()->qrcodeView();
    int controls = 0;
    // findChildren searches at any depth, so every widget inside the form's scroll content is
    // seen.
    const auto widgets = form->form()->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Buttons and the QR view count as pressable; line edits only need a name.
        const bool pressable = qobject_cast<QAbstractButton *>(widget) || widget == qr;
        // Hidden widgets are skipped, so collapsed rows and the unused entry mode are not counted.
        if (!widget->isVisibleTo(form->view()) || !(pressable || qobject_cast<QLineEdit *>(widget)))
            continue;
        ++controls;
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(!control->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        // Disabled buttons need a name but no press action.
        if (pressable && widget->isEnabled())
            QVERIFY2(control->actionInterface() && control->actionInterface()->actionNames().contains(
                                                       QAccessibleActionInterface::pressAction()),
                     qPrintable(control->text(QAccessible::Name)));
    }
    // Both modes must show at least 8 controls, so the loop cannot pass by finding nothing.
    QVERIFY(controls >= 8);
}

QTEST_MAIN(tst_ManualConfirmController)
#include "tst_ManualConfirmController.moc"
