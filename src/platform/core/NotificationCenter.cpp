/*
 * Keeps callbacks per notification name, each tied to an owner object, and runs them synchronously
 * in post(). addObserver() also hooks the owner's destroyed signal so that all of its entries,
 * under every name, are dropped when it goes. post() walks a copy of the list and checks each
 * entry's guarded pointer, so an owner destroyed mid-delivery is skipped.
 */
#include "NotificationCenter.h"

namespace kit {

NotificationCenter &NotificationCenter::defaultCenter() {
    // A function-local static, made on the first call and shared by every caller after that.
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const QObject *owner, const QString &name,
                                     std::function<void()> handler) {
    m_observers[name].append(Observer{owner, QPointer<const QObject>(owner), std::move(handler)});
    // Each call adds another connection; forget() removing nothing the second time is harmless.
    connect(owner, &QObject::destroyed, this, [this, owner] { forget(owner); });
}

void NotificationCenter::removeObserver(const QObject *owner) {
    forget(owner);
}

void NotificationCenter::removeObserver(const QObject *owner, const QString &name) {
    auto it = m_observers.find(name);
    if (it != m_observers.end())
        it->removeIf([owner](const Observer &o) { return o.owner == owner; });
}

void NotificationCenter::forget(const QObject *owner) {
    for (auto &list : m_observers)
        list.removeIf([owner](const Observer &o) { return o.owner == owner; });
}

void NotificationCenter::post(const QString &name) {
    // A copy: a handler may add or remove observers while the notification is delivered.
    const QList<Observer> observers = m_observers.value(name);
    for (const Observer &o : observers) {
        // The guarded pointer turns null once the owner is destroyed, even if its entry is still
        // in this copy.
        if (o.alive)
            o.handler();
    }
}

int NotificationCenter::observerCount(const QString &name) const {
    int count = 0;
    // Counts only entries whose owner still exists, not every stored entry.
    for (const Observer &o : m_observers.value(name))
        count += o.alive ? 1 : 0;
    return count;
}

} // namespace kit
