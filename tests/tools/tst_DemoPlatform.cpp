/*
 * Checks the demo platform's behaviour over HTTP: its seeded members, wallets, reports, uploads,
 * mail and promotions, and the switches tests use to break or reshape replies. initTestCase()
 * starts the platform once, and init() resets it before every test function and data row. Most
 * calls go through DemoPlatform's helpers. rawPost and uploadKyc build requests by hand on the
 * test's own QNetworkAccessManager, so status codes, transport errors and multipart bodies can be
 * seen as a client sees them.
 */
#include "support/DemoPlatform.h"

#include <QHttpMultiPart>
#include <QImage>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The outcome of one hand-made request; status stays 0 when no HTTP status came back, and body
// stays empty when the reply was no longer open.
struct RawReply {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

} // namespace

class TestDemoPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The platform's process lives for the whole binary.
    void initTestCase() { QVERIFY(m_demo.start()); }
    // Each test function and each data row starts from the seed, so none sees another's logins,
    // balances or switches.
    void init() { QVERIFY(m_demo.reset()); }

    void loginTokenOpensMemberEndpoints();
    void memberEndpointsRefuseUnknownLogins_data();
    void memberEndpointsRefuseUnknownLogins();
    void wrongApiKeyIsRefused();
    void wrongPasswordIsRefusedInChinese();
    void transferMovesGameWalletsToMainWallet();
    void withdrawalTakesMoneyAndAddsRecord();
    void envelopeFaultsReplaceTheReply_data();
    void envelopeFaultsReplaceTheReply();
    void transportFaultsBreakTheConnection_data();
    void transportFaultsBreakTheConnection();
    void faultCountRunsOut();
    void failureFaultSendsTheGivenEnvelope();
    void failureFaultNeedsACode();
    void secondMemberSendsAmountsAsWritten();
    void secondMemberBalanceFollowsTransfer();
    void memberWithoutGameWalletsGetsNoWallets();
    void userNameCheckDecodesThePathSegment();
    void logRecordsMultipartParts();
    void kycUploadTakesJpegAndPngUpTo5MB_data();
    void kycUploadTakesJpegAndPngUpTo5MB();
    void secondMemberHasASamplePictureAndNoMail();
    void passwordChangeNeedsLettersAndDigits_data();
    void passwordChangeNeedsLettersAndDigits();
    void passwordChangeCanLeaveOutTheResults();
    void verificationMailWaitsAMinute();
    void gameListNeedsPaging();
    void promotionsCoverEveryCategoryShape();
    void promotionListCanChangeUntilReset();

private:
    // Form-posts the fields to an API endpoint and waits for the whole reply.
    RawReply rawPost(const QString &endpoint, const QMap<QString, QString> &fields, int timeoutMs = 5000);
    QMap<QString, QString> loggedIn();
    QJsonObject balanceOf(const QString &username, const QString &password);
    // Uploads pictures for the member in login, together with an id number, and returns the parsed
    // reply envelope.
    QJsonObject uploadKyc(const QMap<QString, QString> &login, const QList<QByteArray> &pictures,
                          const QString &idNumber);

    DemoPlatform m_demo;
    QNetworkAccessManager m_network;
};

RawReply TestDemoPlatform::rawPost(const QString &endpoint, const QMap<QString, QString> &fields,
                                   int timeoutMs) {
    // Fields are joined in the map's key order as key=value pairs, each side percent-encoded, e.g.
    // {a: "x y", b: "1"} gives a=x%20y&b=1.
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(it.key()) + '=' +
                QUrl::toPercentEncoding(it.value());
    QNetworkRequest request(QUrl(m_demo.apiBaseUrl() + endpoint));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    // The transfer timeout makes Qt abort a stalled transfer with an error, so the hang fault ends
    // the request; the spy waits five seconds longer than that.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = m_network.post(request, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply can already be finished here, and waiting for its signal would then only run into
    // the time-out.
    if (!reply->isFinished())
        finished.wait(timeoutMs + 5000);
    RawReply raw{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 reply->isOpen() ? reply->readAll() : QByteArray()};
    // The reply belongs to the caller; deleteLater frees it once control returns to the event
    // loop.
    reply->deleteLater();
    return raw;
}

// Logs the demo user in afresh and gives the form fields a member call needs: key, name and the
// new token.
QMap<QString, QString> TestDemoPlatform::loggedIn() {
    const QString token = m_demo.login();
    return {{u"api_key"_s, m_demo.apiKey()}, {u"username"_s, DemoPlatform::demoUser}, {u"token"_s, token}};
}

