/*
 * Drives the member registration screen against a demo platform, checking how field tips, the
 * username existence check, the SMS code request and the final registration request behave under
 * normal answers and injected faults. Each case builds a RegisterScreenHost over the shared
 * ScreenHost, waits for the registration rules to arrive, types or pastes into fields, then
 * inspects tip rows, overlay texts, the requests the demo platform recorded and the stored
 * UserAccount. initTestCase pins UserAccount's clock and starts the host once; init restores the
 * HTTP timeout and resets the host before every case. Cases that reach the register button go
 * through fillFitForm first, which leaves a code sent but not yet typed.
 */
#include "RegisterScreenHost.h"

#include "support/KitGestures.h"
#include "support/LocalPageServer.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/view/CustomAttributeView.h"
#include "app/view/FullScreenWebController.h"
#include "member/viewmodel/RegisterVerCodeViewModel.h"
#include "platform/core/HttpClient.h"
#include "platform/ui/ScrollView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using Field = RegisterFieldRules::Field;

namespace {
// Fixed clock value handed to UserAccount, so a stored account's timeStamp can be compared exactly
// in wholeRegistration.
constexpr qint64 pinnedNow = 1'765'000'000;
// Upper bound for every QTRY wait on a reply; the QTRY macros return as soon as their condition
// holds, so this only lengthens a failing run.
constexpr int replyWait = 20000;
// A number the served rules accept (tipRowsFollowEachEdit shows it fit); it is also the
// contactNumber expected in the code and registration requests.
const QString phone = u"13900139000"_s;

// The form filled with fit values and a code sent for the phone number; the code itself not typed yet.
void fillFitForm(RegisterScreenHost &host, DemoPlatform &demo, const QString &name) {
    // The rules must be in before typing: fields judged without rules are unfit, as
    // nothingRuledIsFitWhenTheRulesFail shows.
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    host.type(Field::UserName, name);
    // The username is only fit once its existence check has answered, so this wait comes before
    // the code is requested.
    QTRY_VERIFY_WITH_TIMEOUT(host.field(Field::UserName)->isFit, replyWait);
    host.type(Field::Password, u"abc123"_s);
    host.type(Field::Confirmation, u"abc123"_s);
    host.type(Field::RealName, u"李雷"_s);
    host.type(Field::Phone, phone);
    host.click(host.sendCodeBtn());
    // isCodeSuccess turns true only after a successful smsRegSendSms answer, and the register
    // button needs it.
    QTRY_VERIFY_WITH_TIMEOUT(host.form->isCodeSuccess(), replyWait);
    // Exactly one send, so callers start from a known request count.
    QCOMPARE(demo.requestsTo(u"smsRegSendSms"_s).size(), 1);
}
} // namespace

// Each private slot is a Qt Test case; initTestCase runs once, init before every case, and a case
// with a _data slot runs once per row of that slot.
class tst_RegisterController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void tipRowsFollowEachEdit();
    void nothingRuledIsFitWhenTheRulesFail();
    void existenceCheck_data();
    void existenceCheck();
    void olderCheckAnsweringLastDecidesNothing();
    void nameGoesAsOneSegment();
    void oneBurstOneJudgement();
    void runawayServerPatternIsNoMatch();
    void unfitPhoneSendsNoCode();
    void sendCodeIsUsableAfterEveryAnswer_data();
    void sendCodeIsUsableAfterEveryAnswer();
    void codeTypedBeforeTheAnswerNeedsAnotherEdit();
    void wholeRegistration();
    void undecodableSuccessStoresNothing();
    void cutOffRegistrationSaysTheResultIsUnknown_data();
    void cutOffRegistrationSaysTheResultIsUnknown();
    void textsGoAsTypedAndARefusalKeepsTheForm();
    void focusedFieldIsBroughtIntoSight();
    void loginLinkGoesBackAndChatOpens();
    void everyControlIsNamedAndActs();
    void registrationIsSentOnce_data();
    void registrationIsSentOnce();

private:
    // Shared by every case; started once in initTestCase and reset before each case in init.
    ScreenHost m_host;
    // Bound when the object is built; it relies on m_host being declared first, so that m_host is
    // constructed before the reference binds to its member.
    DemoPlatform &m_demo = m_host.demo;
};

