#pragma once

#include <QByteArray>
#include <QObject>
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
    int requestCount() const { return m_requests; }
    QByteArray lastTarget() const { return m_lastTarget; }

private:
    void serve(QTcpSocket *socket);

    QTcpServer *m_server;
    QByteArray m_body;
    int m_status = 200;
    int m_requests = 0;
    QByteArray m_lastTarget;
};
