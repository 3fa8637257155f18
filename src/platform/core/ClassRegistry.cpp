/*
 * Maps class names to factories in a single process-wide registry. Registering the same name again
 * replaces its factory.
 */
#include "ClassRegistry.h"

namespace kit {

ClassRegistry &ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const QString &name, Factory factory) {
    m_factories.insert(name, std::move(factory));
}

QObject *ClassRegistry::create(const QString &name) const {
    const auto it = m_factories.constFind(name);
    // An unknown name returns nullptr without calling any factory.
    return it == m_factories.constEnd() ? nullptr : (*it)();
}

} // namespace kit
