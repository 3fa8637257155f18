#include "platform/ui/ReusableView.h"

#include "platform/ui/CellAccessible.h"
#include "platform/ui/ViewStyle.h"

#include <QAccessible>
#include <QLabel>
#include <QMetaMethod>
#include <QMouseEvent>

namespace kit {

namespace {
int s_live = 0;
constexpr qreal kTapSlop = 8;
} // namespace

ReusableView::Counter::Counter() {
    ++s_live;
}
ReusableView::Counter::~Counter() {
    --s_live;
}

int ReusableView::liveCount() {
    return s_live;
}

void ReusableView::setBackgroundColor(const QColor &color) {
    ViewStyle::setBackgroundColor(this, color);
}

void ReusableView::aimAt(const QString &key, const IndexPath &path) {
    const bool same = key.isEmpty() ? m_aimKey.isEmpty() && path == m_aimPath : key == m_aimKey;
    if (!m_showing && !same)
        dropReader();
    m_aimKey = key;
    m_aimPath = path;
    m_showing = true;
}

void ReusableView::leaveItem() {
    m_showing = false;
    if (!m_pressed)
        return;
    m_pressed = false;
    m_pressLeft = Aim{m_aimKey, m_aimPath, nameOf(this)};
    update();
}

bool ReusableView::missesHeard() const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&ReusableView::missed);
    return isSignalConnected(signal);
}

void ReusableView::readerPress() {
    if (m_showing)
        Q_EMIT tapped();
    else
        Q_EMIT missed(Aim{m_aimKey, m_aimPath, nameOf(this), true});
}

void ReusableView::dropReader() {
    // Qt makes an object for every view that shows or changes: only one a screen reader listens to, or
    // that was asked something, may be held.
    if (!m_reader || !(m_reader->wasAsked() || QAccessible::isActive()))
        return;
    QAccessibleInterface *reader = std::exchange(m_reader, nullptr);
    QAccessibleEvent gone(reader, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(reader));
}

QString ReusableView::nameOf(const QWidget *view) {
    if (!view->accessibleName().isEmpty())
        return view->accessibleName();
    QStringList shown;
    for (const QLabel *label : view->findChildren<QLabel *>())
        if (label->isVisibleTo(view) && !label->text().isEmpty())
            shown.append(label->text());
    return shown.join(u' ');
}

void ReusableView::trackPress(const QMouseEvent *event) {
    m_pressLeft.reset();
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->globalPosition();
    m_pressedFrame = QRectF(event->globalPosition() - event->position(), QSizeF(size()));
}

bool ReusableView::endsTap(const QMouseEvent *event) {
    const bool tap = m_pressed && event->button() == Qt::LeftButton &&
                     (event->globalPosition() - m_pressPos).manhattanLength() <= kTapSlop &&
                     m_pressedFrame.contains(event->globalPosition());
    m_pressed = false;
    if (const auto left = std::exchange(m_pressLeft, std::nullopt); left && event->button() == Qt::LeftButton)
        Q_EMIT missed(*left);
    return tap;
}

} // namespace kit