void tst_RegisterController::initTestCase() {
    // Set before any case can store an account; the lambda always returns pinnedNow.
    UserAccount::setClockForTesting([] { return pinnedNow; });
    // A failure here aborts the whole run, since initTestCase failing skips every case.
    QVERIFY(m_host.start());
}

void tst_RegisterController::init() {
    // cutOffRegistrationSaysTheResultIsUnknown lowers the shared client's timeout to 400 ms;
    // restoring 30000 here keeps that from reaching later cases.
    kit::HttpClient::shared().setTimeoutMs(30000);
    QVERIFY(m_host.reset());
}

void tst_RegisterController::tipRowsFollowEachEdit() {
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    // Every row hidden and every container closed until its field is edited.
    for (Field field :
         {Field::UserName, Field::Password, Field::Confirmation, Field::RealName, Field::Phone, Field::Code})
        QCOMPARE(host.tipsHeight(field), 0);
    // With every field empty the register button starts disabled.
    QVERIFY(!host.form->registerBtn()->isEnabled());

    host.type(Field::UserName, u"A_"_s); // both rules fail
    // Two failing rows give 60, one gives 30 (as with the password below), none gives 0.
    QCOMPARE(host.tipsHeight(Field::UserName), 60);
    QVERIFY(host.tips(Field::UserName)->charsView()->isVisible());
    QCOMPARE(host.tips(Field::UserName)->charsView()->content(), u"由小写字母和数字组成"_s);
    QVERIFY(host.tips(Field::UserName)->lengthView()->isVisible());
    // The fill row stays hidden while the name fails its own rules.
    QVERIFY(!host.fillView()->isVisible());

    host.type(Field::Password, u"abcdef"_s); // long enough, but no digit under the restricted rule
    // Only the characters row fails, so the container is one row high.
    QCOMPARE(host.tipsHeight(Field::Password), 30);
    QVERIFY(host.tips(Field::Password)->charsView()->isVisible());
    QVERIFY(!host.tips(Field::Password)->lengthView()->isVisible());
    host.type(Field::Password, u"abc123"_s);
    QCOMPARE(host.tipsHeight(Field::Password), 0);

    host.type(Field::Confirmation, u"abc12"_s);
    // A mismatch shows one row with the platform's mismatch text.
    QCOMPARE(host.tipsHeight(Field::Confirmation), 30);
    QCOMPARE(host.tips(Field::Confirmation)->charsView()->content(), u"确认密码必须和输入密码一致"_s);
    host.type(Field::Confirmation, u"abc123"_s);
    QCOMPARE(host.tipsHeight(Field::Confirmation), 0);
    QVERIFY(host.field(Field::Confirmation)->isFit);
    // The confirmation is judged only when it is edited itself.
    host.type(Field::Password, u"abc1234"_s);
    // The confirmation no longer matches, yet stays fit because it was not edited again.
    QVERIFY(host.field(Field::Confirmation)->isFit);

    host.type(Field::Phone, u"0390013900"_s);
    // This number fails two rules, giving two rows.
    QCOMPARE(host.tipsHeight(Field::Phone), 60);
    QVERIFY(!host.field(Field::Phone)->isFit);
    // The form grows with its rows.
    const qreal grown = host.form->scrollView()->contentSize().height();
    host.type(Field::Phone, phone);
    QVERIFY(host.field(Field::Phone)->isFit);
    QCOMPARE(host.form->scrollView()->contentSize().height(), grown - 60);
}

void tst_RegisterController::nothingRuledIsFitWhenTheRulesFail() {
    // Set before the screen is built, since the rules request goes out as the screen opens, with
    // no typing.
    QVERIFY(m_demo.setFault(u"getRegSettings"_s, u"drop"_s));
    RegisterScreenHost host(m_host);
    // The request having gone out and its overlay having come down together mean the failure has
    // been handled.
    QTRY_VERIFY_WITH_TIMEOUT(m_demo.requestsTo(u"getRegSettings"_s).size() >= 1 && !host.waitOverlayShown(),
                             replyWait);
    // The name's maximum stays 0 when no rules arrive.
    QTRY_VERIFY_WITH_TIMEOUT(host.form->settingsViewModel().modelData.userName.maxLen == 0, replyWait);
    host.type(Field::UserName, u"newplayer"_s);
    host.type(Field::Phone, phone);
    // Under the empty rules an ordinary name shows two failing rows and the valid phone is unfit.
    QCOMPARE(host.tipsHeight(Field::UserName), 60);
    QVERIFY(!host.field(Field::Phone)->isFit);
    // No existence check is sent for a name that is not locally fit.
    QCOMPARE(m_demo.requestsTo(u"isPlayerExist"_s).size(), 0);
}

