#include "support/DemoPlatform.h"

#include <QDate>
#include <QTest>

using namespace Qt::StringLiterals;

// Multi-step journeys through the demo platform: deposits, registration, password changes and the pages.
class TestDemoPlatformFlows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_demo.start()); }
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

private:
    QJsonObject result(const QJsonObject &envelope) { return envelope.value(u"result").toObject(); }

    DemoPlatform m_demo;
    QString m_token;
};

void TestDemoPlatformFlows::onlineDepositIsPaidOnTheProviderPage() {
    const QJsonObject tooSmall = m_demo.memberCall(
        u"thirdPartyDepositRequest"_s, m_token, {{u"bankTypeId"_s, u"201"_s}, {u"deposit_amount"_s, u"5"_s}});
    QCOMPARE(tooSmall.value(u"success").toBool(), false);
    const QJsonObject order =
        m_demo.memberCall(u"thirdPartyDepositRequest"_s, m_token,
                          {{u"bankTypeId"_s, u"201"_s}, {u"deposit_amount"_s, u"300"_s}});
    const QString url = result(order).value(u"url").toString();
    QVERIFY2(url.startsWith(m_demo.baseUrl() + u"/pay/gateway/"_s), qPrintable(url));
    const QString path = QUrl(url).path();
    int status = 0;
    QVERIFY(m_demo.get(path, &status).contains("pay-confirm"));
    QCOMPARE(status, 200);
    const double before = m_demo.member().value(u"mainwallet").toDouble();
    m_demo.post(path + u"/confirm"_s, {}, &status);
    QCOMPARE(status, 200);
    QCOMPARE(m_demo.member().value(u"mainwallet").toDouble(), before + 300);
    const QJsonObject record = m_demo.member().value(u"history").toArray().first().toObject();
    QCOMPARE(record.value(u"status").toString(), u"成功"_s);
    QCOMPARE(record.value(u"amount").toString(), u"300.00"_s);
}

void TestDemoPlatformFlows::manualCoinDepositSettlesAtTheRate() {
    const QJsonObject form =
        result(m_demo.memberCall(u"manualDepositForm"_s, m_token, {{u"bankTypeId"_s, u"401"_s}}));
    QCOMPARE(form.value(u"exchange_rate").toString(), u"7.12"_s);
    const QString secureId = form.value(u"secure_id").toString();
    QVERIFY(!secureId.isEmpty());
    const QJsonObject sent = m_demo.memberCall(u"manualDepositRequest"_s, m_token,
                                               {{u"bankTypeId"_s, u"401"_s},
                                                {u"secure_id"_s, secureId},
                                                {u"amount"_s, u"100"_s},
                                                {u"promo_cms_id"_s, u"8004"_s}});
    QCOMPARE(sent.value(u"success").toBool(), true);
    const QJsonObject last = result(m_demo.memberCall(u"manualDepositLastResult"_s, m_token));
    QCOMPARE(last.value(u"status").toString(), u"processing"_s);
    QCOMPARE(last.value(u"secure_id").toString(), secureId);

    const double before = m_demo.member().value(u"mainwallet").toDouble();
    QVERIFY(m_demo.settleManualDeposit());
    QCOMPARE(m_demo.member().value(u"mainwallet").toDouble(), before + 712);
    QCOMPARE(result(m_demo.memberCall(u"manualDepositLastResult"_s, m_token)).value(u"status").toString(),
             u"success"_s);
}

void TestDemoPlatformFlows::registrationCreatesAMemberWhoCanLogIn() {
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
    QCOMPARE(m_demo.call(u"smsRegCreatePlayer"_s, fields).value(u"message").toString(), u"短信验证码错误"_s);
    fields.insert(u"verify_code"_s, DemoPlatform::demoCode);
    const QJsonObject created = m_demo.call(u"smsRegCreatePlayer"_s, fields);
    QCOMPARE(created.value(u"success").toBool(), true);
    QCOMPARE(result(created).value(u"playerName").toString(), u"lihua88"_s);
    const QString token = result(created).value(u"token").toString();
    QCOMPARE(result(m_demo.memberCall(u"getPlayerProfile"_s, token, {}, u"lihua88"_s))
                 .value(u"firstName")
                 .toString(),
             u"李华"_s);
    QVERIFY(!m_demo.login(u"lihua88"_s, u"abc12345"_s).isEmpty());
}

void TestDemoPlatformFlows::passwordChangeEndsLoginsAndTakesEffect() {
    const QJsonObject wrong =
        m_demo.memberCall(u"updatePlayerPassword"_s, m_token,
                          {{u"password_old"_s, u"nope"_s}, {u"password"_s, u"newpass88"_s}});
    QCOMPARE(wrong.value(u"success").toBool(), false);
    const QJsonObject changed =
        m_demo.memberCall(u"updatePlayerPassword"_s, m_token,
                          {{u"password_old"_s, DemoPlatform::demoPassword}, {u"password"_s, u"newpass88"_s}});
    QCOMPARE(changed.value(u"success").toBool(), true);
    QVERIFY(result(changed).value(u"game_password_results").toArray().size() >= 5);
    QCOMPARE(m_demo.memberCall(u"getPlayerProfile"_s, m_token).value(u"code").toInt(), 161);
    QVERIFY(m_demo.login().isEmpty());
    QVERIFY(!m_demo.login(DemoPlatform::demoUser, u"newpass88"_s).isEmpty());
}

void TestDemoPlatformFlows::loginWithTokenRedirectsOnlyWithinTheSite_data() {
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
    const QString token = validToken ? m_token : u"0123"_s;
    int gotStatus = 0;
    QString gotLocation;
    m_demo.get(u"/iframe/auth/login_with_token/%1?next=%2"_s.arg(
                   token, QString::fromLatin1(QUrl::toPercentEncoding(next))),
               &gotStatus, &gotLocation);
    QCOMPARE(gotStatus, status);
    QCOMPARE(gotLocation, location);
}

void TestDemoPlatformFlows::pagesCarryTheScriptBridgeAndHandOff() {
    const QByteArray lobby = m_demo.get(u"/game/lobby/1"_s);
    QVERIFY(lobby.contains("localStorage.getItem('jsonTavrix')"));
    QVERIFY(lobby.contains("target=\"_blank\""));
    QVERIFY(lobby.contains("history.back()"));
    const QByteArray chat = m_demo.get(u"/chat/?topic=%3Cb%3E"_s);
    QVERIFY(chat.contains("window.webkit.messageHandlers.Tavrix"));
    QVERIFY(chat.contains("formData"));
    QVERIFY(!chat.contains("<b>"));
    int status = 0;
    QVERIFY(m_demo.get(u"/help/knowledge-base/antihijack/"_s, &status).contains("防劫持"));
    QCOMPARE(status, 200);
}

void TestDemoPlatformFlows::picturesArePngAndCounted() {
    const QString banner = result(m_demo.call(u"listBanners"_s))
                               .value(u"banners")
                               .toArray()
                               .first()
                               .toObject()
                               .value(u"banner_img_url")
                               .toString();
    const QString path = QUrl(banner).path();
    QVERIFY(m_demo.get(path).startsWith("\x89PNG"));
    m_demo.get(path);
    QCOMPARE(m_demo.requestCount(path), 2);
    QVERIFY(m_demo.setFault(u"/images/banner/"_s, u"http500raw"_s, 1));
    int status = 0;
    m_demo.get(path, &status);
    QCOMPARE(status, 500);
}

QTEST_MAIN(TestDemoPlatformFlows)
#include "tst_DemoPlatformFlows.moc"
