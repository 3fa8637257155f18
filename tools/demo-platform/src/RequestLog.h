#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <mutex>

// Every request the server received, newest last, for tests to inspect through /__demo/log.
class RequestLog {
public:
    void append(const QJsonObject &entry);
    QJsonArray entries();
    int countPath(const QString &pathPrefix);
    void clear();

private:
    std::mutex m_mutex;
    QJsonArray m_entries;
};
