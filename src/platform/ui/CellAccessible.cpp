#include "platform/ui/CellAccessible.h"

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableViewCell.h"

namespace kit {

namespace {
// Asked for every class of an object's hierarchy, so subclasses of the two cells are found too.
QAccessibleInterface *cellFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(CollectionViewCell::staticMetaObject.className()) ||
        className == QLatin1String(TableViewCell::staticMetaObject.className()))
        return new CellAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

CellAccessible::CellAccessible(QWidget *cell) : QAccessibleWidget(cell, QAccessible::Cell) {
    if (auto *view = qobject_cast<ReusableView *>(cell))
        view->m_reader = this;
}

// Dropped by the cache as the widget goes, the widget is no ReusableView any more by then.
CellAccessible::~CellAccessible() {
    if (auto *view = qobject_cast<ReusableView *>(object()); view && view->m_reader == this)
        view->m_reader = nullptr;
}

QString CellAccessible::text(QAccessible::Text kind) const {
    m_asked = true;
    const QString own = QAccessibleWidget::text(kind);
    if (kind != QAccessible::Name || !own.isEmpty())
        return own;
    // Rows filled from the server have no name of their own: they read as what they show.
    return ReusableView::nameOf(widget());
}

void *CellAccessible::interface_cast(QAccessible::InterfaceType type) {
    m_asked = true;
    return QAccessibleWidget::interface_cast(type);
}

// A row that left the screen waits hidden for another item: it never says it has the focus.
QAccessible::State CellAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = state.focused && widget()->isVisible();
    return state;
}

QStringList CellAccessible::actionNames() const {
    return {pressAction()};
}

void CellAccessible::doAction(const QString &actionName) {
    if (actionName != pressAction())
        return;
    if (auto *cell = qobject_cast<ReusableView *>(widget()))
        cell->readerPress();
}

void CellAccessible::installFactory() {
    static const bool installed = (QAccessible::installFactory(cellFactory), true);
    Q_UNUSED(installed)
}

} // namespace kit