void tst_RegisterController::existenceCheck_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rowShown");
    QTest::addColumn<QString>("rowText");
    QTest::addColumn<QString>("rowImage");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QString>("toast"); // the server's text, as the member sees it
    const QString success = u"MineRegisterSuccess"_s;
    // A taken name shows its row with the failure image, is unfit, and shows no toast.
    QTest::newRow("taken") << QString() << u"demo"_s << true << u"该用户名已被使用"_s
                           << u"MineRegisterFailure"_s << false << QString();
    // The platform's text for a free name comes as a failure's toast.
    QTest::newRow("free") << QString() << u"newplayer"_s << true << u"该用户名可以使用"_s << success << true
                          << u"该用户名可以使用"_s;
    // No answer is no proof that the name is free.
    QTest::newRow("dropped connection")
        << u"drop"_s << u"newplayer"_s << false << QString() << success << false << QString();
    // A reply that is not a JSON object counts the same as no reply: no row, not fit.
    QTest::newRow("not an object") << u"array"_s << u"newplayer"_s << false << QString() << success << false
                                   << QString();
    // Neither is a refusal under an error status: only a clean answer says "free".
    QTest::newRow("HTTP 400 refusal")
        << u"http400env"_s << u"newplayer"_s << false << QString() << success << false << u"请求参数错误"_s;
    QTest::newRow("HTTP 500 refusal")
        << u"http500env"_s << u"newplayer"_s << false << QString() << success << false << u"服务器内部错误"_s;
    // Silent: both stay as they were (the row as before any answer: success icon, no text).
    QTest::newRow("code 160") << u"code160"_s << u"newplayer"_s << true << QString() << success << false
                              << QString();
}

// Each row injects one fault, or none, into isPlayerExist, pastes the name, and inspects the
// screen once the check has settled.
void tst_RegisterController::existenceCheck() {
    QFETCH(QString, fault);
    QFETCH(QString, name);
    QFETCH(bool, rowShown);
    QFETCH(QString, rowText);
    QFETCH(QString, rowImage);
    QFETCH(bool, fit);
    QFETCH(QString, toast);
    // An empty fault leaves the demo platform's normal answer.
    if (!fault.isEmpty())
        QVERIFY(m_demo.setFault(u"isPlayerExist"_s, fault));
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    host.field(Field::UserName)->setText(name); // pasted: one edit, one check
    // Waiting on both the request and the overlay means the answer, if any, has been applied.
    QTRY_VERIFY_WITH_TIMEOUT(m_demo.requestsTo(u"isPlayerExist"_s).size() >= 1 && !host.waitOverlayShown(),
                             replyWait);
    // The container is one row high in every row, including those where the fill row stays hidden.
    QCOMPARE(host.tipsHeight(Field::UserName), 30);
    QCOMPARE(host.fillView()->isVisible(), rowShown);
    QCOMPARE(host.fillView()->content(), rowText);
    QCOMPARE(host.fillView()->statusImageName(), rowImage);
    QCOMPARE(host.field(Field::UserName)->isFit, fit);
    // Register stays disabled because the other fields are still empty.
    QVERIFY(!host.form->registerBtn()->isEnabled());
    // The platform's "free" text is in the overlay only for the row that expects it; every other
    // row asserts its absence.
    QCOMPARE(host.overlayTexts().contains(u"该用户名可以使用"_s), toast == u"该用户名可以使用");
    if (!toast.isEmpty())
        QVERIFY(host.overlayTexts().contains(toast));
}

