#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

// A scripted misbehaviour for the next replies of one endpoint (or "*" for every endpoint, or a path
// prefix starting with "/" for pages and images).
struct Fault {
    QString kind;
    int remaining = -1; // replies still affected; -1 until cleared
    int after = 0;      // replies let through untouched before the fault applies
    int ms = 0;
    int code = 0; // "failure": the envelope's code and message
    QString message;
};

class FaultBoard {
public:
    static const QStringList &kinds();

    void set(const QString &target, const Fault &fault);
    void clear(const QString &target);
    void clearAll();
    // The fault that applies to this reply, if any; counts it down.
    std::optional<Fault> take(const QString &endpoint, const QString &path);

private:
    std::optional<Fault> takeLocked(const QString &target);

    std::mutex m_mutex;
    QHash<QString, Fault> m_faults;
};
