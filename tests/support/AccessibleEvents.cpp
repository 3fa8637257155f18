/*
 * Records Qt's accessibility events during a test. The constructor installs record as the update
 * handler and remembers the previous handler and activity flag. It then asks the platform to
 * report an active screen reader. The destructor puts both back. All instances share one static
 * list of recorded events.
 */
#include "AccessibleEvents.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {
// The platform's side of "a screen reader listens" (what QAccessible::isActive() reads).
QPlatformAccessibility *platformAccessibility() {
    // Returns null when there is no platform integration, and the callers then skip setting the
    // flag.
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}
} // namespace

AccessibleEvents::AccessibleEvents()
    : m_before(QAccessible::installUpdateHandler(&record)), m_wasActive(QAccessible::isActive()) {
    // Clears events left over from an earlier instance, since the list is static.
    sent().clear();
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(true);
    if (!QAccessible::isActive())
        qWarning("AccessibleEvents: the platform cannot say that a screen reader listens; no event is sent");
}

AccessibleEvents::~AccessibleEvents() {
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(m_wasActive);
    QAccessible::installUpdateHandler(m_before);
    sent().clear();
}

QList<AccessibleEvents::Sent> &AccessibleEvents::sent() {
    static QList<Sent> events;
    return events;
}

void AccessibleEvents::record(QAccessibleEvent *event) {
    sent().append({event->object(), event->type()});
}