// Checks overlap while the member types on; the older one answering last must not speak for the newer name.
void tst_RegisterController::olderCheckAnsweringLastDecidesNothing() {
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    // Slows the check so the first one is still open when the second begins.
    QVERIFY(m_demo.setFault(u"isPlayerExist"_s, u"slow"_s, 1, 1500));
    host.type(Field::UserName, u"demo"_s); // taken, answered late
    // The field keeps taking keys under the check's overlay: one burst, one more check, answered at once.
    RegisterScreenHost::typeOn(host.field(Field::UserName), u"new"_s);
    // Two checks: one for the first edit, one for the burst typed under the overlay.
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"isPlayerExist"_s).size(), 2, replyWait);
    // Every check takes its own overlay down, the late one included.
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyWait);
    // The shown result and fitness belong to the newer name; the late "taken" answer for the older
    // name changes neither.
    QCOMPARE(host.fillView()->content(), u"该用户名可以使用"_s);
    QVERIFY(host.field(Field::UserName)->isFit);
}

// Keys that arrive together are judged once: one check of the name the burst left.
void tst_RegisterController::oneBurstOneJudgement() {
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    RegisterTextField *name = host.field(Field::UserName);
    // Focus makes the key events from typeOn reach this field.
    name->setFocus();
    RegisterScreenHost::typeOn(name, u"newplayer"_s);
    // Right after the burst nothing has been judged yet; waitForJudgement then lets the pending
    // judgement run.
    QVERIFY(host.form->hasUnjudgedEdits());
    QVERIFY(host.waitForJudgement());
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyWait);
    const QJsonArray checks = m_demo.requestsTo(u"isPlayerExist"_s);
    QCOMPARE(checks.size(), 1);
    // The path ends with the whole name, so the single check was made with the text the burst
    // left, not a prefix of it.
    QVERIFY(checks.first().toObject().value(u"path").toString().endsWith(u"/newplayer"));
    QVERIFY(name->isFit);
}

// A rule the platform sends that would run for minutes on a long text is no match, answered at once.
void tst_RegisterController::runawayServerPatternIsNoMatch() {
    // A pattern with a backreference; max 40000 lets the long text below pass the length rule, so
    // only the pattern can fail it.
    QVERIFY(m_demo.serveRegistrationSettings(QJsonObject{
        {u"validators"_s,
         QJsonObject{
             {u"username"_s,
              QJsonObject{{u"min"_s, 1}, {u"max"_s, 40000}, {u"default_regex"_s, u"/(\\w*)\\1$/"_s}}}}}}));
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    // A short text the pattern matches, so no characters row.
    host.type(Field::UserName, u"abab"_s);
    QVERIFY(!host.tips(Field::UserName)->charsView()->isVisible());
    // 32767 characters, inside the maximum; the test expects this text judged no match, with the
    // characters row shown and the field unfit.
    host.field(Field::UserName)->setText(QString(32766, u'a') + u'!');
    QVERIFY(host.waitForJudgement());
    QVERIFY(host.tips(Field::UserName)->charsView()->isVisible());
    QVERIFY(!host.field(Field::UserName)->isFit);
}

void tst_RegisterController::nameGoesAsOneSegment() {
    // A pattern accepting any text, so the slash and question mark reach the existence check.
    QVERIFY(m_demo.serveRegistrationSettings(QJsonObject{
        {u"validators"_s,
         QJsonObject{{u"username"_s,
                      QJsonObject{{u"min"_s, 1}, {u"max"_s, 16}, {u"default_regex"_s, u"/^.+$/"_s}}}}}}));
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    host.field(Field::UserName)->setText(u"a/b?c"_s);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"isPlayerExist"_s).size(), 1, replyWait);
    const QJsonObject request = m_demo.lastRequest(u"isPlayerExist"_s);
    // The form field carries the name raw, while the path carries it percent-encoded ('/' as %2F,
    // '?' as %3F), so it stays one path segment.
    QCOMPARE(request.value(u"fields").toObject().value(u"username").toString(), u"a/b?c"_s);
    QVERIFY(request.value(u"path").toString().endsWith(u"/a%2Fb%3Fc"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyWait);
    QCOMPARE(host.fillView()->content(), u"该用户名可以使用"_s);
}

void tst_RegisterController::unfitPhoneSendsNoCode() {
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    // This number is unfit; pressing send shows the phone error at once and sends nothing.
    host.type(Field::Phone, u"0390013900"_s);
    host.click(host.sendCodeBtn());
    QVERIFY(host.overlayTexts().contains(u"电话号码不符合规范"_s));
    // The button stays usable and no wait overlay is left up after the refusal.
    QVERIFY(host.sendCodeBtn()->isEnabled());
    QVERIFY(!host.waitOverlayShown());
    QCOMPARE(m_demo.requestsTo(u"smsRegSendSms"_s).size(), 0);
}

