/*
 * Drives a running demo platform over real HTTP and through its helper calls, and asserts that it
 * refuses what a strict server would refuse: wrong HTTP methods, POST fields in the query, absent
 * required fields, a reused deposit reference and faults armed per endpoint. send() issues one raw
 * request through the shared network manager, waits for it and returns its status and body.
 * loggedIn() adds the key, the demo user and a fresh login token to a field map. initTestCase
 * starts the platform once and init resets it before every test and data row. The last test reads
 * the platform's request log to check how secrets are masked.
 */
#include "support/DemoPlatform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// Status and raw body of one HTTP reply; envelope() yields an empty object when the body is not a
// JSON object, so every lookup on such a body reads as absent.
struct RawReply {
    int status = 0;
    QByteArray body;
    QJsonObject envelope() const { return QJsonDocument::fromJson(body).object(); }
};

// Builds a urlencoded body, percent-encoding each key and value; QMap iterates in key order, so
// {username: demo, api_key: k} becomes "api_key=k&username=demo", and an empty map gives an empty
// body.
QByteArray formOf(const QMap<QString, QString> &fields) {
    QByteArray form;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        form += (form.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(it.key()) + '=' +
                QUrl::toPercentEncoding(it.value());
    return form;
}

} // namespace

// The demo platform refuses what a real server refuses, so that the app is never tested against leniency.
class TestDemoPlatformStrictness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failed start aborts the whole run, since no test can work without the platform.
    void initTestCase() { QVERIFY(m_demo.start()); }
    // Runs before every test function and every data row, so each case starts from the state that
    // reset() leaves.
    void init() { QVERIFY(m_demo.reset()); }

    void eachEndpointAnswersOnlyItsMethod_data();
    void eachEndpointAnswersOnlyItsMethod();
    void postFieldsComeFromTheBodyOnly();
    void userNameCheckReadsTheNameFromThePathOnly();
    void missingRequiredFieldIsRefusedInChinese_data();
    void missingRequiredFieldIsRefusedInChinese();
    void emptyFieldIsLeftToTheEndpoint();
    void depositReferenceIsSingleUse();
    void switchboardFaults_data();
    void switchboardFaults();
    void logMasksSecrets();

private:
    RawReply send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {});
    QMap<QString, QString> loggedIn(QMap<QString, QString> fields = {});

    DemoPlatform m_demo;
    // One manager is shared by every send() in the run.
    QNetworkAccessManager m_network;
};

RawReply TestDemoPlatformStrictness::send(const QByteArray &method, const QString &pathAndQuery,
                                          const QByteArray &body) {
    QNetworkRequest request(m_demo.url(pathAndQuery));
    // Every request carries the form content type, even a GET, so the method and where the fields
    // go are the only things a test varies.
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    // The 30 s transfer timeout ends a stuck request before the 40 s spy wait gives up, so a hung
    // endpoint returns as a reply without a status instead of as a wait that ran out.
    request.setTransferTimeout(30000);
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
    // The spy is connected before isFinished() is checked, so a reply that has already finished
    // needs no wait and one that finishes later is still caught.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(40000);
    // A reply with no HTTP status, such as one ended by the timeout, reads as status 0.
    RawReply raw{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    // The body is already read; deleteLater lets the reply finish delivering any queued signals
    // before it goes.
    reply->deleteLater();
    return raw;
}

// insert overwrites any api_key, username or token the caller passed, and each call makes a fresh
// m_demo.login() for the token.
QMap<QString, QString> TestDemoPlatformStrictness::loggedIn(QMap<QString, QString> fields) {
    fields.insert(u"api_key"_s, m_demo.apiKey());
    fields.insert(u"username"_s, DemoPlatform::demoUser);
    fields.insert(u"token"_s, m_demo.login());
    return fields;
}

// login and listBanners must answer only POST and the name check only GET; every other method is
// expected to get 405.
void TestDemoPlatformStrictness::eachEndpointAnswersOnlyItsMethod_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    // Both %1 take the API key, once as a path segment and once in the query; "demo" is the name
    // being checked.
    const QString exists = u"/api/player_center/isPlayerExist/%1/demo?api_key=%1"_s;
    QTest::newRow("login by POST") << QByteArray("POST") << u"/api/player_center/login"_s << 200;
    QTest::newRow("login by GET") << QByteArray("GET") << u"/api/player_center/login"_s << 405;
    QTest::newRow("login by PUT") << QByteArray("PUT") << u"/api/player_center/login"_s << 405;
    QTest::newRow("banners by DELETE") << QByteArray("DELETE") << u"/api/player_center/listBanners"_s << 405;
    QTest::newRow("name check by GET") << QByteArray("GET") << exists << 200;
    QTest::newRow("name check by POST") << QByteArray("POST") << exists << 405;
}

