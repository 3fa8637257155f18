#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <QVariant>
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace kit {

// Ordered form fields: values are texts or whole numbers.
using FormFields = QList<std::pair<QString, QVariant>>;

struct JsonReply {
    QUrl url;                     // the address the request was sent to
    int httpStatus = 0;           // 0 when no HTTP answer arrived
    std::optional<QString> error; // set on a transport failure: a short Chinese description
    QJsonValue value;             // the parsed body (any JSON value) when there is no error
    // False only when the request surely never reached the server (no connection, no such host, an
    // invalid address): after a time-out or a cut-off reply the server may well have carried it out.
    bool mayHaveArrived = true;
    std::any decoded; // what the request's decoder made of `value`, when it had one
};

struct UploadFile {
    QString name; // part name
    QString fileName;
    QString contentType;
    QByteArray data;
};

// The one HTTP client of the app over one QNetworkAccessManager. Replies are delivered on the main thread,
// and every completion, decoder and progress function is let go there too: what they hold (a view model, a
// screen's load) belongs to that thread.
// Only network-level failures, an empty body and a body that is not JSON are transport failures: a JSON
// body is parsed like any reply, whatever its HTTP status. A request with a body (every POST) is sent at
// most once: a connection lost before the reply is a transport failure, never a silent second copy.
// A request ends within timeoutMs() in all, however slowly its reply trickles in. An upload may take
// longer while its body keeps moving: it ends after timeoutMs() without a byte sent (so also within
// timeoutMs() of its last byte when the reply does not come), and within uploadLimitMs() in all.
// A large body is parsed (and decoded) on a worker thread; replies are still delivered one at a time, in
// the order they finished.
class HttpClient : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const JsonReply &)>;
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    // Turns a parsed body into what its completion needs, so that mapping a large reply stays off the UI
    // thread too. It may run on a worker thread: it touches nothing but its argument and what it holds.
    using Decoder = std::function<std::any(const QJsonValue &value)>;
    // Bodies from this size on are parsed away from the UI thread.
    static constexpr qsizetype workerBodySize = 256 * 1024;
    // The most of a body taken from Qt at once on the UI thread.
    static constexpr qsizetype readPieceSize = 1024 * 1024;

    static HttpClient &shared();
    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // GET puts the fields into the query; every other method sends them as an
    // application/x-www-form-urlencoded body. An invalid address fails as a transport failure.
    void request(const QString &address, const QString &method, const FormFields &fields, Completion done,
                 Decoder decode = {});
    // multipart/form-data POST: the files first, then one plain part per text field.
    void upload(const QString &address, const QList<UploadFile> &files, const FormFields &fields,
                Progress progress, Completion done);

    // Percent-encodes every byte outside the unreserved set, so "+", "&" and "=" survive.
    static QByteArray formEncode(const FormFields &fields);
    static QByteArray percentEncode(const QString &text);

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }
    void setUploadLimitMs(int ms) { m_uploadLimitMs = ms; }
    int uploadLimitMs() const { return m_uploadLimitMs; }
    void setUserAgent(const QString &agent) { m_userAgent = agent; }
    QNetworkAccessManager *networkAccessManager() const { return m_manager; }

private:
    QUrl checkedUrl(const QString &address);
    QNetworkRequest newRequest(const QUrl &url) const;
    QNetworkReply *sendOnce(QNetworkRequest request, const QByteArray &method, const QByteArray &body);
    struct Delivery;
    struct BodyPieces;
    void watch(QNetworkReply *reply, Completion done, Decoder decode = {}, Progress progress = {});
    void takeBody(QNetworkReply *reply);
    void finish(QNetworkReply *reply);
    void deliverReady();
    void limit(QNetworkReply *reply, int ms, bool restartOnUpload);
    void failLater(const QString &address, Completion done);

    QNetworkAccessManager *m_manager;
    int m_timeoutMs = 30000;
    int m_uploadLimitMs = 300000;
    QString m_userAgent;
    QHash<QString, QUrl> m_checkedUrls; // an empty address for an invalid one
    // Replies in flight with their completions. Kept here rather than in the replies' connections, which
    // Qt may tear down on its network thread.
    QHash<QNetworkReply *, std::shared_ptr<Delivery>> m_inFlight;
    std::deque<std::shared_ptr<Delivery>> m_deliveries; // finished replies, oldest first
    QThreadPool m_workers;
};

} // namespace kit
