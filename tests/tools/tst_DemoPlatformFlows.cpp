/*
 * Drives the demo platform through multi-step member journeys and checks each step's JSON reply,
 * the member state the platform stores and the pages it serves. Each test starts from a freshly
 * reset platform and a new token for the demo member, both set in init(), so every test sees the
 * seeded accounts, wallet and password. Calls go through m_demo: call for public actions,
 * memberCall for actions that need a token, get and post for pages, and member to read stored
 * data. Hooks such as settleManualDeposit, setFault and maskCardNumbers change the server's
 * behaviour in the middle of a test.
 */
#include "support/DemoPlatform.h"

#include <QDate>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

// Multi-step journeys through the demo platform: deposits, registration, password changes and the pages.
class TestDemoPlatformFlows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Starts the server once for the whole run; if the start fails, QtTest skips every test in the
    // class.
    void initTestCase() { QVERIFY(m_demo.start()); }
    // Login comes after reset, as the card-number test also does after its own reset, so the token
    // belongs to the restored data.
    void init() {
        QVERIFY(m_demo.reset());
        m_token = m_demo.login();
        QVERIFY(!m_token.isEmpty());
    }

    void onlineDepositIsPaidOnTheProviderPage();
    void manualCoinDepositSettlesAtTheRate();
    void registrationCreatesAMemberWhoCanLogIn();
    void passwordChangeEndsLoginsAndTakesEffect();
    void loginWithTokenRedirectsOnlyWithinTheSite_data();
    void loginWithTokenRedirectsOnlyWithinTheSite();
    void pagesCarryTheScriptBridgeAndHandOff();
    void picturesArePngAndCounted();
    void bankCardChecks_data();
    void bankCardChecks();
    void bankAccountsAsSeeded();
    void cardNumbersCanBeListedMasked();

private:
    // QJsonValue::toObject gives an empty object when result is missing or not an object, so a
    // failed call reads as empty fields instead of stopping the test.
    QJsonObject result(const QJsonObject &envelope) { return envelope.value(u"result").toObject(); }

    // One server shared by all tests in this class; init() resets its state between tests.
    DemoPlatform m_demo;
    // Token for the default demo member, renewed before every test and again after the card test's
    // own reset.
    QString m_token;
};

void TestDemoPlatformFlows::onlineDepositIsPaidOnTheProviderPage() {
    // An amount of 5 on channel 201 is refused while 300 is accepted, so the lower limit for this
    // channel lies above 5 and at most 300.
    const QJsonObject tooSmall = m_demo.memberCall(
        u"thirdPartyDepositRequest"_s, m_token, {{u"bankTypeId"_s, u"201"_s}, {u"deposit_amount"_s, u"5"_s}});
    QCOMPARE(tooSmall.value(u"success").toBool(), false);
    const QJsonObject order =
        m_demo.memberCall(u"thirdPartyDepositRequest"_s, m_token,
                          {{u"bankTypeId"_s, u"201"_s}, {u"deposit_amount"_s, u"300"_s}});
    // The order answer carries a url on the platform's own host under /pay/gateway/; only its path
    // is reused, because get and post take a path.
    const QString url = result(order).value(u"url").toString();
    QVERIFY2(url.startsWith(m_demo.baseUrl() + u"/pay/gateway/"_s), qPrintable(url));
    const QString path = QUrl(url).path();
    int status = 0;
    // The gateway page must answer 200 and contain the pay-confirm marker before the payment is
    // confirmed.
    QVERIFY(m_demo.get(path, &status).contains("pay-confirm"));
    QCOMPARE(status, 200);
    // The wallet is read just before confirming, so the check below sees only this credit: a
    // wallet of 1000 must read 1300 afterwards.
    const double before = m_demo.member().value(u"mainwallet").toDouble();
    // Posting an empty body to the page path plus /confirm pays the order.
    m_demo.post(path + u"/confirm"_s, {}, &status);
    QCOMPARE(status, 200);
    QCOMPARE(m_demo.member().value(u"mainwallet").toDouble(), before + 300);
    // The test expects the new deposit first in history, with its amount as text with two
    // decimals, so 300 is stored as 300.00.
    const QJsonObject record = m_demo.member().value(u"history").toArray().first().toObject();
    QCOMPARE(record.value(u"status").toString(), u"成功"_s);
    QCOMPARE(record.value(u"amount").toString(), u"300.00"_s);
}

