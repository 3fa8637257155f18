#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP/1.1 server on 127.0.0.1 for web-view tests: fixed pages by path, paths that never answer,
// and a record of what was asked. One request per connection.
class LocalPageServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QString path; // without the query
        QByteArray userAgent;
    };

    explicit LocalPageServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1, on a free port unless one is given; false when it cannot.
    bool start(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    // The address of `path` (which may carry a query and a fragment) on this server; `host` lets a test
    // reach the same server under another name ("localhost").
    QUrl url(const QString &path, const QString &host = QStringLiteral("127.0.0.1")) const;

    void addPage(const QString &path, const QByteArray &body,
                 const QByteArray &contentType = QByteArrayLiteral("text/html; charset=utf-8"));
    // Requests for this path are read and never answered.
    void addHangingPath(const QString &path);

    QList<Request> requests() const { return m_requests; }
    int requestCount(const QString &path) const;

private:
    struct Page {
        QByteArray contentType;
        QByteArray body;
    };
    void onNewConnection();
    void answer(class QTcpSocket *socket, QByteArray &buffer);

    QTcpServer m_server;
    QHash<QString, Page> m_pages;
    QSet<QString> m_hanging;
    QList<Request> m_requests;
};