void TestDemoPlatformStrictness::eachEndpointAnswersOnlyItsMethod() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    // Every non-GET row carries the same valid login form, so a 405 can come only from the method
    // and never from the fields.
    const QByteArray body = formOf({{u"api_key"_s, m_demo.apiKey()},
                                    {u"username"_s, DemoPlatform::demoUser},
                                    {u"password"_s, DemoPlatform::demoPassword}});
    // GET rows send no body, so the name check gets its inputs from the path and the query alone.
    const RawReply reply = send(method, path.arg(m_demo.apiKey()), method == "GET" ? QByteArray() : body);
    QCOMPARE(reply.status, status);
    if (status == 405) {
        // toBool(true) makes an absent success field read as true, so a reply without one fails
        // here instead of passing as false.
        QCOMPARE(reply.envelope().value(u"success").toBool(true), false);
        QCOMPARE(reply.envelope().value(u"code").toInt(), 405);
        QCOMPARE(reply.envelope().value(u"message").toString(), u"请求方法不被允许"_s);
    }
}

// The login fields sit in the query and only the key is in the body. The platform must read POST
// fields from the body alone, so it answers 107 MissingField for the absent username and password.
void TestDemoPlatformStrictness::postFieldsComeFromTheBodyOnly() {
    QUrlQuery query;
    query.addQueryItem(u"username"_s, DemoPlatform::demoUser);
    query.addQueryItem(u"password"_s, DemoPlatform::demoPassword);
    const RawReply inQuery = send("POST", u"/api/player_center/login?"_s + query.toString(),
                                  formOf({{u"api_key"_s, m_demo.apiKey()}}));
    QCOMPARE(inQuery.envelope().value(u"success").toBool(true), false);
    QCOMPARE(inQuery.envelope().value(u"code").toInt(), 107);

    // The reverse case: a key that appears only in the query of a POST counts as no key, which
    // gives 2, BadApiKey.
    const RawReply keyInQuery = send("POST", u"/api/player_center/listBanners?api_key="_s + m_demo.apiKey());
    QCOMPARE(keyInQuery.envelope().value(u"code").toInt(), 2);
}

// With no name segment in the path, the username in the query is not used and the call gets 107.
// With "nobody" in the path, that name is the one checked, even though the query still names demo.
void TestDemoPlatformStrictness::userNameCheckReadsTheNameFromThePathOnly() {
    const RawReply noName =
        send("GET", u"/api/player_center/isPlayerExist?api_key=%1&username=demo"_s.arg(m_demo.apiKey()));
    QCOMPARE(noName.envelope().value(u"success").toBool(true), false);
    QCOMPARE(noName.envelope().value(u"code").toInt(), 107);
    const RawReply free = send(
        "GET", u"/api/player_center/isPlayerExist/%1/nobody?api_key=%1&username=demo"_s.arg(m_demo.apiKey()));
    QCOMPARE(free.envelope().value(u"code").toInt(), 106); // the name in the path is free
}