// Logs that member in and reads a refreshed balance, passing the username along with the token.
QJsonObject TestDemoPlatform::balanceOf(const QString &username, const QString &password) {
    const QString token = m_demo.login(username, password);
    return m_demo.memberCall(u"queryPlayerBalance"_s, token, {{u"refresh"_s, u"1"_s}}, username)
        .value(u"result")
        .toObject();
}

void TestDemoPlatform::loginTokenOpensMemberEndpoints() {
    const QJsonObject login =
        m_demo.call(u"login"_s, {{u"username"_s, u"demo"_s}, {u"password"_s, u"demo1234"_s}});
    QCOMPARE(login.value(u"success").toBool(), true);
    const QJsonObject account = login.value(u"result").toObject();
    QCOMPARE(account.value(u"playerName").toString(), u"demo"_s);
    QVERIFY(account.value(u"playerId").isString());
    const QString token = account.value(u"token").toString();
    // Login tokens are 32 characters long.
    QCOMPARE(token.size(), 32);

    const QJsonObject balance = m_demo.memberCall(u"queryPlayerBalance"_s, token, {{u"refresh"_s, u"1"_s}});
    QCOMPARE(balance.value(u"success").toBool(), true);
    const QJsonObject result = balance.value(u"result").toObject();
    // The demo user's seeded main wallet; withdrawalTakesMoneyAndAddsRecord starts from the same
    // 1288.5.
    QCOMPARE(result.value(u"mainwallet").toDouble(), 1288.5);
    QVERIFY(result.value(u"subwallets").toObject().size() >= 5);
    // wallets_mapping turns a game wallet's key into the game's name.
    QCOMPARE(result.value(u"wallets_mapping").toObject().value(u"1").toObject().value(u"game").toString(),
             u"AG视讯"_s);
}

void TestDemoPlatform::memberEndpointsRefuseUnknownLogins_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("logoutFirst");
    QTest::newRow("no token") << QString() << false;
    QTest::newRow("made-up token") << u"00000000000000000000000000000000"_s << false;
    // With logoutFirst the token column is not used: the test logs in and logs that token out
    // first.
    QTest::newRow("token after logout") << u"login"_s << true;
}

void TestDemoPlatform::memberEndpointsRefuseUnknownLogins() {
    QFETCH(QString, token);
    QFETCH(bool, logoutFirst);
    if (logoutFirst) {
        token = m_demo.login();
        QCOMPARE(m_demo.memberCall(u"logout"_s, token).value(u"success").toBool(), true);
    }
    const QJsonObject reply = m_demo.memberCall(u"getPlayerProfile"_s, token);
    QCOMPARE(reply.value(u"success").toBool(), false);
    // All three rows must get the same refusal: code 161 and some message.
    QCOMPARE(reply.value(u"code").toInt(), 161);
    QVERIFY(!reply.value(u"message").toString().isEmpty());
}

void TestDemoPlatform::wrongApiKeyIsRefused() {
    // A key the platform does not issue; the reply is still a JSON envelope, with code 2.
    const RawReply reply = rawPost(u"listBanners"_s, {{u"api_key"_s, u"ffffffffffffffffffffffffffffffff"_s}});
    const QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
    QCOMPARE(envelope.value(u"success").toBool(), false);
    QCOMPARE(envelope.value(u"code").toInt(), 2);
    QVERIFY(!envelope.value(u"message").toString().isEmpty());
}

void TestDemoPlatform::wrongPasswordIsRefusedInChinese() {
    const QJsonObject reply =
        m_demo.call(u"login"_s, {{u"username"_s, u"demo"_s}, {u"password"_s, u"nope123"_s}});
    QCOMPARE(reply.value(u"success").toBool(), false);
    QCOMPARE(reply.value(u"message").toString(), u"用户名或密码错误"_s);
    // The platform's request log must not keep the password as sent: the logged field may not
    // contain even part of it.
    QVERIFY(!m_demo.lastRequest(u"login"_s)
                 .value(u"fields")
                 .toObject()
                 .value(u"password")
                 .toString()
                 .contains(u"nope"));
}

