#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

// An HTTP server on 127.0.0.1 that answers every request with one scripted status and body, for reply
// envelopes the demo platform has no reason to produce (texts in every place, no texts at all). Runs on
// the test's own event loop.
class ScriptedApiServer : public QObject {
    Q_OBJECT
public:
    explicit ScriptedApiServer(QObject *parent = nullptr);
    ~ScriptedApiServer() override;

    bool start();
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    void setReply(const QByteArray &body, int status = 200);
    // Requests whose target contains `targetPart` get no answer until releaseHeld(); empty holds nothing.
    void holdRequestsTo(const QByteArray &targetPart) { m_hold = targetPart; }
    int heldCount() const { return int(m_held.size()); }
    void releaseHeld();
    int requestCount() const { return m_requests; }
    QByteArray lastTarget() const { return m_lastTarget; }

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket);

    QTcpServer *m_server;
    QByteArray m_body;
    int m_status = 200;
    int m_requests = 0;
    QByteArray m_lastTarget;
    QByteArray m_hold;
    QList<QPointer<QTcpSocket>> m_held;
};