void TestDemoPlatformFlows::manualCoinDepositSettlesAtTheRate() {
    // Channel 401 is the coin channel; its form gives the exchange rate as text and a fresh
    // secure_id that the request must send back.
    const QJsonObject form =
        result(m_demo.memberCall(u"manualDepositForm"_s, m_token, {{u"bankTypeId"_s, u"401"_s}}));
    QCOMPARE(form.value(u"exchange_rate").toString(), u"7.12"_s);
    const QString secureId = form.value(u"secure_id").toString();
    QVERIFY(!secureId.isEmpty());
    // Success here means only that the request was accepted; the wallet changes only at settlement
    // below.
    const QJsonObject sent = m_demo.memberCall(u"manualDepositRequest"_s, m_token,
                                               {{u"bankTypeId"_s, u"401"_s},
                                                {u"secure_id"_s, secureId},
                                                {u"amount"_s, u"100"_s},
                                                {u"promo_cms_id"_s, u"8004"_s}});
    QCOMPARE(sent.value(u"success").toBool(), true);
    // Right after the request the last result is still processing and names the same secure_id,
    // which ties it to this request.
    const QJsonObject last = result(m_demo.memberCall(u"manualDepositLastResult"_s, m_token));
    QCOMPARE(last.value(u"status").toString(), u"processing"_s);
    QCOMPARE(last.value(u"secure_id").toString(), secureId);

    const double before = m_demo.member().value(u"mainwallet").toDouble();
    // Without an argument settleManualDeposit settles as success and credits amount times rate:
    // 100 × 7.12 = 712 on top of the wallet read just before.
    QVERIFY(m_demo.settleManualDeposit());
    QCOMPARE(m_demo.member().value(u"mainwallet").toDouble(), before + 712);
    QCOMPARE(result(m_demo.memberCall(u"manualDepositLastResult"_s, m_token)).value(u"status").toString(),
             u"success"_s);
}

void TestDemoPlatformFlows::registrationCreatesAMemberWhoCanLogIn() {
    // Asking for an SMS for the phone number yields a tuid ticket that the create call must carry.
    const QJsonObject sms = m_demo.call(u"smsRegSendSms"_s, {{u"contactNumber"_s, u"13912345678"_s}});
    const QString ticket = result(sms).value(u"tuid").toString();
    QVERIFY(!ticket.isEmpty());
    QMap<QString, QString> fields{{u"contactNumber"_s, u"13912345678"_s},
                                  {u"verify_code"_s, u"000000"_s},
                                  {u"tuid"_s, ticket},
                                  {u"username"_s, u"lihua88"_s},
                                  {u"password"_s, u"abc12345"_s},
                                  {u"cpassword"_s, u"abc12345"_s},
                                  {u"firstName"_s, u"李华"_s},
                                  {u"terms"_s, u"1"_s}};
    // A wrong verification code is refused with its own message before the right code is tried
    // with otherwise identical fields.
    QCOMPARE(m_demo.call(u"smsRegCreatePlayer"_s, fields).value(u"message").toString(), u"短信验证码错误"_s);
    // QMap::insert replaces the existing verify_code, so only the code differs between the two
    // attempts.
    fields.insert(u"verify_code"_s, DemoPlatform::demoCode);
    const QJsonObject created = m_demo.call(u"smsRegCreatePlayer"_s, fields);
    QCOMPARE(created.value(u"success").toBool(), true);
    QCOMPARE(result(created).value(u"playerName").toString(), u"lihua88"_s);
    // The create reply already holds a token for the new member, usable without a separate login.
    const QString token = result(created).value(u"token").toString();
    // The new member's name is passed with its token, as for every call here made for a member
    // other than the default one; the stored first name must match the submitted one.
    QCOMPARE(result(m_demo.memberCall(u"getPlayerProfile"_s, token, {}, u"lihua88"_s))
                 .value(u"firstName")
                 .toString(),
             u"李华"_s);
    // Logging in with the chosen password shows the password was stored as submitted.
    QVERIFY(!m_demo.login(u"lihua88"_s, u"abc12345"_s).isEmpty());
}

