#include "platform/ui/CellAccessible.h"

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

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

CellAccessible::CellAccessible(QWidget *cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

QString CellAccessible::text(QAccessible::Text kind) const {
    const QString own = QAccessibleWidget::text(kind);
    if (kind != QAccessible::Name || !own.isEmpty())
        return own;
    // Rows filled from the server have no name of their own: they read as what they show.
    QStringList shown;
    for (const QLabel *label : widget()->findChildren<QLabel *>())
        if (label->isVisibleTo(widget()) && !label->text().isEmpty())
            shown.append(label->text());
    return shown.join(u' ');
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
        Q_EMIT cell->tapped();
}

void CellAccessible::installFactory() {
    static const bool installed = (QAccessible::installFactory(cellFactory), true);
    Q_UNUSED(installed)
}

} // namespace kit