void TestDemoPlatform::transferMovesGameWalletsToMainWallet() {
    const QString token = m_demo.login();
    const QJsonObject before = m_demo.member();
    double games = 0;
    // The sum of every game wallet before the sweep, which must be above zero for the test to mean
    // anything.
    for (const QJsonValue &amount : before.value(u"subwallets").toObject())
        games += amount.toDouble();
    QVERIFY(games > 0);

    const QJsonObject reply =
        m_demo.memberCall(u"transfer"_s, token, {{u"transfer_to"_s, u"0"_s}, {u"amount"_s, QString()}});
    QCOMPARE(reply.value(u"success").toBool(), true);
    const QJsonObject after = m_demo.member();
    QCOMPARE(after.value(u"mainwallet").toDouble(), before.value(u"mainwallet").toDouble() + games);
    for (const QJsonValue &amount : after.value(u"subwallets").toObject())
        QCOMPARE(amount.toDouble(), 0.0);

    // Today's transfer records, with both dates written as yyyy-MM-dd; at least two must exist,
    // and the first must describe a transfer.
    const QJsonObject today =
        m_demo.memberCall(u"getPlayerReports"_s, token,
                          {{u"trans_type"_s, u"transfer"_s},
                           {u"time_from"_s, QDate::currentDate().toString(u"yyyy-MM-dd")},
                           {u"time_to"_s, QDate::currentDate().toString(u"yyyy-MM-dd")},
                           {u"game_platform_id"_s, QString()}});
    const QJsonArray records = today.value(u"result").toArray();
    QVERIFY(records.size() >= 2);
    QVERIFY(records.first().toObject().value(u"transaction_type").toString().contains(u"转款到"_s));

    // With every game wallet at 0, a second sweep is refused.
    const QJsonObject again =
        m_demo.memberCall(u"transfer"_s, token, {{u"transfer_to"_s, u"0"_s}, {u"amount"_s, QString()}});
    QCOMPARE(again.value(u"success").toBool(), false);
}

void TestDemoPlatform::withdrawalTakesMoneyAndAddsRecord() {
    const QString token = m_demo.login();
    // Far beyond the balance, so it is refused; the 1188.5 checked below (1288.5 − 100) shows this
    // refused attempt took nothing.
    const QJsonObject tooMuch = m_demo.memberCall(
        u"manualWithdraw"_s, token, {{u"amount"_s, u"999999"_s}, {u"bankDetailsId"_s, u"501"_s}});
    QCOMPARE(tooMuch.value(u"success").toBool(), false);
    const QJsonObject reply = m_demo.memberCall(u"manualWithdraw"_s, token,
                                                {{u"amount"_s, u"100"_s}, {u"bankDetailsId"_s, u"501"_s}});
    QCOMPARE(reply.value(u"success").toBool(), true);
    const QJsonObject after = m_demo.member();
    QCOMPARE(after.value(u"mainwallet").toDouble(), 1188.5);
    // The new withdrawal heads the member's history.
    QCOMPARE(after.value(u"history").toArray().first().toObject().value(u"trans_type").toString(),
             u"withdrawal"_s);
}

void TestDemoPlatform::envelopeFaultsReplaceTheReply_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("start");
    // Each row names a fault kind, the HTTP status it must produce and what the raw body must
    // start with.
    QTest::newRow("code161") << u"code161"_s << 200 << QByteArray(R"({"code":161)");
    QTest::newRow("array") << u"array"_s << 200 << QByteArray("[");
    QTest::newRow("bare") << u"bare"_s << 200 << QByteArray(R"("ok")");
    QTest::newRow("nonjson") << u"nonjson"_s << 200 << QByteArray("<html>");
    QTest::newRow("empty") << u"empty"_s << 200 << QByteArray();
    QTest::newRow("http500env") << u"http500env"_s << 500 << QByteArray(R"({"code":500)");
    QTest::newRow("http500raw") << u"http500raw"_s << 500 << QByteArray("<html>");
}

void TestDemoPlatform::envelopeFaultsReplaceTheReply() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, start);
    QVERIFY(m_demo.setFault(u"listBanners"_s, kind));
    const RawReply reply = rawPost(u"listBanners"_s, {{u"api_key"_s, m_demo.apiKey()}});
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.body.startsWith(start), reply.body.constData());
    // Any body starts with an empty prefix, so this line is what holds the empty row to an empty
    // body and the other rows to a non-empty one.
    QCOMPARE(start.isEmpty(), reply.body.isEmpty());
}

void TestDemoPlatform::transportFaultsBreakTheConnection_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("fails");
    // Drop, truncated and hang must end in a transport error; slow must still arrive whole.
    QTest::newRow("drop") << u"drop"_s << 0 << true;
    QTest::newRow("truncated") << u"truncated"_s << 0 << true;
    QTest::newRow("hang") << u"hang"_s << 0 << true;
    // A 300 ms delay stays under the 1500 ms transfer timeout used below.
    QTest::newRow("slow") << u"slow"_s << 300 << false;
}