// Each row gives the endpoint, whether it needs a logged-in member, the key=value pairs actually
// sent and the one required field left out.
void TestDemoPlatformStrictness::missingRequiredFieldIsRefusedInChinese_data() {
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QStringList>("fields"); // key=value pairs that are sent
    QTest::addColumn<QString>("missing");
    QTest::newRow("login without password")
        << u"login"_s << false << QStringList{u"username=demo"_s} << u"password"_s;
    QTest::newRow("registration code without number")
        << u"smsRegSendSms"_s << false << QStringList{} << u"contactNumber"_s;
    QTest::newRow("transfer without amount")
        << u"transfer"_s << true << QStringList{u"transfer_to=0"_s} << u"amount"_s;
    QTest::newRow("withdrawal without account")
        << u"manualWithdraw"_s << true << QStringList{u"amount=100"_s} << u"bankDetailsId"_s;
    QTest::newRow("bank card without number")
        << u"addPlayerWithdrawAccount"_s << true << QStringList{u"bankTypeId=1"_s, u"bankAccName=张伟"_s}
        << u"bankAccNum"_s;
    QTest::newRow("manual deposit without reference")
        << u"manualDepositRequest"_s << true << QStringList{u"bankTypeId=301"_s, u"amount=500"_s}
        << u"secure_id"_s;
    QTest::newRow("promotion without id") << u"applyPromo"_s << true << QStringList{} << u"promo_cms_id"_s;
}

void TestDemoPlatformStrictness::missingRequiredFieldIsRefusedInChinese() {
    QFETCH(QString, endpoint);
    QFETCH(bool, member);
    QFETCH(QStringList, fields);
    QFETCH(QString, missing);
    QMap<QString, QString> sent;
    // section(u'=', 1) takes everything after the first '=', so a value that itself contains '='
    // stays whole.
    for (const QString &pair : fields)
        sent.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    // Member rows pass a fresh login token, so the login check passes and the left-out field is
    // the only fault.
    const QJsonObject reply =
        member ? m_demo.memberCall(endpoint, m_demo.login(), sent) : m_demo.call(endpoint, sent);
    QCOMPARE(reply.value(u"success").toBool(true), false);
    QCOMPARE(reply.value(u"code").toInt(), 107);
    // The expected text is the dispatcher's missing-field message with the field name appended.
    QCOMPARE(reply.value(u"message").toString(), u"缺少必填参数："_s + missing);
}

void TestDemoPlatformStrictness::emptyFieldIsLeftToTheEndpoint() {
    // Present but empty is no missing field: the endpoint's own check answers.
    const QJsonObject reply = m_demo.memberCall(u"transfer"_s, m_demo.login(),
                                                {{u"transfer_to"_s, u"0"_s}, {u"amount"_s, QString()}});
    // amount is present but empty, so the dispatcher's presence check passes and any code that
    // comes back is the transfer handler's, never 107.
    QVERIFY(reply.value(u"code").toInt() != 107);
}

// A deposit form issues a secure_id. The first request with it succeeds, a repeat gets 105
// AlreadyDone, an id never issued gets 104 NotFound, and exactly one history record carries the
// real id.
void TestDemoPlatformStrictness::depositReferenceIsSingleUse() {
    const QString token = m_demo.login();
    const QString reference = m_demo.memberCall(u"manualDepositForm"_s, token, {{u"bankTypeId"_s, u"301"_s}})
                                  .value(u"result")
                                  .toObject()
                                  .value(u"secure_id")
                                  .toString();
    QVERIFY(!reference.isEmpty());
    const auto deposit = [&](const QString &secureId) {
        return m_demo.memberCall(u"manualDepositRequest"_s, token,
                                 {{u"bankTypeId"_s, u"301"_s},
                                  {u"secure_id"_s, secureId},
                                  {u"amount"_s, u"500"_s},
                                  {u"is_mobile"_s, u"1"_s},
                                  {u"promo_cms_id"_s, QString()}});
    };
    QCOMPARE(deposit(reference).value(u"success").toBool(), true);
    const QJsonObject again = deposit(reference);
    QCOMPARE(again.value(u"success").toBool(true), false);
    QCOMPARE(again.value(u"code").toInt(), 105);
    QCOMPARE(again.value(u"message").toString(), u"该存款单已提交，请勿重复提交"_s);
    const QJsonObject madeUp = deposit(u"M0001"_s);
    QCOMPARE(madeUp.value(u"code").toInt(), 104);
    int recorded = 0;
    // Counts the history records that carry this reference; a refused repeat must not have added a
    // second one.
    for (const QJsonValue &record : m_demo.member().value(u"history").toArray())
        recorded += record.toObject().value(u"secure_id").toString() == reference ? 1 : 0;
    QCOMPARE(recorded, 1);
    // All three attempts are logged, the refused ones included, so the log counts requests and not
    // accepted deposits.
    QCOMPARE(m_demo.requestsTo(u"manualDepositRequest"_s).size(), 3);
}

