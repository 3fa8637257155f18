#include "HttpClient.h"

#include "Json.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTimer>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>

namespace kit {

namespace {
const char *const timedOutKey = "kitTimedOut";

// RFC 3986's unreserved characters: letters, digits and "-._~".
constexpr std::array<bool, 256> unreservedBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
    return table;
}();

char *putEncoded(char *to, unsigned char byte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    if (unreservedBytes[byte]) {
        *to++ = char(byte);
        return to;
    }
    *to++ = '%';
    *to++ = hex[byte >> 4];
    *to++ = hex[byte & 0xF];
    return to;
}

// Every request's form goes through here, so it writes straight into the end of `out` and converts to
// UTF-8 only from the first character beyond ASCII on.
void appendPercentEncoded(QByteArray &out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + 3 * text.size());
    char *to = out.data() + start;
    const char16_t *from = text.utf16();
    const char16_t *const end = from + text.size();
    for (; from != end && *from < 0x80; ++from)
        to = putEncoded(to, static_cast<unsigned char>(*from));
    if (from != end) {
        const QByteArray rest = QStringView(from, end).toUtf8();
        const qsizetype written = to - out.constData();
        out.resize(written + 3 * rest.size());
        to = out.data() + written;
        for (const char byte : rest)
            to = putEncoded(to, static_cast<unsigned char>(byte));
    }
    out.truncate(to - out.constData());
}

// Errors of the connection itself, as opposed to the ones Qt derives from an HTTP status (400 and 418 as
// protocol errors, 401 and 407 as authentication errors, the rest as content or server errors).
bool isConnectionError(QNetworkReply::NetworkError error) {
    return (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError) ||
           (error >= QNetworkReply::ProxyConnectionRefusedError &&
            error <= QNetworkReply::UnknownProxyError &&
            error != QNetworkReply::ProxyAuthenticationRequiredError) ||
           error == QNetworkReply::ContentReSendError;
}

