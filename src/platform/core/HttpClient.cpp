#include "HttpClient.h"

#include "Json.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace kit {

namespace {
const char *const timedOutKey = "kitTimedOut";

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Statuses the server answered with: their body is read like any other reply.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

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

QHttpPart textPart(const QString &name, const QByteArray &body) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quotedHeaderValue(name));
    part.setBody(body);
    return part;
}

QHttpPart filePart(const UploadFile &file) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quotedHeaderValue(file.name) +
                                                 "; filename=" + quotedHeaderValue(file.fileName));
    part.setRawHeader("Content-Type", file.contentType.toUtf8());
    part.setBody(file.data);
    return part;
}

JsonReply failure(const QUrl &url, const QString &text, int status = 0) {
    JsonReply reply;
    reply.url = url;
    reply.httpStatus = status;
    reply.error = text;
    return reply;
}

JsonReply readReply(QNetworkReply *reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError && !(status > 0 && isHttpStatusError(error)))
        return failure(reply->url(), transportErrorText(reply), status);
    const QByteArray body = reply->readAll();
    if (body.trimmed().isEmpty())
        return failure(reply->url(), QStringLiteral("服务器没有返回数据"), status);
    const std::optional<QJsonValue> value = Json::parseFragment(body);
    if (!value)
        return failure(reply->url(), QStringLiteral("服务器返回的数据无法解析"), status);
    JsonReply parsed;
    parsed.url = reply->url();
    parsed.httpStatus = status;
    parsed.value = *value;
    return parsed;
}

QUrl validUrl(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url;
}
} // namespace

HttpClient &HttpClient::shared() {
    static HttpClient *client = new HttpClient(QCoreApplication::instance());
    return *client;
}

HttpClient::HttpClient(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QByteArray HttpClient::percentEncode(const QString &text) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c)) {
            out.append(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out.append('%').append(hex[byte >> 4]).append(hex[byte & 0xF]);
        }
    }
    return out;
}

QByteArray HttpClient::formEncode(const FormFields &fields) {
    QByteArrayList pairs;
    for (const auto &[key, value] : fields)
        pairs.append(percentEncode(key) + '=' + percentEncode(value.toString()));
    return pairs.join('&');
}

void HttpClient::request(const QString &address, const QString &method, const FormFields &fields,
                         Completion done) {
    QUrl url = validUrl(address);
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
        reply = m_manager->sendCustomRequest(request, method.toUpper().toLatin1(), encoded);
    }
    watch(reply, std::move(done));
}

void HttpClient::upload(const QString &address, const QList<UploadFile> &files, const FormFields &fields,
                        Progress progress, Completion done) {
    const QUrl url = validUrl(address);
    if (url.isEmpty()) {
        failLater(address, std::move(done));
        return;
    }
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const UploadFile &file : files)
        multiPart->append(filePart(file));
    for (const auto &[key, value] : fields)
        multiPart->append(textPart(key, value.toString().toUtf8()));
    QNetworkReply *reply = m_manager->post(newRequest(url), multiPart);
    multiPart->setParent(reply);
    connect(reply, &QNetworkReply::uploadProgress, this, [progress](qint64 sent, qint64 total) {
        // The last signal reports (0, 0) once the body is gone; it is no progress.
        if (progress && !(sent == 0 && total == 0))
            progress(sent, total);
    });
    watch(reply, std::move(done));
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
            done(failure(QUrl(address), QStringLiteral("请求地址无效")));
    });
}

void HttpClient::watch(QNetworkReply *reply, Completion done) {
    // Our own timer rather than the transfer time-out, so that a time-out can be told from an abort. It
    // restarts whenever bytes move, so a long upload that keeps going is not cut off.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(m_timeoutMs);
    connect(timer, &QTimer::timeout, reply, [reply] {
        reply->setProperty(timedOutKey, true);
        reply->abort();
    });
    const auto restart = [timer](qint64, qint64) { timer->start(); };
    connect(reply, &QNetworkReply::uploadProgress, timer, restart);
    connect(reply, &QNetworkReply::downloadProgress, timer, restart);
    timer->start();
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        const JsonReply parsed = readReply(reply);
        if (done)
            done(parsed);
    });
}

HttpClient::~HttpClient() {
    // Replies still in flight at shutdown end without calling back into objects that are going away.
    const QList<QNetworkReply *> replies = m_manager->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        reply->disconnect(this);
        reply->abort();
    }
}

} // namespace kit
