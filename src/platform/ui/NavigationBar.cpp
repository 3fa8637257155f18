/*
 * Shows a navigation item as a bar: a tinted background with an optional hairline, the item's left
 * buttons laid out from the left margin, its right buttons from the right margin, and a title
 * centred between them. setItem follows the item's changed signal, and each change runs rebuild.
 * rebuild clears the bar, makes the widgets anew, reapplies colours, lays them out and keeps
 * keyboard focus with the bar. Buttons made here are owned and deleted on each rebuild. Custom
 * views and title views are only reparented, then hidden when cleared.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace kit {

namespace {
// The property under which each bar widget keeps its BarButtonItem as a guarded QObject pointer;
// itemOf reads it back.
constexpr const char *kItemOfWidget = "kitBarButtonItem";
constexpr int kSideMargin = 8;
constexpr int kItemSpacing = 6;

// A widget that was explicitly resized keeps its size; any other is laid out at its size hint.
QSize sizeOf(QWidget *widget) {
    return widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint();
}
} // namespace

NavigationBar::NavigationBar(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigationBar"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("navigationTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_titleLabel->font();
    font.setPixelSize(17);
    font.setBold(true);
    m_titleLabel->setFont(font);
    applyColors();
    // Starts as wide as the screen and as tall as the status bar plus the 44-point row.
    resize(Screen::bounds().width(), int(preferredHeight()));
}

qreal NavigationBar::barHeight() {
    return 44;
}

qreal NavigationBar::preferredHeight() {
    return Screen::statusBarHeight() + barHeight();
}

void NavigationBar::setBarTintColor(const QColor &color) {
    m_barTintColor = color;
    update();
    // Emitted on every call, even when the colour is unchanged, unlike setBackgroundImageEmpty
    // below.
    Q_EMIT appearanceChanged();
}

void NavigationBar::setTintColor(const QColor &color) {
    m_tintColor = color;
    applyColors();
}

void NavigationBar::setTitleTextColor(const QColor &color) {
    m_titleTextColor = color;
    applyColors();
}

void NavigationBar::setBackgroundImageEmpty(bool empty) {
    if (m_backgroundEmpty == empty)
        return;
    m_backgroundEmpty = empty;
    update();
    Q_EMIT appearanceChanged();
}

void NavigationBar::setShadowHidden(bool hidden) {
    m_shadowHidden = hidden;
    update();
}

void NavigationBar::setItem(NavigationItem *item) {
    if (m_item == item)
        return;
    // Drops every connection from the old item to this bar, so its later changes no longer rebuild
    // a bar that no longer shows it.
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    if (item)
        connect(item, &NavigationItem::changed, this, &NavigationBar::rebuild);
    // Also runs for a null item, which empties the bar and its title.
    rebuild();
}

void NavigationBar::clearItems() {
    // A button already destroyed leaves a null guard, and deleting null does nothing.
    for (const auto &widget : std::as_const(m_ownWidgets))
        delete widget.data();
    m_ownWidgets.clear();
    // Custom views and title views belong to their items: only take them off the bar.
    for (const auto &widget : m_leftWidgets + m_rightWidgets + QList{m_titleView})
        if (widget)
            widget->hide();
    m_leftWidgets.clear();
    m_rightWidgets.clear();
    m_titleView = nullptr;
}

void NavigationBar::rebuild() {
    // A changed item (its title, a button turned off) makes the buttons anew: the focus on one stays with its
    // bar item, else it goes to the first stop, never to the next stop nor to nothing as the button goes.
    QWidget *focused = QApplication::focusWidget();
    const bool hadFocus = focused && isAncestorOf(focused);
    const FocusReturn focusBack = hadFocus ? FocusReturn::ofFocus() : FocusReturn();
    if (hadFocus)
        focused->clearFocus();
    clearItems();
    if (m_item) {
        const auto left = m_item->leftBarButtonItems();
        for (int i = 0; i < left.size(); ++i)
            m_leftWidgets.append(makeWidget(left.at(i), QStringLiteral("navigationLeftItem%1").arg(i)));
        const auto right = m_item->rightBarButtonItems();
        for (int i = 0; i < right.size(); ++i)
            m_rightWidgets.append(makeWidget(right.at(i), QStringLiteral("navigationRightItem%1").arg(i)));
        m_titleView = m_item->titleView();
        if (m_titleView) {
            // A title view kept across a rebuild was only hidden by clearItems, so it is shown
            // again here.
            m_titleView->setParent(this);
            m_titleView->show();
        }
    }
    // The label is empty when there is no item or a title view takes its place.
    m_titleLabel->setText(m_item && !m_titleView ? m_item->title() : QString());
    m_titleLabel->setVisible(!m_titleView);
    applyColors();
    layoutContent();
    Window *window = Window::of(this);
    // Focus falls back to the window's first stop only when it was in the bar and giveBack reports
    // that it could not be returned.
    if (hadFocus && !focusBack.giveBack() && window)
        focusorder::focusFirstStop(window->focusScope());
}

QWidget *NavigationBar::widgetFor(const BarButtonItem *item) const {
    for (const auto &widget : m_leftWidgets + m_rightWidgets)
        if (widget && itemOf(widget) == item)
            return widget;
    return nullptr;
}

BarButtonItem *NavigationBar::itemOf(const QWidget *widget) {
    // Walks up from `widget`, so a child inside a custom view maps too; the property is read from
    // the ancestor that is a direct child of a NavigationBar. A widget with no parent gives
    // nullptr.
    for (; widget && widget->parentWidget(); widget = widget->parentWidget())
        if (qobject_cast<const NavigationBar *>(widget->parentWidget()))
            return qobject_cast<BarButtonItem *>(widget->property(kItemOfWidget).value<QPointer<QObject>>());
    return nullptr;
}

QWidget *NavigationBar::makeWidget(BarButtonItem *item, const QString &objectName) {
    // A custom view is not added to m_ownWidgets, so clearItems only hides it and never deletes
    // it.
    if (QWidget *custom = item->customView()) {
        custom->setParent(this);
        custom->setProperty(kItemOfWidget, QVariant::fromValue(QPointer<QObject>(item)));
        custom->show();
        return custom;
    }
    auto *button = new QToolButton(this);
    button->setProperty(kItemOfWidget, QVariant::fromValue(QPointer<QObject>(item)));
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    // Tab reaches a button with a press; a pointer press leaves the focus where it was.
    button->setFocusPolicy(item->action() ? Qt::TabFocus : Qt::NoFocus);
    button->setText(item->title());
    button->setIcon(item->icon());
    button->setIconSize(item->iconSize());
    button->setAccessibleName(item->accessibleName());
    button->setEnabled(item->isEnabled());
    // Icon only when the item has an icon, text only otherwise.
    button->setToolButtonStyle(item->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    // With the item as context, the connection ends when either the item or the button is
    // destroyed.
    connect(button, &QToolButton::clicked, item, [item] { item->trigger(); });
    button->show();
    m_ownWidgets.append(button);
    return button;
}

void NavigationBar::applyColors() {
    QPalette title = m_titleLabel->palette();
    title.setColor(QPalette::WindowText, m_titleTextColor);
    m_titleLabel->setPalette(title);
    // Only buttons made here take the tint; custom views keep their own palette.
    for (const auto &widget : std::as_const(m_ownWidgets)) {
        if (!widget)
            continue;
        QPalette palette = widget->palette();
        palette.setColor(QPalette::ButtonText, m_tintColor);
        widget->setPalette(palette);
    }
}

// Example: width 375, one 40-wide left button gives left = 8 + 40 + 6 = 54; one 30-wide right
// button gives right = 375 − 8 − 30 − 6 = 331. Then side = max(54, 44) = 54, the title is 267 wide
// and starts at 54.
void NavigationBar::layoutContent() {
    const int top = int(Screen::statusBarHeight());
    const int rowHeight = int(barHeight());
    int left = kSideMargin;
    for (const auto &widget : std::as_const(m_leftWidgets)) {
        const QSize size = sizeOf(widget);
        widget->setGeometry(left, top + (rowHeight - size.height()) / 2, size.width(), size.height());
        left += size.width() + kItemSpacing;
    }
    int right = width() - kSideMargin;
    for (const auto &widget : std::as_const(m_rightWidgets)) {
        const QSize size = sizeOf(widget);
        right -= size.width();
        widget->setGeometry(right, top + (rowHeight - size.height()) / 2, size.width(), size.height());
        right -= kItemSpacing;
    }
    // The title stays centred on the bar, as wide as the wider side allows.
    const int side = qMax(left, width() - right);
    const int titleWidth = qMax(0, width() - 2 * side);
    QWidget *title = m_titleView ? m_titleView.data() : m_titleLabel;
    // A title view keeps its own size, capped to the row height and the free width; the label
    // fills both.
    const int titleHeight = m_titleView ? qMin(sizeOf(m_titleView).height(), rowHeight) : rowHeight;
    const int titleW = m_titleView ? qMin(sizeOf(m_titleView).width(), titleWidth) : titleWidth;
    title->setGeometry((width() - titleW) / 2, top + (rowHeight - titleHeight) / 2, titleW, titleHeight);
}

void NavigationBar::paintEvent(QPaintEvent *) {
    if (m_backgroundEmpty)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_barTintColor);
    // A half-point hairline along the bottom edge, black at alpha 77 of 255.
    if (!m_shadowHidden)
        painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), QColor(0, 0, 0, 77));
}

void NavigationBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Lays out after the base handler, using the new width.
    layoutContent();
}

} // namespace kit
