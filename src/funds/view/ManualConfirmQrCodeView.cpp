/*
 * Turns presses on the QR picture into one signal, longPressed. Four things raise it: a
 * left-button hold of longPressMs that stays within slop, a context-menu request, a press key, or
 * a screen reader's press or menu action. The accessibility factory is installed the first time a
 * view is built and answers only for this class.
 */
#include "ManualConfirmQrCodeView.h"

#include "platform/ui/FocusOrder.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// A finger that slides this far is scrolling, not holding.
constexpr int slop = 10;

// Qt asks each installed factory by class name, so returning nullptr for other classes leaves them
// to other factories.
QAccessibleInterface *qrCodeFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(ManualConfirmQrCodeView::staticMetaObject.className()))
        return new ManualConfirmQrCodeAccessible(static_cast<ManualConfirmQrCodeView *>(object));
    return nullptr;
}
} // namespace

ManualConfirmQrCodeView::ManualConfirmQrCodeView(QWidget *parent) : kit::RemoteImageView(parent) {
    ManualConfirmQrCodeAccessible::installFactory();
    setContentMode(ContentMode::ScaleAspectFit);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setFocusPolicy(Qt::TabFocus);
    // A single-shot timer fires once per hold, so a long hold gives one signal.
    m_pressTimer.setSingleShot(true);
    m_pressTimer.setInterval(longPressMs);
    connect(&m_pressTimer, &QTimer::timeout, this, &ManualConfirmQrCodeView::longPressed);
}

void ManualConfirmQrCodeView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        // The start point is kept so the move check can measure the distance from it.
        m_pressPos = event->position().toPoint();
        m_pressTimer.start();
    }
    event->accept();
}

void ManualConfirmQrCodeView::mouseMoveEvent(QMouseEvent *event) {
    // The distance is measured as |dx| + |dy|. A move of (6, 5) gives 11 and cancels the hold; a
    // move of (4, 5) gives 9 and keeps it.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() > slop)
        m_pressTimer.stop();
    event->accept();
}

void ManualConfirmQrCodeView::mouseReleaseEvent(QMouseEvent *event) {
    // A release before the timeout cancels the hold, so a short click emits nothing.
    m_pressTimer.stop();
    event->accept();
}

void ManualConfirmQrCodeView::contextMenuEvent(QContextMenuEvent *event) {
    // Stopping the timer keeps a hold already running from emitting a second signal after this
    // one.
    m_pressTimer.stop();
    event->accept();
    Q_EMIT longPressed();
}

void ManualConfirmQrCodeView::keyPressEvent(QKeyEvent *event) {
    // Auto-repeat is skipped, so holding the key down opens the sheet once.
    if (kit::focusorder::isPressKey(event) && !event->isAutoRepeat()) {
        event->accept();
        Q_EMIT longPressed();
        return;
    }
    kit::RemoteImageView::keyPressEvent(event);
}

ManualConfirmQrCodeAccessible::ManualConfirmQrCodeAccessible(ManualConfirmQrCodeView *view)
    : QAccessibleWidget(view, QAccessible::Graphic) {}

QStringList ManualConfirmQrCodeAccessible::actionNames() const {
    return {pressAction(), showMenuAction()};
}

void ManualConfirmQrCodeAccessible::doAction(const QString &actionName) {
    if (actionName == pressAction() || actionName == showMenuAction())
        Q_EMIT static_cast<ManualConfirmQrCodeView *>(widget())->longPressed();
}

void ManualConfirmQrCodeAccessible::installFactory() {
    // A function-local static is initialized only once, so the comma expression installs the
    // factory once per process, however many views are built.
    static const bool installed = (QAccessible::installFactory(qrCodeFactory), true);
    Q_UNUSED(installed)
}