void TestDemoPlatformFlows::passwordChangeEndsLoginsAndTakesEffect() {
    // A wrong old password is refused before the real change is made.
    const QJsonObject wrong =
        m_demo.memberCall(u"updatePlayerPassword"_s, m_token,
                          {{u"password_old"_s, u"nope"_s}, {u"password"_s, u"newpass88"_s}});
    QCOMPARE(wrong.value(u"success").toBool(), false);
    const QJsonObject changed =
        m_demo.memberCall(u"updatePlayerPassword"_s, m_token,
                          {{u"password_old"_s, DemoPlatform::demoPassword}, {u"password"_s, u"newpass88"_s}});
    QCOMPARE(changed.value(u"success").toBool(), true);
    // At least five entries must come back in game_password_results.
    QVERIFY(result(changed).value(u"game_password_results").toArray().size() >= 5);
    // The old token stops working at once: the profile call answers code 161 instead of a profile.
    QCOMPARE(m_demo.memberCall(u"getPlayerProfile"_s, m_token).value(u"code").toInt(), 161);
    // login() with its defaults now gets no token, while the demo user with the new password does.
    QVERIFY(m_demo.login().isEmpty());
    QVERIFY(!m_demo.login(DemoPlatform::demoUser, u"newpass88"_s).isEmpty());
}

void TestDemoPlatformFlows::loginWithTokenRedirectsOnlyWithinTheSite_data() {
    // Each row gives token validity, the next target and the expected status and Location: an
    // in-site path is kept, a scheme-relative //host path or a full http address falls back to /,
    // and an unknown token gets 401 without a Location.
    QTest::addColumn<bool>("validToken");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("location");
    QTest::newRow("lobby") << true << u"/game/lobby/1"_s << 302 << u"/game/lobby/1"_s;
    QTest::newRow("other host") << true << u"//elsewhere.example/x"_s << 302 << u"/"_s;
    QTest::newRow("full address") << true << u"http://elsewhere.example/"_s << 302 << u"/"_s;
    QTest::newRow("unknown token") << false << u"/game/lobby/1"_s << 401 << QString();
}

void TestDemoPlatformFlows::loginWithTokenRedirectsOnlyWithinTheSite() {
    QFETCH(bool, validToken);
    QFETCH(QString, next);
    QFETCH(int, status);
    QFETCH(QString, location);
    // The value 0123 is used as a token that login never issued.
    const QString token = validToken ? m_token : u"0123"_s;
    int gotStatus = 0;
    QString gotLocation;
    // next is percent-encoded so its slashes and colon stay inside the query value; the expected
    // 302 means get must not follow the redirect but hand back status and Location.
    m_demo.get(u"/iframe/auth/login_with_token/%1?next=%2"_s.arg(
                   token, QString::fromLatin1(QUrl::toPercentEncoding(next))),
               &gotStatus, &gotLocation);
    QCOMPARE(gotStatus, status);
    QCOMPARE(gotLocation, location);
}

void TestDemoPlatformFlows::pagesCarryTheScriptBridgeAndHandOff() {
    const QByteArray lobby = m_demo.get(u"/game/lobby/1"_s);
    // The lobby page must read the saved session from localStorage, open links in a new window and
    // offer a back step.
    QVERIFY(lobby.contains("localStorage.getItem('jsonTavrix')"));
    QVERIFY(lobby.contains("target=\"_blank\""));
    QVERIFY(lobby.contains("history.back()"));
    // The topic is sent as an encoded bold tag; the page must carry the message-handler bridge and
    // formData but never contain the tag raw.
    const QByteArray chat = m_demo.get(u"/chat/?topic=%3Cb%3E"_s);
    QVERIFY(chat.contains("window.webkit.messageHandlers.Tavrix"));
    QVERIFY(chat.contains("formData"));
    QVERIFY(!chat.contains("<b>"));
    int status = 0;
    // The help page under the antihijack path must answer 200 with its expected text.
    QVERIFY(m_demo.get(u"/help/knowledge-base/antihijack/"_s, &status).contains("防劫持"));
    QCOMPARE(status, 200);
}

void TestDemoPlatformFlows::picturesArePngAndCounted() {
    // The image URL of the first banner from listBanners is taken, and only its path is fetched.
    const QString banner = result(m_demo.call(u"listBanners"_s))
                               .value(u"banners")
                               .toArray()
                               .first()
                               .toObject()
                               .value(u"banner_img_url")
                               .toString();
    const QString path = QUrl(banner).path();
    // A PNG file starts with the byte 0x89 followed by the letters PNG.
    QVERIFY(m_demo.get(path).startsWith("\x89PNG"));
    m_demo.get(path);
    // The second fetch brings the server's request count for this path to 2, so the signature
    // check's fetch counts too.
    QCOMPARE(m_demo.requestCount(path), 2);
    // setFault arms an http500raw fault on the /images/banner/ prefix with 1 as its last argument;
    // the next fetch of the banner must answer 500.
    QVERIFY(m_demo.setFault(u"/images/banner/"_s, u"http500raw"_s, 1));
    int status = 0;
    m_demo.get(path, &status);
    QCOMPARE(status, 500);
}

