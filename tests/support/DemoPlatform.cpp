/*
 * Runs the demo platform server as a child process and talks to it over HTTP on loopback. start
 * launches the server on a free port and reads the chosen port from a ready file. Every later call
 * goes through send, which blocks in a local event loop on a network manager created on first use.
 * Paths under /__demo/ steer the server: faults, held replies, request logs and seeded data. Paths
 * under /api/player_center/ act as a member would. Most helpers return true only on HTTP 200, and
 * the counting helpers return -1 when the server does not answer with 200.
 */
#include "DemoPlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Limit on how long start waits for the server to report its port.
constexpr int startLimitMs = 15000;
// Transfer timeout for each request; send adds one more second as a backstop.
constexpr int requestLimitMs = 10000;

// QMap yields keys in sorted order and each part is percent-encoded, so {{"b","x y"},{"a","1"}}
// becomes "a=1&b=x%20y".
QByteArray formBody(const QMap<QString, QString> &fields) {
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value());
    }
    return body;
}

// Returns an empty object when the bytes are not a JSON object.
QJsonObject objectOf(const QByteArray &bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

} // namespace

DemoPlatform::DemoPlatform() = default;

DemoPlatform::~DemoPlatform() {
    stop();
}

// When the server is already running this returns true at once, and extraArguments are ignored.
bool DemoPlatform::start(const QStringList &extraArguments) {
    if (isRunning())
        return true;
    // Removing the old ready file keeps a port from an earlier run from being read.
    const QString readyFile = m_dir.filePath(u"ready"_s);
    QFile::remove(readyFile);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the server choose a free port, which it writes into the ready file.
    const QStringList arguments{u"--port"_s,    u"0"_s,   u"--ready-file"_s, readyFile,
                                u"--api-key"_s, apiKey(), u"--quiet"_s,      u"--exit-with-parent"_s};
    m_process.start(QStringLiteral(TAVRIX_DEMO_PLATFORM_BIN), arguments + extraArguments);
    QElapsedTimer timer;
    timer.start();
    // Polls until the limit is reached or the process exits.
    while (timer.elapsed() < startLimitMs && m_process.state() != QProcess::NotRunning) {
        QFile file(readyFile);
        if (file.open(QIODevice::ReadOnly)) {
            // A file that is empty or half written gives 0 from toInt, so polling continues.
            m_port = file.readAll().trimmed().toInt();
            if (m_port > 0)
                return true;
        }
        // Handles pending events and then sleeps, so the file is checked about every 20 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    // Prints the server's merged output so a failed start can be diagnosed; stop then ends any
    // process still alive.
    std::fprintf(stderr, "DemoPlatform: the demo platform did not start within %d ms (%s)\n%s\n",
                 startLimitMs, TAVRIX_DEMO_PLATFORM_BIN, qPrintable(serverOutput()));
    stop();
    return false;
}

void DemoPlatform::stop() {
    // Drops the network manager even when no process is running, so the next send creates a new
    // one.
    m_network.reset();
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the process to terminate and kills it only if it has not exited within 5 seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    m_port = 0;
}

// A process that is running but has not yet reported a port counts as not running.
bool DemoPlatform::isRunning() const {
    return m_process.state() == QProcess::Running && m_port > 0;
}

// Waits up to 100 ms for more output and then reads stdout and stderr together, as the channels
// were merged.
QString DemoPlatform::serverOutput() {
    m_process.waitForReadyRead(100);
    return QString::fromUtf8(m_process.readAll());
}

QString DemoPlatform::baseUrl() const {
    return u"http://127.0.0.1:%1"_s.arg(m_port);
}

QUrl DemoPlatform::url(const QString &path) const {
    return QUrl(baseUrl() + path);
}

QString DemoPlatform::apiBaseUrl() const {
    return baseUrl() + u"/api/player_center/"_s;
}

QString DemoPlatform::apiKey() const {
    return u"0123456789abcdef0123456789abcdef"_s;
}

// A reply other than 200, including no reply at all (status 0), counts as failure.
bool DemoPlatform::reset() {
    int status = 0;
    post(u"/__demo/reset"_s, {}, &status);
    return status == 200;
}

// ms is sent only when positive, and postFault adds count and after only when positive, so a 0
// leaves the server's own default. For example, holdReplies(e, 2, 1) posts endpoint, kind=held,
// count=2 and after=1.
bool DemoPlatform::setFault(const QString &endpoint, const QString &kind, int count, int ms, int after) {
    QMap<QString, QString> fields{{u"endpoint"_s, endpoint}, {u"kind"_s, kind}};
    if (ms > 0)
        fields.insert(u"ms"_s, QString::number(ms));
    return postFault(fields, count, after);
}

// fields is taken by value, so these inserts never touch the caller's map.
bool DemoPlatform::postFault(QMap<QString, QString> fields, int count, int after) const {
    if (count > 0)
        fields.insert(u"count"_s, QString::number(count));
    if (after > 0)
        fields.insert(u"after"_s, QString::number(after));
    int status = 0;
    post(u"/__demo/fault"_s, fields, &status);
    return status == 200;
}

bool DemoPlatform::clearFaults(const QString &endpoint) {
    return setFault(endpoint, u"clear"_s);
}

bool DemoPlatform::setFailure(const QString &endpoint, int code, const QString &message, int count,
                              int after) {
    QMap<QString, QString> fields{{u"endpoint"_s, endpoint},
                                  {u"kind"_s, u"failure"_s},
                                  {u"code"_s, QString::number(code)},
                                  {u"message"_s, message}};
    return postFault(fields, count, after);
}

bool DemoPlatform::holdReplies(const QString &endpoint, int count, int after) {
    return setFault(endpoint, u"held"_s, count, 0, after);
}

// Gives -1 for a status other than 200 or for a body without a numeric "held".
int DemoPlatform::heldReplies(const QString &endpoint) const {
    int status = 0;
    const QByteArray body =
        get(u"/__demo/held?endpoint="_s + QString::fromLatin1(QUrl::toPercentEncoding(endpoint)), &status);
    return status == 200 ? QJsonDocument::fromJson(body).object().value(u"held").toInt(-1) : -1;
}

// A count of 0 sends no count field and leaves the amount released to the server.
int DemoPlatform::releaseReplies(const QString &endpoint, int count) const {
    QMap<QString, QString> fields{{u"endpoint"_s, endpoint}};
    if (count > 0)
        fields.insert(u"count"_s, QString::number(count));
    int status = 0;
    const QByteArray body = post(u"/__demo/release"_s, fields, &status);
    return status == 200 ? QJsonDocument::fromJson(body).object().value(u"released").toInt(-1) : -1;
}

// An empty array comes back when the body is not a JSON array.
QJsonArray DemoPlatform::requests() const {
    return QJsonDocument::fromJson(get(u"/__demo/log"_s)).array();
}

QJsonArray DemoPlatform::requestsTo(const QString &endpoint) const {
    const QString query = QString::fromLatin1(QUrl::toPercentEncoding(endpoint));
    return QJsonDocument::fromJson(get(u"/__demo/log?endpoint="_s + query)).array();
}

QJsonObject DemoPlatform::lastRequest(const QString &endpoint) const {
    const QJsonArray entries = requestsTo(endpoint);
    // An empty object means the endpoint has no logged request.
    return entries.isEmpty() ? QJsonObject() : entries.last().toObject();
}

// A missing count reads as 0.
int DemoPlatform::requestCount(const QString &pathPrefix) const {
    const QString query = QString::fromLatin1(QUrl::toPercentEncoding(pathPrefix));
    return objectOf(get(u"/__demo/image-count?path="_s + query)).value(u"count").toInt();
}

// Keeps the last four characters only when the secret has at least eight, so "ABCDEFGHIJ" becomes
// "******GHIJ" and a three-character secret becomes "***".
QString DemoPlatform::masked(const QString &secret) {
    const qsizetype shown = secret.size() >= 8 ? 4 : 0;
    return QString(secret.size() - shown, u'*') + secret.right(shown);
}

// api_key is inserted last and replaces any api_key the caller passed.
QJsonObject DemoPlatform::call(const QString &endpoint, const QMap<QString, QString> &fields) const {
    QMap<QString, QString> all = fields;
    all.insert(u"api_key"_s, apiKey());
    return objectOf(post(u"/api/player_center/"_s + endpoint, all));
}

// username and token replace any fields of the same name in fields.
QJsonObject DemoPlatform::memberCall(const QString &endpoint, const QString &token,
                                     QMap<QString, QString> fields, const QString &username) const {
    fields.insert(u"username"_s, username);
    fields.insert(u"token"_s, token);
    return call(endpoint, fields);
}

// Gives an empty string when the reply carries no token.
QString DemoPlatform::login(const QString &username, const QString &password) const {
    const QJsonObject reply = call(u"login"_s, {{u"username"_s, username}, {u"password"_s, password}});
    return reply.value(u"result").toObject().value(u"token").toString();
}

QJsonObject DemoPlatform::member(const QString &username) const {
    return objectOf(
        get(u"/__demo/member?username="_s + QString::fromLatin1(QUrl::toPercentEncoding(username))));
}

// Takes two steps: the form call returns a secure_id, and the request then sends that same
// reference with the amount. The reference is returned only when the request reports success and
// is empty otherwise.
QString DemoPlatform::makeManualDeposit(const QString &token, const QString &amount) const {
    const QString channel = u"302"_s;
    const QString reference = memberCall(u"manualDepositForm"_s, token, {{u"bankTypeId"_s, channel}})
                                  .value(u"result")
                                  .toObject()
                                  .value(u"secure_id")
                                  .toString();
    const QJsonObject sent =
        memberCall(u"manualDepositRequest"_s, token,
                   {{u"bankTypeId"_s, channel}, {u"secure_id"_s, reference}, {u"amount"_s, amount}});
    return sent.value(u"success").toBool() ? reference : QString();
}

// Sets how the member's pending manual deposit resolves; only a 200 counts as success.
bool DemoPlatform::settleManualDeposit(const QString &status, const QString &username) const {
    int code = 0;
    post(u"/__demo/deposit"_s, {{u"status"_s, status}, {u"username"_s, username}}, &code);
    return code == 200;
}

// Keeps the deposit in processing for the given number of polls.
bool DemoPlatform::holdManualDeposit(int polls, const QString &username) const {
    int code = 0;
    post(u"/__demo/deposit"_s,
         {{u"status"_s, u"processing"_s}, {u"username"_s, username}, {u"polls"_s, QString::number(polls)}},
         &code);
    return code == 200;
}

bool DemoPlatform::servePaymentUrl(const QString &url) const {
    return setSwitch(u"/__demo/payment-url"_s, u"url"_s, url);
}

// The amount is sent only when it is not empty.
bool DemoPlatform::addHistoryRecords(const QString &type, int records, const QString &amount) const {
    QMap<QString, QString> fields{{u"type"_s, type}, {u"records"_s, QString::number(records)}};
    if (!amount.isEmpty())
        fields.insert(u"amount"_s, amount);
    int code = 0;
    post(u"/__demo/long-lists"_s, fields, &code);
    return code == 200;
}

// Uses the same endpoint as addHistoryRecords; the messageId field tells the two kinds apart.
bool DemoPlatform::addThreadMessages(const QString &messageId, int messages, int length) const {
    int code = 0;
    post(u"/__demo/long-lists"_s,
         {{u"messageId"_s, messageId},
          {u"messages"_s, QString::number(messages)},
          {u"length"_s, QString::number(length)}},
         &code);
    return code == 200;
}

// Posts one field to a control path; the helpers below are thin wrappers over it.
bool DemoPlatform::setSwitch(const QString &path, const QString &field, const QString &value) const {
    int code = 0;
    post(path, {{field, value}}, &code);
    return code == 200;
}

bool DemoPlatform::limitPromotionCategories(int count) const {
    return setSwitch(u"/__demo/promotions"_s, u"categories"_s, QString::number(count));
}

// Ids are joined with commas, so {3, 7} is sent as "3,7" and an empty list sends an empty value.
bool DemoPlatform::listGamePlatforms(const QList<int> &ids) const {
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return setSwitch(u"/__demo/game-platforms"_s, u"ids"_s, texts.join(u','));
}

bool DemoPlatform::listGamePlatformsWithoutId(const QList<int> &ids) const {
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return setSwitch(u"/__demo/game-platform-ids"_s, u"without"_s, texts.join(u','));
}

bool DemoPlatform::reversePromotions(bool reversed) const {
    return setSwitch(u"/__demo/promotions"_s, u"order"_s, reversed ? u"reversed"_s : u"as-seeded"_s);
}

bool DemoPlatform::leaveOutPromotions(const QStringList &promoCmsIds) const {
    return setSwitch(u"/__demo/promotions"_s, u"without"_s, promoCmsIds.join(u','));
}

bool DemoPlatform::repeatGameCodes() const {
    return setSwitch(u"/__demo/game-codes"_s, u"codes"_s, u"repeat"_s);
}

bool DemoPlatform::omitGameCountTotal() const {
    return setSwitch(u"/__demo/games"_s, u"total"_s, u"omit"_s);
}

bool DemoPlatform::maskCardNumbers(bool masked) const {
    return setSwitch(u"/__demo/bank-cards"_s, u"numbers"_s, masked ? u"mask"_s : u"full"_s);
}

bool DemoPlatform::listCardsWithoutId(const QStringList &ids) const {
    return setSwitch(u"/__demo/bank-card-ids"_s, u"without"_s, ids.join(u','));
}

bool DemoPlatform::listDefaultCardFirst() const {
    return setSwitch(u"/__demo/bank-card-order"_s, u"order"_s, u"default-first"_s);
}

bool DemoPlatform::removeBankCard(const QString &playerBankDetailsId, const QString &username) const {
    int code = 0;
    post(u"/__demo/bank-card-remove"_s, {{u"id"_s, playerBankDetailsId}, {u"username"_s, username}}, &code);
    return code == 200;
}

bool DemoPlatform::removeMessage(const QString &messageId, const QString &username) const {
    int code = 0;
    post(u"/__demo/message-remove"_s, {{u"messageId"_s, messageId}, {u"username"_s, username}}, &code);
    return code == 200;
}

bool DemoPlatform::showTransfersLate() const {
    return setSwitch(u"/__demo/transfer-balances"_s, u"balances"_s, u"late"_s);
}

bool DemoPlatform::omitDepositLimits() const {
    return setSwitch(u"/__demo/deposit-limits"_s, u"limits"_s, u"omit"_s);
}

bool DemoPlatform::serveDepositCategories(const QStringList &ids) const {
    return setSwitch(u"/__demo/deposit-categories"_s, u"ids"_s, ids.join(u','));
}

bool DemoPlatform::serveDepositCategoriesUnderOneId(const QStringList &ids) const {
    return setSwitch(u"/__demo/deposit-category-id"_s, u"ids"_s, ids.join(u','));
}

bool DemoPlatform::reverseDepositChannels(bool reversed) const {
    return setSwitch(u"/__demo/deposit-channels"_s, u"order"_s, reversed ? u"reversed"_s : u"as-seeded"_s);
}

bool DemoPlatform::omitPasswordResults() const {
    return setSwitch(u"/__demo/password"_s, u"results"_s, u"omit"_s);
}

// The whole settings object travels as one compact JSON form field.
bool DemoPlatform::serveRegistrationSettings(const QJsonObject &settings) const {
    return setSwitch(u"/__demo/registration"_s, u"settings"_s,
                     QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact)));
}

