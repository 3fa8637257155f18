/*
 * Answers each connection once: the request head is gathered across reads, its path logged, and
 * after that path's delay a 4x4 PNG painted from the path is written, or a 404 for "/missing.png",
 * before the connection closes. A negative delay logs the request but never answers it.
 */
#include "ImageTestServer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

ImageTestServer::ImageTestServer(QObject *parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &ImageTestServer::onConnection);
}

bool ImageTestServer::start() {
    return m_server.listen(QHostAddress::LocalHost);
}

QUrl ImageTestServer::url(const QString &path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

// The first three bytes of the path's MD5 give red, green and blue, so the same path always yields
// the same colour.
QColor ImageTestServer::colorFor(const QString &path) {
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    return QColor(uchar(hash[0]), uchar(hash[1]), uchar(hash[2]));
}

void ImageTestServer::onConnection() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (socket->property("answered").toBool())
                return;
            // The head may come in pieces, so it builds up in a socket property until the blank
            // line arrives.
            QByteArray head = socket->property("head").toByteArray() + socket->readAll();
            socket->setProperty("head", head);
            if (!head.contains("\r\n\r\n"))
                return;
            socket->setProperty("answered", true);
            // In "GET /a.png HTTP/1.1" the second field, "/a.png", is the path; a missing field
            // gives an empty path.
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            const QString path = QString::fromUtf8(requestLine.value(1));
            m_log.append(path);
            const int delay = m_delays.value(path, 0);
            if (delay < 0)
                return;
            // The timer's context is the socket, so a socket deleted after disconnecting is never
            // answered.
            QTimer::singleShot(delay, socket, [this, socket, path] { answer(socket, path); });
        });
    }
}

void ImageTestServer::answer(QTcpSocket *socket, const QString &path) {
    QByteArray status = "200 OK";
    QByteArray body;
    if (path == u"/missing.png") {
        status = "404 Not Found";
        body = "not found";
    } else {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colorFor(path));
        QBuffer buffer(&body);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // Every reply closes the connection, so each request arrives on a new one.
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nCache-Control: max-age=3600\r\n" +
                  "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                  body);
    socket->disconnectFromHost();
}
