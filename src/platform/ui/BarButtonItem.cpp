/*
 * Holds a bar button's title or icon together with its action, or a custom widget that the item
 * deletes along with itself.
 */
#include "platform/ui/BarButtonItem.h"

namespace kit {

BarButtonItem::BarButtonItem(const QString &title, std::function<void()> action, QObject *parent)
    : QObject(parent), m_title(title), m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(const QIcon &icon, std::function<void()> action, QObject *parent)
    : QObject(parent), m_icon(icon), m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(QWidget *customView, QObject *parent)
    : QObject(parent), m_customView(customView) {}

BarButtonItem::~BarButtonItem() {
    // Deleting the custom view also takes it out of whichever widget currently shows it.
    delete m_customView;
}

void BarButtonItem::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // A custom view gets the enabled state directly, since it handles its own input.
    if (m_customView)
        m_customView->setEnabled(enabled);
    Q_EMIT changed();
}

void BarButtonItem::trigger() const {
    // A disabled item, or one made from a custom view and so without an action, does nothing when
    // triggered.
    if (m_enabled && m_action)
        m_action();
}

} // namespace kit