void tst_RegisterController::sendCodeIsUsableAfterEveryAnswer_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("codeFit");
    // Only a clean success makes the code fit; a failure answer and the two coded faults do not.
    QTest::newRow("success") << QString() << true;
    QTest::newRow("failure") << u"failure"_s << false;
    QTest::newRow("code 160") << u"code160"_s << false;
    QTest::newRow("code 1") << u"code1"_s << false;
}

void tst_RegisterController::sendCodeIsUsableAfterEveryAnswer() {
    QFETCH(QString, fault);
    QFETCH(bool, codeFit);
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    host.type(Field::Phone, phone);
    // "failure" is a proper platform failure with code and message; the other faults go through
    // setFault.
    if (fault == u"failure")
        QVERIFY(m_demo.setFailure(u"smsRegSendSms"_s, 104, u"短信发送失败"_s));
    else if (!fault.isEmpty())
        QVERIFY(m_demo.setFault(u"smsRegSendSms"_s, fault));
    host.click(host.sendCodeBtn());
    // The button is disabled while the request is open and must come back after every kind of
    // answer.
    QVERIFY(!host.sendCodeBtn()->isEnabled());
    QVERIFY(host.overlayTexts().contains(u"获取验证码...."_s));
    QTRY_VERIFY_WITH_TIMEOUT(host.sendCodeBtn()->isEnabled(), replyWait);
    QCOMPARE(
        m_demo.lastRequest(u"smsRegSendSms"_s).value(u"fields").toObject().value(u"contactNumber").toString(),
        phone);
    QCOMPARE(host.form->isCodeSuccess(), codeFit);
    // Typing the demo code makes the field fit only after a successful send; otherwise it stays
    // unfit, yet shows no tip row either way.
    host.type(Field::Code, DemoPlatform::demoCode);
    QCOMPARE(host.field(Field::Code)->isFit, codeFit);
    QCOMPARE(host.tipsHeight(Field::Code), 0);
}

void tst_RegisterController::codeTypedBeforeTheAnswerNeedsAnotherEdit() {
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    host.type(Field::Phone, phone);
    // Slows the send so the code can be typed while the request is still open.
    QVERIFY(m_demo.setFault(u"smsRegSendSms"_s, u"slow"_s, 1, 1000));
    host.click(host.sendCodeBtn());
    host.type(Field::Code, DemoPlatform::demoCode);
    QTRY_VERIFY_WITH_TIMEOUT(host.form->isCodeSuccess(), replyWait);
    // The code was judged when typed, before success; success alone does not judge it again.
    QVERIFY(!host.field(Field::Code)->isFit);
    // Deleting the last character and typing it back leaves the same text but counts as a new
    // edit, which is judged against the now successful send.
    QTest::keyClick(host.field(Field::Code), Qt::Key_Backspace);
    RegisterScreenHost::typeOn(host.field(Field::Code), DemoPlatform::demoCode.right(1));
    QVERIFY(host.waitForJudgement());
    QVERIFY(host.field(Field::Code)->isFit);
}

void tst_RegisterController::wholeRegistration() {
    RegisterScreenHost host(m_host);
    fillFitForm(host, m_demo, u"newplayer"_s);
    // fillFitForm stops short of the code, so register is still disabled.
    QVERIFY(!host.form->registerBtn()->isEnabled());
    host.type(Field::Code, DemoPlatform::demoCode);
    QVERIFY(host.form->registerBtn()->isEnabled());
    // The ticket from the send answer, held by the view model; it must reach the registration
    // request as tuid.
    const QString ticket = host.form->verCodeViewModel().modelData;
    QVERIFY(!ticket.isEmpty());

    host.click(host.form->registerBtn());
    QVERIFY(host.overlayTexts().contains(u"注册中，请稍后..."_s));
    // A successful registration returns the navigation to the root controller.
    QTRY_COMPARE_WITH_TIMEOUT(host.navigation->topViewController(), host.root, replyWait);
    const QJsonObject fields = m_demo.lastRequest(u"smsRegCreatePlayer"_s).value(u"fields").toObject();
    const QJsonObject expected{{u"contactNumber"_s, phone}, {u"verify_code"_s, DemoPlatform::demoCode},
                               {u"tuid"_s, ticket},         {u"username"_s, u"newplayer"_s},
                               {u"password"_s, u"***"_s}, // as the log shows passwords
                               {u"cpassword"_s, u"***"_s},  {u"firstName"_s, u"李雷"_s},
                               {u"terms"_s, u"1"_s}};
    // Only the listed keys are compared; any other keys in the request are not checked.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(fields.value(it.key()), it.value());
    const std::optional<UserAccount> account = UserAccount::load();
    QVERIFY(account);
    QCOMPARE(account->playerName, u"newplayer"_s);
    // The stored timeStamp comes from the pinned clock.
    QCOMPARE(account->timeStamp, pinnedNow);
    QVERIFY(host.overlayTexts().contains(u"注册成功"_s));
    // The password the form sent is the one that logs in.
    QVERIFY(!m_demo.login(u"newplayer"_s, u"abc123"_s).isEmpty());
}