using Fields = QMap<QString, QString>;

void TestDemoPlatformFlows::bankCardChecks_data() {
    // Each row lists only the fields that differ from the valid card built in bankCardChecks; the
    // failure column holds the exact refusal message.
    QTest::addColumn<Fields>("changes");
    QTest::addColumn<QString>("failure"); // empty: added
    QTest::newRow("added") << Fields() << QString();
    // A municipality may name itself as both province and city, and a county-level city may sit
    // directly under its province; both must be added.
    QTest::newRow("municipality") << Fields{{u"province"_s, u"重庆市"_s}, {u"city"_s, u"重庆市"_s}}
                                  << QString();
    QTest::newRow("county-level city of a province")
        << Fields{{u"province"_s, u"湖北省"_s}, {u"city"_s, u"仙桃市"_s}} << QString();
    // Each failing row breaks one rule: an unknown bank type, a number of only 8 digits, a number
    // already bound to the demo member, a holder other than the real name, a blank province, a
    // city of another province, a district as city and a branch of spaces only.
    QTest::newRow("unknown bank") << Fields{{u"bankTypeId"_s, u"99"_s}} << u"请选择开户银行"_s;
    QTest::newRow("short number") << Fields{{u"bankAccNum"_s, u"62220202"_s}} << u"银行卡号应为12-19位数字"_s;
    QTest::newRow("bound number") << Fields{{u"bankAccNum"_s, u"6214830012345678"_s}} << u"该银行卡已绑定"_s;
    QTest::newRow("another holder") << Fields{{u"bankAccName"_s, u"李华"_s}}
                                    << u"持卡人姓名须与真实姓名一致"_s;
    QTest::newRow("no province") << Fields{{u"province"_s, QString()}} << u"请选择开户省"_s;
    QTest::newRow("city of another province")
        << Fields{{u"city"_s, u"杭州市"_s}} << u"请选择开户省内的开户市"_s;
    QTest::newRow("district as city") << Fields{{u"city"_s, u"南山区"_s}} << u"请选择开户省内的开户市"_s;
    QTest::newRow("blank branch") << Fields{{u"branch"_s, u"  "_s}} << u"请输入开户支行名称"_s;
}

void TestDemoPlatformFlows::bankCardChecks() {
    QFETCH(const Fields, changes);
    QFETCH(const QString, failure);
    // The base card is valid for the demo member; QMap::insert(map) overwrites its keys with the
    // row's values, so a row with an empty province still sends the key, just blank.
    QMap<QString, QString> card{{u"bankTypeId"_s, u"5"_s},     {u"bankAccNum"_s, u"6013820000123456789"_s},
                                {u"bankAccName"_s, u"张伟"_s}, {u"province"_s, u"广东省"_s},
                                {u"city"_s, u"深圳市"_s},      {u"branch"_s, u"福田支行"_s}};
    card.insert(changes);
    const QJsonObject reply = m_demo.memberCall(u"addPlayerWithdrawAccount"_s, m_token, card);
    // Stored accounts are read from the server after the call, so a refusal is also shown to have
    // saved nothing.
    const QJsonArray accounts = m_demo.member().value(u"bank_accounts"_s).toArray();
    if (failure.isEmpty()) {
        QCOMPARE(reply.value(u"message").toString(), u"银行卡添加成功"_s);
        // The demo member is seeded with three accounts, so a successful add makes four, with the
        // new card last and not the default.
        QCOMPARE(accounts.size(), 4);
        QCOMPARE(accounts.last().toObject().value(u"city").toString(), card.value(u"city"_s));
        QCOMPARE(accounts.last().toObject().value(u"isDefault").toBool(), false);
    } else {
        QCOMPARE(reply.value(u"success").toBool(), false);
        QCOMPARE(reply.value(u"message").toString(), failure);
        // Still three accounts after a refusal.
        QCOMPARE(accounts.size(), 3);
    }
}

