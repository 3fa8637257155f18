#pragma once

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP server for image tests: every GET of "/<name>.png" answers a 4x4 PNG of a colour made from
// the name, after an optional per-path delay; "/missing.png" answers 404 and a path set to hang never
// answers. It counts the requests per path, so tests can tell a cache hit from a download.
class ImageTestServer : public QObject {
    Q_OBJECT
public:
    explicit ImageTestServer(QObject *parent = nullptr);

    bool start();
    QUrl url(const QString &path) const;

    void setDelay(const QString &path, int ms) { m_delays.insert(path, ms); }
    void setHanging(const QString &path) { m_delays.insert(path, -1); }
    int requestCount(const QString &path) const { return m_log.count(path); }
    QStringList log() const { return m_log; }

    // The colour the server paints for a path, to check which image a view shows.
    static QColor colorFor(const QString &path);

private:
    void onConnection();
    void answer(class QTcpSocket *socket, const QString &path);

    QTcpServer m_server;
    QHash<QString, int> m_delays;
    QStringList m_log;
};
