/*
 * Each setter stores its value and emits changed(), even when the new value equals the old one.
 */
#include "platform/ui/TabBarItem.h"

namespace kit {

void TabBarItem::setTitle(const QString &title) {
    m_title = title;
    Q_EMIT changed();
}

void TabBarItem::setImage(const QIcon &image) {
    m_image = image;
    Q_EMIT changed();
}

void TabBarItem::setSelectedImage(const QIcon &image) {
    m_selectedImage = image;
    Q_EMIT changed();
}

} // namespace kit
