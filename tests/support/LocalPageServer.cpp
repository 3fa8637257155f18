/*
 * Serves fixed pages to tests from a local TCP server. Each new connection gathers bytes until the
 * blank line that ends the request head, then `answer` parses the request line and User-Agent,
 * records the request, and writes a 200 or 404 reply before closing the connection. Paths added as
 * hanging are recorded but get no reply, so their socket stays open.
 */
#include "LocalPageServer.h"

#include <QTcpSocket>

LocalPageServer::LocalPageServer(QObject *parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &LocalPageServer::onNewConnection);
}

bool LocalPageServer::start(quint16 port) {
    return m_server.listen(QHostAddress::LocalHost, port);
}

QUrl LocalPageServer::url(const QString &path, const QString &host) const {
    return QUrl(QStringLiteral("http://%1:%2%3").arg(host).arg(port()).arg(path));
}

void LocalPageServer::addPage(const QString &path, const QByteArray &body, const QByteArray &contentType) {
    m_pages.insert(path, Page{contentType, body});
}

void LocalPageServer::addHangingPath(const QString &path) {
    m_hanging.insert(path);
}

int LocalPageServer::requestCount(const QString &path) const {
    int count = 0;
    for (const Request &request : m_requests)
        count += request.path == path ? 1 : 0;
    return count;
}

void LocalPageServer::onNewConnection() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // One buffer per connection, held by a shared pointer so that the readyRead lambda keeps
        // it alive for as long as the connection lasts.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // Only the head is awaited, and any request body is ignored.
            if (buffer->contains("\r\n\r\n"))
                answer(socket, *buffer);
        });
    }
}

void LocalPageServer::answer(QTcpSocket *socket, QByteArray &buffer) {
    const QList<QByteArray> lines = buffer.left(buffer.indexOf("\r\n\r\n")).split('\n');
    buffer.clear();
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // For example, "GET /a?x=1 HTTP/1.1" gives method "GET" and path "/a", because QUrl::path()
    // drops the query.
    Request request{requestLine.value(0), QUrl(QString::fromLatin1(requestLine.value(1))).path(), {}};
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith("user-agent:"))
            request.userAgent = line.mid(11).trimmed();
    m_requests.append(request);
    // The request stays counted in requestCount(), and the socket is left open with no reply.
    if (m_hanging.contains(request.path))
        return;

    const auto page = m_pages.constFind(request.path);
    const bool found = page != m_pages.constEnd();
    const QByteArray body = found ? page->body : QByteArrayLiteral("not found");
    QByteArray reply =
        found ? QByteArrayLiteral("HTTP/1.1 200 OK\r\n") : QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n");
    reply += "Content-Type: " + (found ? page->contentType : QByteArrayLiteral("text/plain")) + "\r\n";
    reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The reply announces Connection: close and then disconnects, which keeps to one request per
    // connection.
    reply += "Cache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
    socket->write(reply);
    socket->disconnectFromHost();
}
