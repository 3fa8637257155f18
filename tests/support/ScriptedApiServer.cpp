/*
 * Answers HTTP requests on the loopback interface with one stored status and body. Each accepted
 * socket feeds serve(), which waits for a whole request, counts it and records its target. It then
 * either parks the socket until releaseHeld() or answers it at once. answer() closes the
 * connection after writing, and always uses the current reply, so setReply() before releaseHeld()
 * also changes what held requests get.
 */
#include "ScriptedApiServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

ScriptedApiServer::ScriptedApiServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // Sockets delete themselves once the peer hangs up, and the QPointer list lets
            // releaseHeld skip those that went.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

ScriptedApiServer::~ScriptedApiServer() = default;

bool ScriptedApiServer::start() {
    return m_server->listen(QHostAddress::LocalHost);
}

QString ScriptedApiServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void ScriptedApiServer::setReply(const QByteArray &body, int status) {
    m_body = body;
    m_status = status;
}

void ScriptedApiServer::serve(QTcpSocket *socket) {
    // Waits for the whole request (headers and a Content-Length body) before answering.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // The partial request lives on the socket as a dynamic property, so several clients can be
    // mid-request at once.
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    qsizetype length = 0;
    for (const QByteArray &line : buffer.left(headerEnd).split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    // E.g. headers ending at offset 100 with Content-Length 10 need 114 bytes: 4 for the blank
    // line, then the body.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    ++m_requests;
    // The second word of the request line, e.g. /api/x from "POST /api/x HTTP/1.1"; held requests
    // are counted too.
    m_lastTarget = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
    if (!m_hold.isEmpty() && m_lastTarget.contains(m_hold)) {
        m_held.append(socket);
        return;
    }
    answer(socket);
}

void ScriptedApiServer::releaseHeld() {
    m_hold.clear();
    const QList<QPointer<QTcpSocket>> held = std::exchange(m_held, {});
    for (const QPointer<QTcpSocket> &socket : held)
        if (socket)
            answer(socket);
}

void ScriptedApiServer::answer(QTcpSocket *socket) {
    const QByteArray reply =
        "HTTP/1.1 " + QByteArray::number(m_status) +
        " Scripted\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
        QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
    socket->write(reply);
    socket->disconnectFromHost();
}