// Each row arms one fault kind on listBanners and gives the status and a body fragment that the
// raw reply must carry.
void TestDemoPlatformStrictness::switchboardFaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contains");
    QTest::newRow("envelope with HTTP 400") << u"http400env"_s << 400 << QByteArray(R"("success":false)");
    // The fragment is "amount":1 followed by 400 zeros and a brace. That is a 401-digit integer,
    // beyond the range of a double, so the raw body must carry it digit for digit.
    QTest::newRow("number too large for a double")
        << u"hugenumber"_s << 200 << QByteArray(R"("amount":1)" + QByteArray(400, '0') + "}");
}

void TestDemoPlatformStrictness::switchboardFaults() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, contains);
    // The fault is armed before the test's only request; init() resets the platform before each
    // row.
    QVERIFY(m_demo.setFault(u"listBanners"_s, kind, 1));
    const RawReply reply =
        send("POST", u"/api/player_center/listBanners"_s, formOf({{u"api_key"_s, m_demo.apiKey()}}));
    QCOMPARE(reply.status, status);
    // On failure the raw body is printed, so the fault's actual output shows in the test log.
    QVERIFY2(reply.body.contains(contains), reply.body.constData());
    // A 400 fault must still send a full envelope, with code 400 and the bad-request message.
    if (kind == u"http400env") {
        QCOMPARE(reply.envelope().value(u"code").toInt(), 400);
        QCOMPARE(reply.envelope().value(u"message").toString(), u"请求参数错误"_s);
    }
}

// The token travels in a body, in a query and in an iframe path, and the card number travels in a
// body. None of these, nor the demo password, may appear anywhere in the serialized request log.
void TestDemoPlatformStrictness::logMasksSecrets() {
    const QMap<QString, QString> login = loggedIn({{u"bankTypeId"_s, u"1"_s},
                                                   {u"bankAccNum"_s, u"6222020200112233445"_s},
                                                   {u"bankAccName"_s, u"张伟"_s}});
    const QString token = login.value(u"token"_s);
    QVERIFY(!token.isEmpty());
    send("POST", u"/api/player_center/addPlayerWithdrawAccount"_s, formOf(login));
    send("POST", u"/api/player_center/getPlayerProfile?token=%1"_s.arg(token), formOf(login));
    m_demo.get(u"/iframe/auth/login_with_token/%1?next=/site/"_s.arg(token));

    // Serializing the whole log to JSON catches a secret in any field, target or path at once.
    const QByteArray log = QJsonDocument(m_demo.requests()).toJson();
    for (const QString &secret : {token, u"6222020200112233445"_s, DemoPlatform::demoPassword})
        QVERIFY2(!log.contains(secret.toUtf8()), qPrintable(secret));
    const QJsonObject card = m_demo.lastRequest(u"addPlayerWithdrawAccount"_s).value(u"fields").toObject();
    // The card keeps only its last four digits: the 19-digit number becomes 15 asterisks followed
    // by 3445.
    QCOMPARE(card.value(u"bankAccNum").toString(), u"***************3445"_s);
    QCOMPARE(card.value(u"token").toString(), DemoPlatform::masked(token));
    // The holder's name is not masked and is logged exactly as sent.
    QCOMPARE(card.value(u"bankAccName").toString(), u"张伟"_s);
    const QJsonObject profile = m_demo.lastRequest(u"getPlayerProfile"_s);
    // In the logged target the token is replaced by its masked form, which is then percent-encoded
    // like any query value.
    QVERIFY(profile.value(u"target").toString().endsWith(
        u"?token="_s + QString::fromLatin1(QUrl::toPercentEncoding(DemoPlatform::masked(token)))));
    // The login done for the token is in the log too, with its password shown as three asterisks.
    QCOMPARE(m_demo.lastRequest(u"login"_s).value(u"fields").toObject().value(u"password").toString(),
             u"***"_s);
}

QTEST_MAIN(TestDemoPlatformStrictness)
#include "tst_DemoPlatformStrictness.moc"