void tst_RegisterController::undecodableSuccessStoresNothing() {
    RegisterScreenHost host(m_host);
    fillFitForm(host, m_demo, u"newplayer"_s);
    host.type(Field::Code, DemoPlatform::demoCode);
    // The demo platform always answers a complete account, so this reply comes from a page server of its own.
    LocalPageServer server;
    QVERIFY(server.start());
    // A success envelope whose result holds only a playerName.
    const QJsonObject envelope{{u"success"_s, true},
                               {u"code"_s, 0},
                               {u"message"_s, u"注册成功"_s},
                               {u"result"_s, QJsonObject{{u"playerName"_s, u"newplayer"_s}}}};
    server.addPage(u"/api/player_center/smsRegCreatePlayer"_s, QJsonDocument(envelope).toJson(),
                   "application/json; charset=utf-8");
    // Switched only after the form is filled, so the rules, check and code requests went to the
    // demo platform; only the registration reaches the local server.
    TestEnvironment::useBaseUrl(server.url(QString()).toString(), m_demo.apiKey());
    host.click(host.form->registerBtn());
    // A success reply the screen cannot decode shows the server-error text instead of success,
    // stores no account and keeps the form with its texts.
    QTRY_VERIFY_WITH_TIMEOUT(host.overlayTexts().contains(u"服务器错误"_s), replyWait);
    QVERIFY(!host.waitOverlayShown());
    QVERIFY(!UserAccount::load());
    QVERIFY(host.formShown());
    QCOMPARE(host.field(Field::UserName)->text(), u"newplayer"_s);
}

void tst_RegisterController::cutOffRegistrationSaysTheResultIsUnknown_data() {
    QTest::addColumn<QString>("fault");
    // "drop" cuts the reply; "hang" never answers and relies on the 400 ms timeout set below.
    QTest::newRow("dropped reply") << u"drop"_s;
    QTest::newRow("time-out") << u"hang"_s;
}

// The platform may have made the member: the form says to look before registering again, never "done".
void tst_RegisterController::cutOffRegistrationSaysTheResultIsUnknown() {
    QFETCH(QString, fault);
    RegisterScreenHost host(m_host);
    fillFitForm(host, m_demo, u"newplayer"_s);
    host.type(Field::Code, DemoPlatform::demoCode);
    QVERIFY(host.form->registerBtn()->isEnabled());
    // Short enough that the hanging request times out well within replyWait; init restores the
    // usual timeout for the next case.
    kit::HttpClient::shared().setTimeoutMs(400);
    QVERIFY(m_demo.setFault(u"smsRegCreatePlayer"_s, fault));
    host.click(host.form->registerBtn());
    QTRY_VERIFY_WITH_TIMEOUT(host.overlayTexts().contains(u"网络异常，请稍后查看结果"_s), replyWait);
    QVERIFY(host.formShown());
    QVERIFY(!UserAccount::load());
    // A single request: a cut-off registration is not sent again.
    QCOMPARE(m_demo.requestsTo(u"smsRegCreatePlayer"_s).size(), 1);
}

