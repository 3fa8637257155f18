#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace kit {

// Named app notifications, delivered synchronously on the posting thread. Observers go away with their
// owner, so a destroyed screen is never called.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    static NotificationCenter &defaultCenter();

    void addObserver(const QObject *owner, const QString &name, std::function<void()> handler);
    void removeObserver(const QObject *owner);
    void removeObserver(const QObject *owner, const QString &name);
    void post(const QString &name);
    int observerCount(const QString &name) const;

private:
    struct Observer {
        const QObject *owner;
        QPointer<const QObject> alive;
        std::function<void()> handler;
    };
    void forget(const QObject *owner);
    QHash<QString, QList<Observer>> m_observers;
};

} // namespace kit