// A request body that can be read once only. Qt's HTTP layer sends a request again when a kept-alive
// connection closes before the reply, and rewinds the body to do so: a body that cannot rewind turns that
// second copy into a failure, so a server never sees a transfer twice.
class SendOnceBody : public QIODevice {
public:
    SendOnceBody(const QByteArray &data, QObject *parent) : QIODevice(parent), m_data(data) {
        open(ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *out, qint64 max) override {
        const qint64 count = qMin(max, m_data.size() - m_read);
        std::memcpy(out, m_data.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

QString transportErrorText(QNetworkReply *reply) {
    switch (reply->error()) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return reply->property(timedOutKey).toBool() || reply->error() == QNetworkReply::TimeoutError
                   ? QStringLiteral("请求超时")
                   : QStringLiteral("请求已取消");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("无法连接服务器");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到服务器");
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        return QStringLiteral("连接被服务器中断");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("安全连接失败");
    default:
        return QStringLiteral("网络连接失败");
    }
}

QByteArray quotedHeaderValue(const QString &text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + bytes + '"';
}

QByteArray partHead(const QString &name) {
    return "Content-Disposition: form-data; name=" + quotedHeaderValue(name);
}

QByteArray part(const QByteArray &boundary, const QByteArray &head, const QByteArray &body) {
    return "--" + boundary + "\r\n" + head + "\r\n\r\n" + body + "\r\n";
}

// multipart/form-data: the files first, then one plain part per field.
QByteArray multipartBody(const QByteArray &boundary, const QList<UploadFile> &files,
                         const FormFields &fields) {
    QByteArray body;
    for (const UploadFile &file : files)
        body += part(boundary,
                     partHead(file.name) + "; filename=" + quotedHeaderValue(file.fileName) +
                         "\r\nContent-Type: " + file.contentType.toUtf8(),
                     file.data);
    for (const auto &[key, value] : fields)
        body += part(boundary, partHead(key), value.toString().toUtf8());
    return body + "--" + boundary + "--\r\n";
}

QByteArray newBoundary() {
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    return "tavrix-" + QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

JsonReply failure(const QUrl &url, const QString &text, int status = 0, bool mayHaveArrived = true) {
    JsonReply reply;
    reply.url = url;
    reply.httpStatus = status;
    reply.error = text;
    reply.mayHaveArrived = mayHaveArrived;
    return reply;
}

// Errors that come before a single byte of the request could leave.
bool neverSent(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
           error == QNetworkReply::ProxyConnectionRefusedError ||
           error == QNetworkReply::ProxyNotFoundError || error == QNetworkReply::ProtocolUnknownError;
}

// The parsed body, or the transport failure an empty or unreadable body is.
JsonReply parseBody(const QUrl &url, int status, const QByteArray &body, const HttpClient::Decoder &decode) {
    if (body.trimmed().isEmpty())
        return failure(url, QStringLiteral("服务器没有返回数据"), status);
    const std::optional<QJsonValue> value = Json::parseFragment(body);
    if (!value)
        return failure(url, QStringLiteral("服务器返回的数据无法解析"), status);
    JsonReply parsed;
    parsed.url = url;
    parsed.httpStatus = status;
    parsed.value = *value;
    if (decode)
        parsed.decoded = decode(parsed.value);
    return parsed;
}

int httpStatus(QNetworkReply *reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A failure of the connection itself, before any body counts.
std::optional<JsonReply> connectionFailure(QNetworkReply *reply) {
    const int status = httpStatus(reply);
    // A status error still carries the server's answer: its body decides, like any other reply's.
    if (status == 0 || isConnectionError(reply->error()))
        return failure(reply->url(), transportErrorText(reply), status,
                       status != 0 || !neverSent(reply->error()));
    return std::nullopt;
}

QUrl validUrl(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url;
}
} // namespace

// The body as it arrives, taken from Qt a piece at a time: Qt hands over what arrived while the UI thread
// was busy in one batch, which can be tens of megabytes, and copying that in one go would hold the UI thread
// up. What is left after a piece is taken on the next turn of the event loop; the reply is finished once
// nothing is left. The pieces are joined where the body is parsed.
struct HttpClient::BodyPieces {
    QList<QByteArray> pieces;
    qsizetype size = 0;
    bool morePending = false;

    void take(QNetworkReply *reply) {
        QByteArray piece = reply->read(qMin<qint64>(reply->bytesAvailable(), readPieceSize));
        size += piece.size();
        if (!piece.isEmpty())
            pieces.append(std::move(piece));
    }
    static QByteArray joined(const QList<QByteArray> &pieces, qsizetype size) {
        if (pieces.size() == 1)
            return pieces.first();
        QByteArray whole;
        whole.reserve(size);
        for (const QByteArray &piece : pieces)
            whole.append(piece);
        return whole;
    }
};

// One request's callbacks from its sending on and, once it has finished, its reply waiting for its turn:
// replies parsed on a worker still reach their completions in the order they finished.
struct HttpClient::Delivery {
    Completion done;
    Decoder decode;
    Progress progress;
    BodyPieces body; // until the reply has finished
    JsonReply reply;
    std::atomic<bool> ready = false;
    bool parsedAway = false;
};

HttpClient &HttpClient::shared() {
    static HttpClient *client = new HttpClient(QCoreApplication::instance());
    return *client;
}

HttpClient::HttpClient(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_workers.setMaxThreadCount(1);
}

QByteArray HttpClient::percentEncode(const QString &text) {
    QByteArray out;
    appendPercentEncoded(out, text);
    return out;
}

QByteArray HttpClient::formEncode(const FormFields &fields) {
    QByteArray out;
    for (const auto &[key, value] : fields) {
        if (!out.isEmpty())
            out.append('&');
        appendPercentEncoded(out, key);
        out.append('=');
        appendPercentEncoded(out, value.toString());
    }
    return out;
}

void HttpClient::request(const QString &address, const QString &method, const FormFields &fields,
                         Completion done, Decoder decode) {
    QUrl url = checkedUrl(address);
    if (url.isEmpty()) {
        failLater(address, std::move(done));
        return;
    }
    const QByteArray encoded = formEncode(fields);
    const bool isGet = method.compare(u"GET", Qt::CaseInsensitive) == 0;
    if (isGet && !encoded.isEmpty()) {
        const QString query = url.query(QUrl::FullyEncoded);
        url.setQuery((query.isEmpty() ? QString() : query + u'&') + QString::fromLatin1(encoded),
                     QUrl::StrictMode);
    }
    QNetworkRequest request = newRequest(url);
    QNetworkReply *reply = nullptr;
    if (isGet) {
        reply = m_manager->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = sendOnce(request, method.toUpper().toLatin1(), encoded);
    }
    watch(reply, std::move(done), std::move(decode));
    limit(reply, m_timeoutMs, false);
}

void HttpClient::upload(const QString &address, const QList<UploadFile> &files, const FormFields &fields,
                        Progress progress, Completion done) {
    const QUrl url = checkedUrl(address);
    if (url.isEmpty()) {
        failLater(address, std::move(done));
        return;
    }
    const QByteArray boundary = newBoundary();
    QNetworkRequest request = newRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=" + boundary));
    QNetworkReply *reply = sendOnce(request, "POST", multipartBody(boundary, files, fields));
    watch(reply, std::move(done), {}, std::move(progress));
    connect(reply, &QNetworkReply::uploadProgress, this, [this, reply](qint64 sent, qint64 total) {
        const std::shared_ptr<Delivery> delivery = m_inFlight.value(reply);
        // The last signal reports (0, 0) once the body is gone; it is no progress.
        if (delivery && delivery->progress && !(sent == 0 && total == 0))
            delivery->progress(sent, total);
    });
    limit(reply, m_timeoutMs, true);
    limit(reply, m_uploadLimitMs, false);
}

QUrl HttpClient::checkedUrl(const QString &address) {
    // The app sends to a handful of addresses over and over: each is parsed and checked once.
    constexpr qsizetype kept = 256;
    if (const auto known = m_checkedUrls.constFind(address); known != m_checkedUrls.cend())
        return *known;
    if (m_checkedUrls.size() >= kept)
        m_checkedUrls.clear();
    return *m_checkedUrls.insert(address, validUrl(address));
}

QNetworkReply *HttpClient::sendOnce(QNetworkRequest request, const QByteArray &method,
                                    const QByteArray &body) {
    // Streamed rather than copied into Qt's own rewindable buffer, which would allow the second copy.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto *device = new SendOnceBody(body, nullptr);
    QNetworkReply *reply = m_manager->sendCustomRequest(request, method, device);
    device->setParent(reply);
    return reply;
}

QNetworkRequest HttpClient::newRequest(const QUrl &url) const {
    QNetworkRequest request(url);
    if (!m_userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    return request;
}

void HttpClient::failLater(const QString &address, Completion done) {
    // Delivered from the event loop like every other reply, never inside the caller's call.
    QTimer::singleShot(0, this, [address, done = std::move(done)] {
        if (done)
            done(failure(QUrl(address), QStringLiteral("请求地址无效"), 0, false));
    });
}

void HttpClient::watch(QNetworkReply *reply, Completion done, Decoder decode, Progress progress) {
    auto delivery = std::make_shared<Delivery>();
    delivery->done = std::move(done);
    delivery->decode = std::move(decode);
    delivery->progress = std::move(progress);
    m_inFlight.insert(reply, std::move(delivery));
    // The connections hold nothing but the two pointers: whichever thread ends them lets go of nothing else.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { takeBody(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { takeBody(reply); });
}

void HttpClient::takeBody(QNetworkReply *reply) {
    const std::shared_ptr<Delivery> delivery = m_inFlight.value(reply);
    if (!delivery || delivery->body.morePending)
        return;
    // An aborted reply is closed: what it still counts as available can no longer be read.
    const bool readable = reply->isReadable();
    if (readable)
        delivery->body.take(reply);
    if (readable && reply->bytesAvailable() > 0) {
        delivery->body.morePending = true;
        QTimer::singleShot(0, reply, [this, reply] {
            if (const std::shared_ptr<Delivery> pending = m_inFlight.value(reply))
                pending->body.morePending = false;
            takeBody(reply);
        });
    } else if (reply->isFinished()) {
        finish(reply);
    }
}

void HttpClient::finish(QNetworkReply *reply) {
    reply->deleteLater();
    const std::shared_ptr<Delivery> delivery = m_inFlight.take(reply);
    if (!delivery)
        return;
    delivery->progress = nullptr;
    m_deliveries.push_back(delivery);
    const std::optional<JsonReply> failed = connectionFailure(reply);
    const qsizetype size = delivery->body.size;
    QList<QByteArray> pieces = std::exchange(delivery->body.pieces, {});
    if (failed || size < workerBodySize) {
        delivery->reply = failed ? *failed
                                 : parseBody(reply->url(), httpStatus(reply),
                                             BodyPieces::joined(pieces, size), delivery->decode);
        delivery->ready = true;
        deliverReady();
        return;
    }
    delivery->parsedAway = true;
    m_workers.start([this, delivery, url = reply->url(), status = httpStatus(reply), size,
                     pieces = std::move(pieces)]() mutable {
        const QByteArray whole = BodyPieces::joined(std::exchange(pieces, {}), size);
        delivery->reply = parseBody(url, status, whole, delivery->decode);
        delivery->ready = true;
        QMetaObject::invokeMethod(this, &HttpClient::deliverReady, Qt::QueuedConnection);
    });
}

void HttpClient::deliverReady() {
    while (!m_deliveries.empty() && m_deliveries.front()->ready) {
        std::shared_ptr<Delivery> delivery = m_deliveries.front();
        m_deliveries.pop_front();
        if (delivery->done)
            delivery->done(delivery->reply);
        // The completion and the decoder may hold the last reference to a view model: it must go on this
        // thread.
        delivery->done = nullptr;
        delivery->decode = nullptr;
        // What a large body was parsed into is freed away from the UI thread as well.
        if (delivery->parsedAway)
            m_workers.start([delivery = std::move(delivery)]() mutable { delivery.reset(); });
    }
}

void HttpClient::limit(QNetworkReply *reply, int ms, bool restartOnUpload) {
    // Our own timer rather than the transfer time-out, which restarts on every byte received (a trickling
    // server would hold the request for ever) and reports the same error as an abort.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    connect(timer, &QTimer::timeout, reply, [reply] {
        reply->setProperty(timedOutKey, true);
        reply->abort();
    });
    if (restartOnUpload)
        connect(reply, &QNetworkReply::uploadProgress, timer, [timer](qint64, qint64) { timer->start(); });
    timer->start();
}

HttpClient::~HttpClient() {
    // Replies still in flight at shutdown end without calling back into objects that are going away.
    const QList<QNetworkReply *> replies = m_manager->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        reply->abort();
    }
    // No worker may call back into a client that is gone.
    m_workers.waitForDone();
}

} // namespace kit