void TestDemoPlatform::transportFaultsBreakTheConnection() {
    QFETCH(QString, kind);
    QFETCH(int, ms);
    QFETCH(bool, fails);
    // Qt resends a request once when a kept-alive connection closes early, so the fault stays until cleared.
    QVERIFY(m_demo.setFault(u"listBanners"_s, kind, -1, ms));
    // The short timeout ends the hang row quickly: the stalled transfer aborts after 1500 ms of
    // silence.
    const RawReply reply = rawPost(u"listBanners"_s, {{u"api_key"_s, m_demo.apiKey()}}, 1500);
    // Faults are cleared before any check that could fail, so a failing row leaves the endpoint
    // working.
    QVERIFY(m_demo.clearFaults());
    QCOMPARE(reply.error != QNetworkReply::NoError, fails);
    if (!fails)
        QCOMPARE(QJsonDocument::fromJson(reply.body).object().value(u"success").toBool(), true);
    // Once the fault is gone, the next request on the same access manager must get through.
    const RawReply next = rawPost(u"listBanners"_s, {{u"api_key"_s, m_demo.apiKey()}});
    QCOMPARE(next.error, QNetworkReply::NoError);
}

void TestDemoPlatform::faultCountRunsOut() {
    // "*" with count 2 applies to any endpoint: the first two calls get code 160 even though they
    // go to different endpoints, and the third is served normally.
    QVERIFY(m_demo.setFault(u"*"_s, u"code160"_s, 2));
    QCOMPARE(m_demo.call(u"listBanners"_s).value(u"code").toInt(), 160);
    QCOMPARE(m_demo.call(u"announcements"_s).value(u"code").toInt(), 160);
    QCOMPARE(m_demo.call(u"listBanners"_s).value(u"success").toBool(), true);
}

void TestDemoPlatform::failureFaultSendsTheGivenEnvelope() {
    const QString token = m_demo.login();
    // A failure fault with its own code and message and a count of 1 replaces only the next logout
    // reply.
    QVERIFY(m_demo.setFailure(u"logout"_s, 120, u"您有未结算的注单，暂时无法登出"_s, 1));
    const QJsonObject refused = m_demo.memberCall(u"logout"_s, token);
    QCOMPARE(refused.value(u"success").toBool(), false);
    QCOMPARE(refused.value(u"code").toInt(), 120);
    QCOMPARE(refused.value(u"message").toString(), u"您有未结算的注单，暂时无法登出"_s);
    // The refused request never reached the platform: the login still holds, and the fault has run out.
    QCOMPARE(m_demo.memberCall(u"getPlayerProfile"_s, token).value(u"success").toBool(), true);
    QCOMPARE(m_demo.memberCall(u"logout"_s, token).value(u"success").toBool(), true);
}

void TestDemoPlatform::failureFaultNeedsACode() {
    int status = 0;
    // The control endpoint refuses a failure fault without a code with HTTP 400.
    m_demo.post(u"/__demo/fault"_s, {{u"endpoint"_s, u"logout"_s}, {u"kind"_s, u"failure"_s}}, &status);
    QCOMPARE(status, 400);
    // The platform keeps serving other calls after that refusal.
    QCOMPARE(m_demo.call(u"listBanners"_s).value(u"success").toBool(), true);
}

