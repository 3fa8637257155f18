#include "platform/ui/CellAccessible.h"

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableViewCell.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

namespace kit {

namespace {
// The row that holds a button, placed or still to be placed: Qt makes a button's object as soon as its name
// is set, often before its row is placed.
ReusableView *rowHolding(const QWidget *control) {
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget())
        if (auto *row = qobject_cast<ReusableView *>(up))
            return row;
    return nullptr;
}

// Asked for every class of an object's hierarchy, so subclasses of the two cells are found too. A button in
// a row, of any kind, is answered at its own class, before Qt's factory answers for it.
QAccessibleInterface *cellFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(CollectionViewCell::staticMetaObject.className()) ||
        className == QLatin1String(TableViewCell::staticMetaObject.className()))
        return new CellAccessible(static_cast<QWidget *>(object));
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    ReusableView *row = rowHolding(button);
    return row ? new RowControlAccessible(button, row) : nullptr;
}

QMenu *menuOf(const QAbstractButton *button) {
    if (const auto *tool = qobject_cast<const QToolButton *>(button))
        return tool->menu();
    if (const auto *push = qobject_cast<const QPushButton *>(button))
        return push->menu();
    return nullptr;
}

// Whether a press opens the menu rather than clicking: a push button with one, a tool button that pops it up
// at once.
bool pressOpensMenu(const QAbstractButton *button) {
    if (!menuOf(button))
        return false;
    const auto *tool = qobject_cast<const QToolButton *>(button);
    return !tool || tool->popupMode() == QToolButton::InstantPopup;
}

void showMenuOf(QAbstractButton *button) {
    if (auto *tool = qobject_cast<QToolButton *>(button))
        tool->showMenu();
    else if (auto *push = qobject_cast<QPushButton *>(button))
        push->showMenu();
}

QAccessible::Role roleOf(const QAbstractButton *button) {
    if (menuOf(button))
        return QAccessible::ButtonMenu;
    if (qobject_cast<const QCheckBox *>(button))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton *>(button))
        return QAccessible::RadioButton;
    return QAccessible::Button;
}
} // namespace

CellAccessible::CellAccessible(QWidget *cell) : HeldAccessible(cell, QAccessible::Cell) {
    if (auto *view = qobject_cast<ReusableView *>(cell))
        view->m_reader = this;
}

// Dropped by the cache as the widget goes, the widget is no ReusableView any more by then.
CellAccessible::~CellAccessible() {
    if (auto *view = qobject_cast<ReusableView *>(object()); view && view->m_reader == this)
        view->m_reader = nullptr;
}

void *HeldAccessible::interface_cast(QAccessible::InterfaceType type) {
    asked();
    return QAccessibleWidget::interface_cast(type);
}

QString CellAccessible::text(QAccessible::Text kind) const {
    asked();
    const QString own = QAccessibleWidget::text(kind);
    if (kind != QAccessible::Name || !own.isEmpty())
        return own;
    // Rows filled from the server have no name of their own: they read as what they show.
    return ReusableView::nameOf(widget());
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

void CellAccessible::asked() const {
    if (std::exchange(m_asked, true))
        return;
    if (auto *cell = qobject_cast<ReusableView *>(widget()); cell && cell->item()) {
        m_item = cell->item();
        m_item->aimed();
    }
}

void CellAccessible::doAction(const QString &actionName) {
    asked();
    if (actionName != pressAction())
        return;
    if (auto *cell = qobject_cast<ReusableView *>(widget()))
        cell->readerPress(m_item);
}

RowControlAccessible::RowControlAccessible(QAbstractButton *button, ReusableView *row)
    : HeldAccessible(button, roleOf(button)), m_row(row) {
    row->m_controlReaders.append(this);
}

RowControlAccessible::~RowControlAccessible() {
    if (m_row)
        m_row->m_controlReaders.removeOne(this);
}

void RowControlAccessible::asked() const {
    if (std::exchange(m_asked, true))
        return;
    if (m_row && m_row->item()) {
        m_aim = m_row->item();
        m_aim->aimed();
    }
}

QAbstractButton *RowControlAccessible::button() const {
    return static_cast<QAbstractButton *>(object());
}

// As Qt says a button: its accessible name, else its text without the mnemonic's ampersand.
QString RowControlAccessible::text(QAccessible::Text kind) const {
    asked();
    QString text;
    if (kind == QAccessible::Name) {
        text = widget()->accessibleName();
        if (text.isEmpty())
            text = button()->text().remove(QRegularExpression(QStringLiteral("&(?!&)")));
    }
    return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
}

QAccessible::State RowControlAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractButton *control = button();
    state.checkable = control->isCheckable();
    state.checked = control->isChecked();
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
    state.pressed = control->isDown();
    if (const auto *push = qobject_cast<const QPushButton *>(control))
        state.defaultButton = push->isDefault();
    return state;
}

QStringList RowControlAccessible::actionNames() const {
    asked();
    QStringList names;
    if (widget()->isEnabled()) {
        names << (button()->isCheckable() || qobject_cast<const QRadioButton *>(button()) ? toggleAction()
                                                                                          : pressAction());
        if (menuOf(button()))
            names << showMenuAction();
    }
    return names << QAccessibleWidget::actionNames();
}

// The press acts at once, as the row's item decides: Qt's own press clicks a moment later, by when the row
// may show another item.
void RowControlAccessible::doAction(const QString &actionName) {
    asked();
    const bool press = actionName == pressAction();
    const bool toggle = actionName == toggleAction();
    const bool menu = actionName == showMenuAction();
    if (!press && !toggle && !menu)
        return QAccessibleWidget::doAction(actionName);
    QAbstractButton *control = button();
    if (!control->isEnabled() || (menu && !menuOf(control)))
        return;
    const RowItem::Act act = [press, toggle, menu](QAbstractButton *pressed) {
        if (menu || (press && pressOpensMenu(pressed)))
            showMenuOf(pressed);
        else if (toggle)
            pressed->toggle();
        else
            pressed->click();
    };
    const RowItemRef aim = m_aim ? m_aim : m_row ? m_row->item() : nullptr;
    if (!aim || aim->mayPress(control, RowItem::Via::Reader, act))
        act(control);
}

void CellAccessible::installFactory() {
    static const bool installed = (QAccessible::installFactory(cellFactory), true);
    Q_UNUSED(installed)
}

} // namespace kit
