#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace kit {

// Creates objects by bare class name, for screens and cells named in the app's JSON resources.
class ClassRegistry {
public:
    using Factory = std::function<QObject *()>;

    static ClassRegistry &shared();

    void registerClass(const QString &name, Factory factory);
    template <class T> void registerClass(const QString &name) {
        registerClass(name, [] { return static_cast<QObject *>(new T()); });
    }
    bool contains(const QString &name) const { return m_factories.contains(name); }
    // A new object of that class, owned by the caller; nullptr for an unknown name.
    QObject *create(const QString &name) const;
    template <class T> T *createAs(const QString &name) const {
        QObject *object = create(name);
        if (auto *typed = qobject_cast<T *>(object))
            return typed;
        delete object;
        return nullptr;
    }

private:
    QHash<QString, Factory> m_factories;
};

} // namespace kit