void TestDemoPlatform::secondMemberSendsAmountsAsWritten() {
    const QJsonObject balance = balanceOf(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    // Amounts keep the JSON type the seed wrote them in: 1234567.89 comes as text and 200 as a
    // number, so a client must read both forms.
    QCOMPARE(balance.value(u"mainwallet"), QJsonValue(u"1234567.89"_s));
    QCOMPARE(balance.value(u"frozen"), QJsonValue(200));
    const QJsonObject wallets = balance.value(u"subwallets").toObject();
    QCOMPARE(wallets.value(u"1"), QJsonValue(66666.1));
    QCOMPARE(wallets.value(u"2"), QJsonValue(u"0.2"_s));
    QCOMPARE(wallets.value(u"3"), QJsonValue(0.1));
    // A wallet the platform holds but does not map: the app must leave it out.
    QVERIFY(wallets.contains(u"99"));
    const QJsonObject mapping = balance.value(u"wallets_mapping").toObject();
    QVERIFY(!mapping.contains(u"99"));
    // Every other wallet has a mapping: exactly one mapping fewer than wallets.
    QCOMPARE(mapping.size(), wallets.size() - 1);

    const QString token = m_demo.login(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    // The VIP figures also keep their written forms: numbers for deposit and bet, text for the
    // group.
    const QJsonObject vip = m_demo.memberCall(u"getPlayerVipStatus"_s, token, {}, DemoPlatform::secondUser)
                                .value(u"result")
                                .toObject();
    QCOMPARE(vip.value(u"current_deposit"), QJsonValue(256000));
    QCOMPARE(vip.value(u"current_bet"), QJsonValue(1288000.5));
    QCOMPARE(vip.value(u"current_group"), QJsonValue(u"黄金会员"_s));
}

void TestDemoPlatform::secondMemberBalanceFollowsTransfer() {
    const QString token = m_demo.login(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    const QJsonObject moved =
        m_demo.memberCall(u"transfer"_s, token, {{u"transfer_to"_s, u"0"_s}, {u"amount"_s, QString()}},
                          DemoPlatform::secondUser);
    QCOMPARE(moved.value(u"success").toBool(), true);
    const QJsonObject balance =
        m_demo.memberCall(u"queryPlayerBalance"_s, token, {{u"refresh"_s, u"1"_s}}, DemoPlatform::secondUser)
            .value(u"result")
            .toObject();
    // 1234567.89 + 66666.1 + 3 × 0.2 + 3 × 0.1 + 500, kept to the cent and still written as text.
    QCOMPARE(balance.value(u"mainwallet"), QJsonValue(u"1301734.89"_s));
    // An emptied wallet that was written as text stays text: "0", not 0.
    QCOMPARE(balance.value(u"subwallets").toObject().value(u"2"), QJsonValue(u"0"_s));
}

void TestDemoPlatform::memberWithoutGameWalletsGetsNoWallets() {
    const QJsonObject balance = balanceOf(DemoPlatform::thirdUser, DemoPlatform::thirdPassword);
    // The third member has only a main wallet: the balance leaves out both wallet keys instead of
    // sending them empty.
    QCOMPARE(balance.value(u"mainwallet"), QJsonValue(66));
    QVERIFY(!balance.contains(u"subwallets"));
    QVERIFY(!balance.contains(u"wallets_mapping"));
}

void TestDemoPlatform::userNameCheckDecodesThePathSegment() {
    const QString key = m_demo.apiKey();
    // The key and the name travel in the path, and the key also in the query; success true means
    // the name exists.
    const QJsonObject taken =
        QJsonDocument::fromJson(m_demo.get(u"/api/player_center/isPlayerExist/%1/demo?api_key=%1"_s.arg(key)))
            .object();
    QCOMPARE(taken.value(u"success").toBool(), true);
    // A name with a space, a slash and Chinese text. toPercentEncoding also encodes the slash, so
    // the name stays one path segment, and the log must show it decoded.
    const QByteArray name = QUrl::toPercentEncoding(u"新 用户/1"_s);
    const QJsonObject free =
        QJsonDocument::fromJson(m_demo.get(u"/api/player_center/isPlayerExist/%1/%2?api_key=%1"_s.arg(
                                    key, QString::fromLatin1(name))))
            .object();
    // success false here means the name is free.
    QCOMPARE(free.value(u"success").toBool(), false);
    const QJsonObject logged = m_demo.lastRequest(u"isPlayerExist"_s);
    QCOMPARE(logged.value(u"method").toString(), u"GET"_s);
    QCOMPARE(logged.value(u"fields").toObject().value(u"username").toString(), u"新 用户/1"_s);
}

QJsonObject TestDemoPlatform::uploadKyc(const QMap<QString, QString> &login,
                                        const QList<QByteArray> &pictures, const QString &idNumber) {
    // Builds one kyc_image[] part per picture, all named photo.png and sent as image/png whatever
    // their bytes, then one text part per login field and id_number, in key order.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const QByteArray &data : pictures) {
        QHttpPart picture;
        picture.setHeader(QNetworkRequest::ContentDispositionHeader,
                          u"form-data; name=\"kyc_image[]\"; filename=\"photo.png\""_s);
        picture.setHeader(QNetworkRequest::ContentTypeHeader, u"image/png"_s);
        picture.setBody(data);
        multipart->append(picture);
    }
    // id_number is added to a copy, so the caller's map stays as it was.
    QMap<QString, QString> texts = login;
    texts.insert(u"id_number"_s, idNumber);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        QHttpPart text;
        text.setHeader(QNetworkRequest::ContentDispositionHeader, u"form-data; name=\"%1\""_s.arg(it.key()));
        text.setBody(it.value().toUtf8());
        multipart->append(text);
    }
    QNetworkRequest request(QUrl(m_demo.apiBaseUrl() + u"playerKycImageUpload"_s));
    request.setTransferTimeout(10000);
    QNetworkReply *reply = m_network.post(request, multipart);
    // The multipart must outlive the upload; as the reply's child it is freed with the reply.
    multipart->setParent(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(15000);
    // A failed or timed-out reply gives a body that is not a JSON object, which parses to an empty
    // object, so any check on success then fails.
    const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return envelope;
}

void TestDemoPlatform::logRecordsMultipartParts() {
    const QMap<QString, QString> login = loggedIn();
    // Each picture is these eight bytes plus padding: 8 + 1000 = 1008 and 8 + 1001 = 1009 bytes,
    // so every logged picture size is at least 1000.
    const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    const QJsonObject reply =
        uploadKyc(login, {png + QByteArray(1000, 'x'), png + QByteArray(1001, 'x')}, u"110101199003071234"_s);
    QCOMPARE(reply.value(u"success").toBool(), true);

    const QJsonArray parts = m_demo.lastRequest(u"playerKycImageUpload"_s).value(u"parts").toArray();
    int pictures = 0;
    for (const QJsonValue &value : parts) {
        const QJsonObject part = value.toObject();
        // Only picture parts count; the form's text parts are skipped.
        if (part.value(u"name").toString() != u"kyc_image[]")
            continue;
        ++pictures;
        QCOMPARE(part.value(u"filename").toString(), u"photo.png"_s);
        QCOMPARE(part.value(u"content_type").toString(), u"image/png"_s);
        QVERIFY(part.value(u"size").toInt() >= 1000);
    }
    QCOMPARE(pictures, 2);

    const QJsonObject list = m_demo.memberCall(u"playerKycImageList"_s, login.value(u"token"_s));
    // Both pictures are listed for the member, with the id number sent alongside them.
    QCOMPARE(list.value(u"result").toObject().value(u"list").toArray().size(), 2);
    QCOMPARE(list.value(u"result").toObject().value(u"id_number").toString(), u"110101199003071234"_s);
}

void TestDemoPlatform::gameListNeedsPaging() {
    // With 120 games in total, asking from offset 100 returns the 20 that remain (100 + 20 = 120),
    // so the whole list takes more than one request.
    const QJsonObject page =
        m_demo.call(u"listGamesByPlatformGameType"_s,
                    {{u"platform_id"_s, u"2"_s}, {u"game_type"_s, u"slots"_s}, {u"offset"_s, u"100"_s}});
    const QJsonObject result = page.value(u"result").toObject();
    QCOMPARE(result.value(u"game_count_total").toInt(), 120);
    QCOMPARE(result.value(u"game_list").toArray().size(), 20);
    const QJsonObject game = result.value(u"game_list").toArray().first().toObject();
    // Launch addresses are paths on the platform's host, so they start with a slash.
    QVERIFY(game.value(u"game_launch_url").toObject().value(u"mobile").toString().startsWith(u'/'));
    QVERIFY(!game.value(u"game_name_cn").toString().isEmpty());
}

void TestDemoPlatform::promotionsCoverEveryCategoryShape() {
    const QJsonObject result =
        m_demo.call(u"listPromos2"_s, {{u"is_deposit"_s, u"0"_s}}).value(u"result").toObject();
    QHash<QString, int> promosPerCategory;
    QString details;
    for (const QJsonValue &promo : result.value(u"promos").toArray()) {
        const QJsonValue category = promo.toObject().value(u"promo_category");
        // Category ids come as numbers or as text; both are counted under their text, e.g. 3 and
        // "3" both under "3".
        ++promosPerCategory[category.isString() ? category.toString() : QString::number(category.toInt())];
        details += promo.toObject().value(u"promoDetails").toString();
    }
    bool textId = false;
    bool emptyCategory = false;
    for (const QJsonValue &category : result.value(u"categories").toArray()) {
        const QJsonValue id = category.toObject().value(u"id");
        // textId needs a category with a text id that has promotions; emptyCategory needs a
        // category, with either kind of id, that has none.
        textId |= id.isString() && promosPerCategory.value(id.toString()) > 0;
        emptyCategory |=
            promosPerCategory.value(id.isString() ? id.toString() : QString::number(id.toInt())) == 0;
    }
    QVERIFY(textId);
    QVERIFY(emptyCategory);
    // A picture in the details, at an address of this server.
    QVERIFY(details.contains(u"<img src=\""_s + m_demo.baseUrl() + u"/images/promo/"_s));
    // No {site} marker is left unreplaced in any details.
    QVERIFY(!details.contains(u"{site}"_s));
    // At least one promotion has details longer than 1000 characters.
    QVERIFY(std::ranges::any_of(result.value(u"promos").toArray(), [](const QJsonValue &promo) {
        return promo.toObject().value(u"promoDetails").toString().size() > 1000;
    }));
}

void TestDemoPlatform::promotionListCanChangeUntilReset() {
    // The ids of the listed categories or promotions, in reply order.
    const auto listed = [this](const QString &list, const QString &idKey) {
        QStringList ids;
        const QJsonObject result =
            m_demo.call(u"listPromos2"_s, {{u"is_deposit"_s, u"0"_s}}).value(u"result").toObject();
        for (const QJsonValue &entry : result.value(list).toArray())
            ids << entry.toObject().value(idKey).toVariant().toString();
        return ids;
    };
    const QStringList categories = listed(u"categories"_s, u"id"_s);
    const QStringList promos = listed(u"promos"_s, u"promo_cms_id"_s);
    QVERIFY(categories.size() > 2);
    // The switches stack: limiting to the first two categories and then reversing lists those two
    // in swapped order.
    QVERIFY(m_demo.limitPromotionCategories(2));
    QCOMPARE(listed(u"categories"_s, u"id"_s), categories.mid(0, 2));
    QVERIFY(m_demo.reversePromotions());
    QCOMPARE(listed(u"categories"_s, u"id"_s), QStringList({categories.at(1), categories.at(0)}));
    QStringList backwards = promos;
    std::ranges::reverse(backwards);
    QCOMPARE(listed(u"promos"_s, u"promo_cms_id"_s), backwards);
    // Leaving out the first and third promotions removes exactly two entries.
    QVERIFY(m_demo.leaveOutPromotions({promos.at(0), promos.at(2)}));
    QVERIFY(!listed(u"promos"_s, u"promo_cms_id"_s).contains(promos.at(0)));
    QCOMPARE(listed(u"promos"_s, u"promo_cms_id"_s).size(), promos.size() - 2);
    // reset() undoes all three switches: both lists come back in seed order.
    QVERIFY(m_demo.reset());
    QCOMPARE(listed(u"categories"_s, u"id"_s), categories);
    QCOMPARE(listed(u"promos"_s, u"promo_cms_id"_s), promos);
}

void TestDemoPlatform::kycUploadTakesJpegAndPngUpTo5MB_data() {
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("failure");
    const QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QTest::newRow("jpeg") << jpeg + QByteArray(100, 'j') << QString();
    QTest::newRow("png") << png + QByteArray(100, 'p') << QString();
    // Exactly 5 × 1024 × 1024 = 5242880 bytes: the 4 leading bytes plus 5242876 of padding. This
    // size is still accepted.
    QTest::newRow("5 MB") << jpeg + QByteArray(5 * 1024 * 1024 - 4, 'j') << QString();
    // One byte more, 5242881, is refused with the size message.
    QTest::newRow("over 5 MB") << jpeg + QByteArray(5 * 1024 * 1024 - 3, 'j') << u"单张图片不能超过5MB"_s;
    // Format is judged by the bytes: these rows carry the same filename and content type as the
    // accepted rows and are still refused.
    QTest::newRow("gif") << QByteArray("GIF89a") + QByteArray(100, 'g') << u"仅支持JPG或PNG格式的图片"_s;
    QTest::newRow("text") << QByteArray("hello") << u"仅支持JPG或PNG格式的图片"_s;
}

void TestDemoPlatform::kycUploadTakesJpegAndPngUpTo5MB() {
    QFETCH(QByteArray, picture);
    QFETCH(QString, failure);
    const QJsonObject reply = uploadKyc(loggedIn(), {picture}, u"110101199003071234"_s);
    QCOMPARE(reply.value(u"success").toBool(), failure.isEmpty());
    if (!failure.isEmpty())
        QCOMPARE(reply.value(u"message").toString(), failure);
    // A refused upload stores nothing: the member keeps one picture only when the upload
    // succeeded.
    QCOMPARE(m_demo.member().value(u"kyc_images").toArray().size(), failure.isEmpty() ? 1 : 0);
}

void TestDemoPlatform::secondMemberHasASamplePictureAndNoMail() {
    const QString token = m_demo.login(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    // The second member has no mail bound, so the status call fails with that message.
    const QJsonObject status = m_demo.memberCall(u"mailVerifyStatus"_s, token, {}, DemoPlatform::secondUser);
    QCOMPARE(status.value(u"success").toBool(), false);
    QCOMPARE(status.value(u"message").toString(), u"未绑定邮箱"_s);
    const QJsonObject list = m_demo.memberCall(u"playerKycImageList"_s, token, {}, DemoPlatform::secondUser)
                                 .value(u"result")
                                 .toObject();
    // The seeded id number has 18 characters.
    QCOMPARE(list.value(u"id_number").toString().size(), 18);
    const QJsonArray pictures = list.value(u"list").toArray();
    QCOMPARE(pictures.size(), 1);
    const QUrl address(pictures.at(0).toString());
    QCOMPARE(address.scheme(), u"http"_s);
    int httpStatus = 0;
    // The list gives an absolute http address; only its path is fetched from this platform, and
    // the fetched bytes must decode as a 480×300 image.
    const QImage card = QImage::fromData(m_demo.get(address.path(), &httpStatus));
    QCOMPARE(httpStatus, 200);
    QCOMPARE(card.size(), QSize(480, 300));
    // The first member's mail is bound but not verified.
    const QJsonObject demoStatus = m_demo.memberCall(u"mailVerifyStatus"_s, m_demo.login());
    QCOMPARE(demoStatus.value(u"message").toString(), u"邮箱尚未验证"_s);
}

void TestDemoPlatform::passwordChangeNeedsLettersAndDigits_data() {
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("failure");
    QTest::newRow("letters and digits") << u"demo1234"_s << u"abc12345"_s << QString();
    QTest::newRow("letters only") << u"demo1234"_s << u"abcdefgh"_s << u"新密码须同时包含字母和数字"_s;
    QTest::newRow("digits only") << u"demo1234"_s << u"12345678"_s << u"新密码须同时包含字母和数字"_s;
    // ab123 has five characters, below the length range the message names.
    QTest::newRow("too short") << u"demo1234"_s << u"ab123"_s << u"新密码长度须为6-20位"_s;
    // A wrong old password is refused even though the new one is valid.
    QTest::newRow("wrong old") << u"demo4321"_s << u"abc12345"_s << u"原密码错误"_s;
}

void TestDemoPlatform::passwordChangeNeedsLettersAndDigits() {
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, failure);
    const QString token = m_demo.login();
    const QJsonObject reply = m_demo.memberCall(
        u"updatePlayerPassword"_s, token, {{u"password_old"_s, oldPassword}, {u"password"_s, newPassword}});
    QCOMPARE(reply.value(u"success").toBool(), failure.isEmpty());
    QCOMPARE(reply.value(u"message").toString(), failure.isEmpty() ? u"密码修改成功，请重新登录"_s : failure);
    // The new password logs in exactly when the change succeeded; otherwise login gives an empty
    // token.
    QCOMPARE(m_demo.login(DemoPlatform::demoUser, newPassword).isEmpty(), !failure.isEmpty());
    if (failure.isEmpty())
        QVERIFY(!reply.value(u"result").toObject().value(u"game_password_results").toArray().isEmpty());
}

void TestDemoPlatform::passwordChangeCanLeaveOutTheResults() {
    // This switch drops game_password_results from the success reply, while the change itself
    // still takes effect.
    QVERIFY(m_demo.omitPasswordResults());
    const QJsonObject reply =
        m_demo.memberCall(u"updatePlayerPassword"_s, m_demo.login(),
                          {{u"password_old"_s, u"demo1234"_s}, {u"password"_s, u"abc12345"_s}});
    QCOMPARE(reply.value(u"success").toBool(), true);
    QVERIFY(!reply.value(u"result").toObject().contains(u"game_password_results"));
    QVERIFY(!m_demo.login(DemoPlatform::demoUser, u"abc12345"_s).isEmpty());
}

void TestDemoPlatform::verificationMailWaitsAMinute() {
    const QString token = m_demo.login();
    const QJsonObject first = m_demo.memberCall(u"mailVerifySend"_s, token);
    QCOMPARE(first.value(u"success").toBool(), true);
    const QJsonObject second = m_demo.memberCall(u"mailVerifySend"_s, token);
    // A second send straight after the first is refused.
    QCOMPARE(second.value(u"success").toBool(), false);
    QCOMPARE(second.value(u"message").toString(), u"发送过于频繁，请稍后再试"_s);
    // reset() lifts that limit, so a fresh login can send again at once.
    QVERIFY(m_demo.reset());
    QCOMPARE(m_demo.memberCall(u"mailVerifySend"_s, m_demo.login()).value(u"success").toBool(), true);
}

QTEST_MAIN(TestDemoPlatform)
#include "tst_DemoPlatform.moc"