void tst_RegisterController::textsGoAsTypedAndARefusalKeepsTheForm() {
    // Accepts any text of 1 to 20 characters, so a name with spaces passes the screen's own rules.
    const QJsonObject anything{{u"min"_s, 1}, {u"max"_s, 20}, {u"default_regex"_s, u"/^.+$/"_s}};
    QVERIFY(m_demo.serveRegistrationSettings(QJsonObject{
        {u"validators"_s, QJsonObject{{u"username"_s, anything},
                                      {u"password"_s, anything},
                                      {u"contact_number"_s, QJsonObject{{u"min"_s, 11}, {u"max"_s, 11}}},
                                      {u"first_name"_s, QJsonObject{{u"min"_s, 2}, {u"max"_s, 10}}}}}}));
    RegisterScreenHost host(m_host);
    // Leading and trailing spaces, expected to reach the platform untrimmed.
    const QString spaced = u" tourist "_s;
    fillFitForm(host, m_demo, spaced);
    host.type(Field::Code, DemoPlatform::demoCode);
    host.click(host.form->registerBtn());
    // The platform's own rules refuse the spaces; its text is shown and the form stays as it was.
    QTRY_VERIFY_WITH_TIMEOUT(host.overlayTexts().contains(u"用户名格式不正确"_s), replyWait);
    QVERIFY(!host.waitOverlayShown());
    const QJsonObject fields = m_demo.lastRequest(u"smsRegCreatePlayer"_s).value(u"fields").toObject();
    QCOMPARE(fields.value(u"username").toString(), spaced);
    QVERIFY(host.formShown());
    QCOMPARE(host.field(Field::UserName)->text(), spaced);
    // After the refusal the button is usable again, so the member can change the form and retry.
    QVERIFY(host.form->registerBtn()->isEnabled());
    QVERIFY(!UserAccount::load());
}

// Where the phone's keyboard would cover a field, the form scrolls it into sight.
void tst_RegisterController::focusedFieldIsBroughtIntoSight() {
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    // Failing rows push the code field below the screen's edge.
    const QList<std::pair<Field, QString>> unfit{{Field::UserName, u"A"_s},
                                                 {Field::Password, u"a"_s},
                                                 {Field::Confirmation, u"b"_s},
                                                 {Field::RealName, u"1"_s},
                                                 {Field::Phone, u"0"_s}};
    for (const auto &[field, text] : unfit)
        host.field(field)->setText(text);
    // The rows must be laid out before the code field's position is measured.
    QVERIFY(host.waitForJudgement());
    kit::ScrollView *scroll = host.form->scrollView();
    const auto inSight = [&](Field field) {
        // The field's rect moved up by the scroll offset gives its place within the viewport.
        const QRect shown = host.field(field)->geometry().translated(0, -qRound(scroll->contentOffset().y()));
        return shown.top() >= 0 && shown.bottom() <= scroll->viewport()->height();
    };
    QVERIFY(!inSight(Field::Code));
    // Called directly in place of the field gaining focus; it records the field and scrolls it
    // into view.
    host.form->didBeginEditing(host.field(Field::Code));
    QCOMPARE(host.form->clickedTextField(), host.field(Field::Code));
    QVERIFY(inSight(Field::Code));
    // Scrolling works back up as well as down.
    host.form->didBeginEditing(host.field(Field::UserName));
    QVERIFY(inSight(Field::UserName));
}

void tst_RegisterController::loginLinkGoesBackAndChatOpens() {
    RegisterScreenHost host(m_host);
    auto *line = host.window.findChild<CustomAttributeView *>(u"userLoginView"_s);
    QCOMPARE(line->shownText(), u"已有账号，马上登录"_s);
    // One link: the login link.
    QCOMPARE(line->links().size(), 1);
    // The terms and the privacy policy have nowhere to lead: plain text, no links.
    auto *terms = host.window.findChild<CustomAttributeView *>(u"termsPrivacyView"_s);
    QCOMPARE(terms->shownText(), u"确认注册，即表示您同意并遵守Quenlo 用户条款 和 隐私政策"_s);
    QVERIFY(terms->links().isEmpty());

    // Opens the chat in a full-screen web controller pushed on the navigation stack.
    host.form->serviceClicked();
    QTRY_VERIFY(qobject_cast<FullScreenWebController *>(host.navigation->topViewController()));
    // Popped without animation; QTRY still waits for the form to show again.
    host.navigation->popViewControllerAnimated(false);
    QTRY_VERIFY(host.formShown());
    // Activating the login link returns to the root controller.
    line->activate(line->links().first());
    QTRY_COMPARE(host.navigation->topViewController(), host.root);
}