bool DemoPlatform::setHomeData(int categories, bool testBanners) const {
    int code = 0;
    post(u"/__demo/home"_s,
         {{u"categories"_s, QString::number(categories)}, {u"test_banners"_s, testBanners ? u"1"_s : u"0"_s}},
         &code);
    return code == 200;
}

// No body is sent; location, when given, receives the Location header of a redirect.
QByteArray DemoPlatform::get(const QString &pathAndQuery, int *status, QString *location) const {
    return send(u"GET"_s, pathAndQuery, {}, status, location);
}

QByteArray DemoPlatform::post(const QString &path, const QMap<QString, QString> &fields, int *status) const {
    return send(u"POST"_s, path, formBody(fields), status);
}

QByteArray DemoPlatform::send(const QString &method, const QString &pathAndQuery, const QByteArray &body,
                              int *status, QString *location) const {
    // Set to 0 first so a request that gets no answer reports 0.
    if (status)
        *status = 0;
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url(pathAndQuery));
    request.setTransferTimeout(requestLimitMs);
    // Redirects are not followed, so a 3xx status and its Location reach the caller.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    QNetworkReply *reply = method == u"GET" ? m_network->get(request) : m_network->post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A backstop that ends the wait one second after the transfer timeout should have fired.
    QTimer::singleShot(requestLimitMs + 1000, &loop, &QEventLoop::quit);
    // A reply may already be finished here, and its finished signal would then have been missed,
    // so the loop runs only while the reply is pending.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A reply that never finished yields empty bytes.
    const QByteArray bytes = reply->isFinished() ? reply->readAll() : QByteArray();
    // Reads 0 when no HTTP status arrived.
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (location)
        *location = QString::fromUtf8(reply->rawHeader("Location"));
    // An unfinished reply is aborted before it is released.
    if (!reply->isFinished())
        reply->abort();
    // Deleted later by the event loop rather than at once.
    reply->deleteLater();
    return bytes;
}
