/*
 * Draws a bar of equal-width tab buttons for a list of items and reports taps as tabTapped,
 * leaving the check mark to setSelectedIndex. Keyboard focus is a single Tab stop: setFocusedTab
 * gives only one button TabFocus, and the arrows, Home and End move it through focusTab. While
 * focus is outside the bar, refreshButtons points that stop at the selection. An accessibility
 * factory installed once presents the bar as a page tab list and each button as a page tab whose
 * press clicks it.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace kit {

namespace {
constexpr int kButtonHeight = 49;
constexpr int kIconSize = 25;

// Icon above a small title, in the tab's colour; the icon keeps its own colours.
class TabButton : public QAbstractButton {
public:
    TabButton(TabBar *bar, int index) : QAbstractButton(bar), m_bar(bar), m_index(index) {
        setObjectName(QStringLiteral("tab%1").arg(index));
        setCheckable(true);
        // Starts unfocusable; setFocusedTab picks the one Tab stop.
        setFocusPolicy(Qt::NoFocus);
    }
    void setItem(TabBarItem *item) {
        m_item = item;
        setText(item ? item->title() : QString());
        setAccessibleName(text());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        const QIcon icon = m_item ? (selected ? m_item->selectedImage() : m_item->image()) : QIcon();
        // Icon 25 square at y 5 and title at iconRect.bottom() + 3 = 32, 14 high; without an icon
        // the title is centred in the whole button.
        const QRect iconRect((width() - kIconSize) / 2, 5, kIconSize, kIconSize);
        if (!icon.isNull())
            icon.paint(&painter, iconRect);
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        painter.setPen(selected ? m_bar->tintColor() : m_bar->unselectedItemTintColor());
        const QRect textRect(0, icon.isNull() ? 0 : iconRect.bottom() + 3, width(),
                             icon.isNull() ? height() : 14);
        painter.drawText(textRect, Qt::AlignHCenter | (icon.isNull() ? Qt::AlignVCenter : Qt::AlignTop),
                         text());
    }
    QSize sizeHint() const override { return QSize(64, kButtonHeight); }
    void focusInEvent(QFocusEvent *event) override {
        QAbstractButton::focusInEvent(event);
        m_bar->setFocusedTab(m_index);
    }
    // The arrows, Home and End walk the tabs; Space (the button's own) and Return switch as a tap does.
    void keyPressEvent(QKeyEvent *event) override {
        const int last = m_bar->count() - 1;
        switch (event->key()) {
        case Qt::Key_Left:
            return m_bar->focusTab(qMax(0, m_index - 1));
        case Qt::Key_Right:
            return m_bar->focusTab(qMin(last, m_index + 1));
        case Qt::Key_Home:
            return m_bar->focusTab(0);
        case Qt::Key_End:
            return m_bar->focusTab(last);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held Return clicks once, not on every repeat.
            if (!event->isAutoRepeat())
                click();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Ignored so the keys pass on to the parent.
            return event->ignore();
        default:
            return QAbstractButton::keyPressEvent(event);
        }
    }

private:
    TabBar *m_bar;
    int m_index;
    QPointer<TabBarItem> m_item;
};

// A tab is a page tab whose press does what a tap does; the plain button would offer only "Toggle", which
// flips the check mark without telling the bar.
class TabButtonAccessible : public QAccessibleWidget {
public:
    explicit TabButtonAccessible(TabButton *button) : QAccessibleWidget(button, QAccessible::PageTab) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true; // the bar is one Tab stop; the arrows reach every tab
        state.focused = state.focused && button()->isVisible();
        state.selectable = true;
        state.selected = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override {
        // The press goes through click(), so the bar's clicked handler runs as for a tap; a
        // disabled tab does nothing.
        if (actionName == pressAction() && button()->isEnabled())
            button()->click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// Asked about every object (web views' items included): only its class name is looked at first.
QAccessibleInterface *tabAccessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(TabBar::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<TabBar *>(object), QAccessible::PageTabList);
    // TabButton declares no Q_OBJECT, so Qt reports it under QAbstractButton's class name; other
    // buttons of that name are told apart by their parent below.
    if (className != QLatin1String("QAbstractButton"))
        return nullptr;
    auto *button = static_cast<QAbstractButton *>(object);
    // A tab bar holds tab buttons only.
    if (!qobject_cast<TabBar *>(button->parentWidget()))
        return nullptr;
    // The parent check above is what makes this cast hold.
    return new TabButtonAccessible(static_cast<TabButton *>(button));
}
} // namespace

TabBar::TabBar(QWidget *parent) : QWidget(parent) {
    // The static's initializer runs once, so only the first TabBar installs the factory.
    static const bool factoryInstalled = (QAccessible::installFactory(tabAccessibleFactory), true);
    Q_UNUSED(factoryInstalled)
    setObjectName(QStringLiteral("tabBar"));
    resize(int(Screen::bounds().width()), int(preferredHeight()));
}

qreal TabBar::preferredHeight() {
    return Screen::tabBarHeight();
}

void TabBar::setBarTintColor(const QColor &color) {
    m_barTintColor = color;
    update();
}

void TabBar::setTintColor(const QColor &color) {
    m_tintColor = color;
    refreshButtons();
}

void TabBar::setUnselectedItemTintColor(const QColor &color) {
    m_unselectedTintColor = color;
    refreshButtons();
}

void TabBar::setItems(const QList<TabBarItem *> &items) {
    // Deleting the old buttons ends their connections; the connections from the old items to the
    // bar itself are cut by hand.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const auto &old : std::as_const(m_items))
        if (old)
            disconnect(old, nullptr, this, nullptr);
    m_items.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new TabButton(this, i);
        button->setItem(items.at(i));
        // A checkable button toggles itself on click; refreshButtons puts the check mark back to
        // m_selected before the signal goes out.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            refreshButtons(); // the controller decides; the tap itself never changes the check mark
            Q_EMIT tabTapped(i);
        });
        if (TabBarItem *item = items.at(i))
            connect(item, &TabBarItem::changed, button, [button, item] { button->setItem(item); });
        button->show();
        m_buttons.append(button);
        m_items.append(items.at(i));
    }
    // An index past the new end falls back to 0, or to -1 when there are no tabs.
    if (m_selected >= m_buttons.size())
        m_selected = m_buttons.isEmpty() ? -1 : 0;
    refreshButtons();
    layoutButtons();
}

void TabBar::setSelectedIndex(int index) {
    m_selected = index;
    refreshButtons();
}

void TabBar::focusTab(int index) {
    // Moving focus runs the button's focusInEvent, which makes it the single Tab stop.
    if (QAbstractButton *tab = button(index))
        tab->setFocus(Qt::TabFocusReason);
}

// Only one tab takes Tab: the one the member last walked to while the bar has the focus, else the selected.
void TabBar::setFocusedTab(int index) {
    // An index outside the buttons leaves none with TabFocus.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setFocusPolicy(i == index ? Qt::TabFocus : Qt::NoFocus);
}

void TabBar::refreshButtons() {
    const QWidget *focused = QApplication::focusWidget();
    // While focus is inside the bar, the Tab stop stays where the member walked; otherwise it
    // follows the selection, or the first tab when nothing is selected.
    if (!focused || !isAncestorOf(focused))
        setFocusedTab(m_selected < 0 ? 0 : m_selected);
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setChecked(i == m_selected);
        m_buttons.at(i)->update();
    }
}

void TabBar::layoutButtons() {
    if (m_buttons.isEmpty())
        return;
    const qreal width = qreal(this->width()) / m_buttons.size();
    // A bar 375 wide with four tabs has edges at 0, 93, 187, 281 and 375, giving widths 93, 94, 94
    // and 94 that meet without gaps. The height stays 49 on a taller bar.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setGeometry(int(i * width), 0, int((i + 1) * width) - int(i * width), kButtonHeight);
}

void TabBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), m_barTintColor);
    // A half-pixel dark hairline along the top edge.
    painter.fillRect(QRectF(0, 0, width(), 0.5), QColor(0, 0, 0, 77));
}

void TabBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layoutButtons();
}

} // namespace kit