// Through the accessibility tree, as a screen reader sees the form: every field named by its title (the code
// field by its placeholder), every control with an action that does what a tap does.
void tst_RegisterController::everyControlIsNamedAndActs() {
    RegisterScreenHost host(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(host.rulesArrived(), replyWait);
    // The code field has no title, so its placeholder is its accessible name.
    const QList<std::pair<Field, QString>> names{
        {Field::UserName, u"用户名"_s},       {Field::Password, u"输入密码"_s},
        {Field::Confirmation, u"确认密码"_s}, {Field::RealName, u"真实姓名"_s},
        {Field::Phone, u"电话号码"_s},        {Field::Code, u"请输入您的验证码"_s}};
    for (const auto &[field, name] : names) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(host.field(field));
        QCOMPARE(accessible->text(QAccessible::Name), name);
        // Every field offers the set-focus action.
        QVERIFY(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::setFocusAction()));
    }
    // Passwords are never read out.
    host.type(Field::Password, u"abc123"_s);
    // The accessible value of the password field must not contain the typed text.
    QVERIFY(QAccessible::queryAccessibleInterface(host.field(Field::Password))
                ->text(QAccessible::Value)
                .indexOf(u"abc123"_s) < 0);

    // A fit phone is needed before the send button sends anything.
    host.type(Field::Phone, phone);
    QAccessibleInterface *sendCode = QAccessible::queryAccessibleInterface(host.sendCodeBtn());
    QCOMPARE(sendCode->text(QAccessible::Name), u"获取验证码"_s);
    // An accessibility press sends the code the same way a click does.
    sendCode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"smsRegSendSms"_s).size(), 1, replyWait);
    QTRY_VERIFY_WITH_TIMEOUT(host.form->isCodeSuccess(), replyWait);

    QAccessibleInterface *registerBtn = QAccessible::queryAccessibleInterface(host.form->registerBtn());
    QCOMPARE(registerBtn->text(QAccessible::Name), u"立即注册"_s);

    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(
        host.window.findChild<CustomAttributeView *>(u"userLoginView"_s));
    // The login line exposes one child, its link.
    QCOMPARE(line->childCount(), 1);
    QAccessibleInterface *link = line->child(0);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), u"登录"_s);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(host.navigation->topViewController(), host.root);
}

// "立即注册" never twice: whatever the input, a second press before the answer sends nothing.
void tst_RegisterController::registrationIsSentOnce_data() {
    // Each row presses the button twice by one kind of input.
    QTest::addColumn<QString>("input");
    QTest::newRow("double click") << u"click"_s;
    QTest::newRow("double Space") << u"space"_s;
    QTest::newRow("two accessibility presses") << u"accessibility"_s;
    QTest::newRow("a press during a slow request") << u"later"_s;
}

void tst_RegisterController::registrationIsSentOnce() {
    QFETCH(QString, input);
    RegisterScreenHost host(m_host);
    fillFitForm(host, m_demo, u"newplayer"_s);
    host.type(Field::Code, DemoPlatform::demoCode);
    QVERIFY(host.form->registerBtn()->isEnabled());
    // Slows the registration so the second press lands while the first request is open.
    QVERIFY(m_demo.setFault(u"smsRegCreatePlayer"_s, u"slow"_s, 1, 800));
    QPushButton *button = host.form->registerBtn();
    // Space key, an accessibility press through KitGestures, or a plain click, chosen by the row.
    const auto press = [&] {
        if (input == u"space")
            QTest::keyClick(button, Qt::Key_Space);
        else if (input == u"accessibility")
            KitGestures::press(button);
        else
            host.click(button);
    };
    press();
    // The "later" row waits longer, so its second press lands further into the open request.
    QTest::qWait(input == u"later" ? 400 : 250);
    press();
    QTRY_VERIFY_WITH_TIMEOUT(!host.waitOverlayShown(), replyWait);
    // A stored account shows the first press did register.
    QTRY_VERIFY_WITH_TIMEOUT(UserAccount::load().has_value(), replyWait);
    // One request despite two presses.
    QCOMPARE(m_demo.requestsTo(u"smsRegCreatePlayer"_s).size(), 1);
}

// Builds the application object and runs the private slots in declaration order.
QTEST_MAIN(tst_RegisterController)
#include "tst_RegisterController.moc"
