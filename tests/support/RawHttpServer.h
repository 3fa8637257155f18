#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

// An HTTP/1.1 server on 127.0.0.1 that hands each complete request to the test, which answers on the raw
// socket as a misbehaving server would: keep a connection alive and drop it on the next request, trickle a
// body, or never answer. Runs on the test's own event loop.
class RawHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QByteArray body;
        int connection = 0;   // which connection it came on, from 1
        int onConnection = 0; // its place among that connection's requests, from 1
    };
    using Handler = std::function<void(QTcpSocket *socket, const Request &request)>;

    explicit RawHttpServer(QObject *parent = nullptr);
    ~RawHttpServer() override;

    bool start();
    QString url(const QString &path) const; // "http://127.0.0.1:PORT" + path
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    const QList<Request> &requests() const { return m_requests; }
    qsizetype count(const QByteArray &target) const;

    // A complete JSON answer that keeps the connection open.
    static void answer(QTcpSocket *socket, const QByteArray &json, int status = 200);
    // A head that promises a long body, then one byte of it every `intervalMs` until the client leaves.
    static void trickle(QTcpSocket *socket, int intervalMs);

private:
    void read(QTcpSocket *socket);

    QTcpServer *m_server;
    Handler m_handler;
    QList<Request> m_requests;
    int m_connections = 0;
};
