/*
 * Runs a local TCP server that splits each connection's byte stream into complete requests and
 * passes each one to the test's handler, which writes whatever reply it wants. Connections are
 * numbered as they are accepted. Per-socket state (leftover bytes, connection number and request
 * count) lives in dynamic properties on the socket, so it goes away when deleteLater destroys the
 * socket. `answer` and `trickle` are helpers a handler can call.
 */
#include "RawHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Names of the dynamic properties that hold per-socket state.
const char *const bufferKey = "rawBuffer";
const char *const connectionKey = "rawConnection";
const char *const countKey = "rawCount";

// The length of the first complete request in `buffer` (head and Content-Length body), or 0.
qsizetype completeLength(const QByteArray &buffer) {
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return 0;
    qsizetype length = 0;
    for (const QByteArray &line : buffer.left(headEnd).split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    // For example, if the head ends at index 40 and Content-Length is 5, the total is 40+4+5=49,
    // and with only 47 bytes buffered the function returns 0 until more arrive. Without the header
    // the length is 0.
    const qsizetype total = headEnd + 4 + length;
    return buffer.size() >= total ? total : 0;
}
} // namespace

RawHttpServer::RawHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // Connections are numbered from 1 in the order they are accepted.
            socket->setProperty(connectionKey, ++m_connections);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

RawHttpServer::~RawHttpServer() = default;

bool RawHttpServer::start() {
    return m_server->listen(QHostAddress::LocalHost);
}

QString RawHttpServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()) + path;
}

qsizetype RawHttpServer::count(const QByteArray &target) const {
    return std::count_if(m_requests.cbegin(), m_requests.cend(),
                         [&target](const Request &r) { return r.target == target; });
}

void RawHttpServer::read(QTcpSocket *socket) {
    QByteArray buffer = socket->property(bufferKey).toByteArray() + socket->readAll();
    // The loop handles several requests that arrive in one read, each one taken off the front of
    // the buffer.
    while (const qsizetype length = completeLength(buffer)) {
        const QByteArray raw = buffer.left(length);
        buffer.remove(0, length);
        const QList<QByteArray> requestLine = raw.left(raw.indexOf("\r\n")).split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        request.body = raw.mid(raw.indexOf("\r\n\r\n") + 4);
        request.connection = socket->property(connectionKey).toInt();
        // The request's place on this connection is one more than the count stored on the socket.
        request.onConnection = socket->property(countKey).toInt() + 1;
        socket->setProperty(countKey, request.onConnection);
        m_requests.append(request);
        if (m_handler)
            m_handler(socket, request);
        // If the handler closed the socket, parsing stops and any leftover bytes are dropped.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
    // A partial request waits here for the next readyRead.
    socket->setProperty(bufferKey, buffer);
}

void RawHttpServer::answer(QTcpSocket *socket, const QByteArray &json, int status) {
    // No Connection: close is sent, so the client may send its next request on the same socket.
    // The reason text is "Raw" whatever the status is.
    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                  " Raw\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(json.size()) + "\r\n\r\n" + json);
}

void RawHttpServer::trickle(QTcpSocket *socket, int intervalMs) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n");
    // The timer is parented to the socket, so it stops when the socket is deleted after the client
    // disconnects.
    auto *timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
    timer->start(intervalMs);
}