// The withdrawal and bank screens rely on these: three accounts for the demo member, the third sending its
// flag as text, and a member without any whose first card becomes the default.
void TestDemoPlatformFlows::bankAccountsAsSeeded() {
    const QJsonArray accounts =
        m_demo.memberCall(u"listPlayerWithdrawAccounts"_s, m_token).value(u"result").toArray();
    QCOMPARE(accounts.size(), 3);
    // Comparing QJsonValue keeps the JSON type, so the boolean true and the text 0 are checked as
    // sent and cannot pass for each other.
    QCOMPARE(accounts.at(0).toObject().value(u"isDefault"), QJsonValue(true));
    QCOMPARE(accounts.at(2).toObject().value(u"isDefault"), QJsonValue(u"0"_s));
    QVERIFY(accounts.at(2).toObject().value(u"bankName").toString().startsWith(u"_json:"_s));

    // The second member starts with no cards; its token is used together with its name for both
    // the list and the add.
    const QString lihua = m_demo.login(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    QVERIFY(m_demo.memberCall(u"listPlayerWithdrawAccounts"_s, lihua, {}, DemoPlatform::secondUser)
                .value(u"result")
                .toArray()
                .isEmpty());
    const QJsonObject added = m_demo.memberCall(u"addPlayerWithdrawAccount"_s, lihua,
                                                {{u"bankTypeId"_s, u"8"_s},
                                                 {u"bankAccNum"_s, u"6230580000000001"_s},
                                                 {u"bankAccName"_s, u"李华"_s},
                                                 {u"province"_s, u"浙江省"_s},
                                                 {u"city"_s, u"杭州市"_s},
                                                 {u"branch"_s, u"文三路支行"_s}},
                                                DemoPlatform::secondUser);
    QVERIFY(added.value(u"success").toBool());
    // member() with a name reads that member's stored data instead of the default member's.
    const QJsonArray lihuas = m_demo.member(DemoPlatform::secondUser).value(u"bank_accounts"_s).toArray();
    QCOMPARE(lihuas.size(), 1);
    QCOMPARE(lihuas.at(0).toObject().value(u"isDefault"), QJsonValue(true));
}

// The platform keeps the whole numbers: only the list shows them masked, and a bound number is still refused.
void TestDemoPlatformFlows::cardNumbersCanBeListedMasked() {
    // numbers() asks the server again on each call, so every comparison sees the current masking
    // setting.
    const auto numbers = [this] {
        QStringList shown;
        for (const QJsonValue &account :
             m_demo.memberCall(u"listPlayerWithdrawAccounts"_s, m_token).value(u"result").toArray())
            shown << account.toObject().value(u"bankAccountNumber").toString();
        return shown;
    };
    // The three seeded numbers in full, in list order.
    const QStringList full{u"6222020200112233445"_s, u"6214830012345678"_s, u"6217001234567890123"_s};
    QCOMPARE(numbers(), full);
    // With masking on, all but the last four digits become asterisks and the length stays: the
    // 19-digit number shows 15 asterisks then 3445.
    QVERIFY(m_demo.maskCardNumbers());
    QCOMPARE(numbers(),
             QStringList({u"***************3445"_s, u"************5678"_s, u"***************0123"_s}));
    // The second seeded number is sent again in full while the list is masked.
    const QJsonObject again = m_demo.memberCall(u"addPlayerWithdrawAccount"_s, m_token,
                                                {{u"bankTypeId"_s, u"2"_s},
                                                 {u"bankAccNum"_s, u"6214830012345678"_s},
                                                 {u"bankAccName"_s, u"张伟"_s},
                                                 {u"province"_s, u"广东省"_s},
                                                 {u"city"_s, u"广州市"_s},
                                                 {u"branch"_s, u"天河支行"_s}});
    QCOMPARE(again.value(u"message").toString(), u"该银行卡已绑定"_s);
    // maskCardNumbers(false) brings back the full numbers.
    QVERIFY(m_demo.maskCardNumbers(false));
    QCOMPARE(numbers(), full);
    // Masking is switched on again before reset, to show that reset followed by a new login brings
    // the full numbers back.
    QVERIFY(m_demo.maskCardNumbers());
    QVERIFY(m_demo.reset());
    m_token = m_demo.login();
    QCOMPARE(numbers(), full);
}

// Generates main, which creates the application object and runs each private slot of the class as
// a test.
QTEST_MAIN(TestDemoPlatformFlows)
#include "tst_DemoPlatformFlows.moc"
