/*
 * Computes the keyboard order of focus stops inside a scope from where widgets stand, not from
 * Qt's creation order, and answers the queries built on it. tabStops walks Qt's focus chain only
 * to collect candidates, files each under its nearest enclosing ScrollView (or the top level,
 * keyed by null), and files each such scroll view as a block inside its own enclosing one;
 * appendInOrder then reads the top level with sortInReadingOrder, descending into a block where it
 * stands. nextTabStop, neighbourStop and focusFirstStop each rebuild the whole list per call. The
 * remaining helpers classify widgets and key events for callers.
 */
#include "platform/ui/FocusOrder.h"

#include "platform/ui/CellScrollView.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

namespace kit::focusorder {

namespace {
bool holds(const QWidget *scope, const QWidget *widget) {
    return widget == scope || scope->isAncestorOf(widget);
}

// The scroll view below `scope` whose content holds the widget, or nullptr.
ScrollView *enclosingScroll(const QWidget *widget, const QWidget *scope) {
    // The walk starts at the parent, so a scroll view never encloses itself, and stops at the
    // scope, so nothing at or above it is returned.
    for (QWidget *at = widget->parentWidget(); at && at != scope; at = at->parentWidget())
        if (auto *scroll = qobject_cast<ScrollView *>(at))
            return scroll;
    return nullptr;
}

// What stands for the widget in the order: the outermost list whose rows hold it (the arrows reach it
// there), else the widget itself.
const QWidget *standIn(const QWidget *widget, const QWidget *scope) {
    // Each list that holds the widget in its rows replaces it as the walk goes up, so the
    // outermost such list wins; lists that do not hold it are passed over.
    for (QWidget *at = widget->parentWidget(); at && at != scope; at = at->parentWidget())
        if (auto *list = qobject_cast<CellScrollView *>(at); list && list->holdsInRows(widget))
            widget = list;
    return widget;
}

QRect placeIn(const QWidget *widget, const QWidget *frame) {
    const QWidget *window = widget->window();
    // Maps through the window, so the two widgets need not be ancestor and descendant.
    return {frame->mapFrom(window, widget->mapTo(window, QPoint(0, 0))), widget->size()};
}

// A stop, or a scroll view whose content is read as a block where it stands.
struct Entry {
    // Exactly one of the two is set: a stop, or a nested block to read in its place.
    QWidget *stop = nullptr;
    ScrollView *block = nullptr;
};
using Blocks = QHash<const ScrollView *, QList<std::pair<QRect, Entry>>>;

// A scroll view is a stop of its own (its keys scroll it) only while nothing in it is: what is in it is
// scrolled into view as it takes the focus.
void appendInOrder(Blocks &blocks, const ScrollView *block, const QSet<const QWidget *> &holdingStops,
                   const QWidget *from, QList<QWidget *> &ordered) {
    // take removes the block's entries, so each block is read once.
    QList<std::pair<QRect, Entry>> entries = blocks.take(block);
    sortInReadingOrder(entries);
    for (const auto &[place, entry] : std::as_const(entries)) {
        if (!entry.stop)
            appendInOrder(blocks, entry.block, holdingStops, from, ordered);
        else if (entry.stop == from || !holdingStops.contains(entry.stop) ||
                 qobject_cast<CellScrollView *>(entry.stop))
            ordered.append(entry.stop);
    }
}
} // namespace

bool takesTab(const QWidget *widget) {
    // A widget with a focus proxy is left out.
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy();
}

bool takesText(const QWidget *widget) {
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return !field->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return !text->isReadOnly();
    // Spin boxes and any widget with input methods enabled count as taking text, with no read-only
    // check.
    return qobject_cast<const QAbstractSpinBox *>(widget) || widget->testAttribute(Qt::WA_InputMethodEnabled);
}

bool mayPress(const QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool isPressKey(const QKeyEvent *event) {
    // Unlike mayPress, Select is excluded and any modifier other than the keypad one disqualifies
    // the key, so the keypad Enter still counts.
    return mayPress(event) && event->key() != Qt::Key_Select && !(event->modifiers() & ~Qt::KeypadModifier);
}

bool hasPressAction(QWidget *widget) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QAccessibleActionInterface *actions = accessible ? accessible->actionInterface() : nullptr;
    // False when the widget has no accessible interface or no action interface.
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

QList<QWidget *> tabStops(QWidget *scope, const QWidget *from) {
    QWidget *window = scope->window();
    // Focus inside a list's row is mapped to the list, so the order is read from the list.
    const QWidget *fromStop = from ? standIn(from, scope) : nullptr;
    Blocks blocks;
    QSet<const ScrollView *> placed;
    // Creation order (Qt's own chain) only finds the widgets; where they stand decides.
    for (QWidget *at = window->nextInFocusChain(); at != window; at = at->nextInFocusChain()) {
        if (!holds(scope, at) || at == scope)
            continue;
        // The stop being left stays a candidate while visible even if it no longer takes Tab, so
        // the next stop can be found relative to it.
        const bool fromHere = at == fromStop && at->isVisible();
        // Widgets stood in for by a list are dropped; the list enters when the chain reaches it.
        if (!fromHere && (!takesTab(at) || standIn(at, scope) != at))
            continue;
        auto *list = qobject_cast<CellScrollView *>(at);
        ScrollView *block = list ? list : enclosingScroll(at, scope);
        const QRect place = list ? list->rowsStop() : placeIn(at, block ? block->contentView() : window);
        blocks[block].append({place, Entry{at, nullptr}});
        // Files each enclosing scroll view in its outer block once; reaching one already placed
        // ends the climb, since its outers were filed then.
        for (ScrollView *inner = block; inner && !placed.contains(inner);) {
            placed.insert(inner);
            ScrollView *outer = enclosingScroll(inner, scope);
            blocks[outer].append(
                {placeIn(inner, outer ? outer->contentView() : window), Entry{nullptr, inner}});
            inner = outer;
        }
    }
    // Every key is a scroll view holding at least one stop, or null for the top level.
    QSet<const QWidget *> holdingStops;
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
        holdingStops.insert(it.key());
    QList<QWidget *> ordered;
    appendInOrder(blocks, nullptr, holdingStops, fromStop, ordered);
    return ordered;
}

QWidget *nextTabStop(QWidget *scope, const QWidget *from, bool next) {
    const QList<QWidget *> stops = tabStops(scope, from);
    const qsizetype at = from ? stops.indexOf(standIn(from, scope)) : -1;
    if (at < 0)
        return stops.isEmpty() ? nullptr : (next ? stops.constFirst() : stops.constLast());
    const qsizetype count = stops.size();
    // Wraps around: with 4 stops, forward from index 3 gives (3 + 1) % 4 = 0 and backward from 0
    // gives (0 + 3) % 4 = 3.
    QWidget *to = stops.at((at + (next ? 1 : count - 1)) % count);
    // A lone stop kept only because it is being left, and not taking Tab, gives nullptr rather
    // than itself.
    return to == from && !takesTab(to) ? nullptr : to;
}

QWidget *neighbourStop(QWidget *scope, const QWidget *from, const QWidget *leaving) {
    const QList<QWidget *> stops = tabStops(scope, from);
    const qsizetype at = stops.indexOf(standIn(from, scope));
    const auto outside = [leaving](const QWidget *stop) { return !holds(leaving, stop); };
    // The stop before is preferred, then the one after; when the stop being left is not in the
    // list, both loops are skipped and nullptr results.
    for (qsizetype i = at - 1; at > 0 && i >= 0; --i)
        if (outside(stops.at(i)))
            return stops.at(i);
    for (qsizetype i = at + 1; at >= 0 && i < stops.size(); ++i)
        if (outside(stops.at(i)))
            return stops.at(i);
    return nullptr;
}

bool focusFirstStop(QWidget *scope) {
    QWidget *first = nextTabStop(scope, nullptr, true);
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    // Reports only whether a stop was found, not whether it took the focus.
    return first;
}

void scrollIntoView(QWidget *widget) {
    // Every enclosing scroll view is scrolled, innermost first, so nested ones all bring the
    // widget into view.
    for (QWidget *at = widget->parentWidget(); at; at = at->parentWidget()) {
        auto *scroll = qobject_cast<ScrollView *>(at);
        // Scroll views that hold the widget outside their content view are skipped.
        if (!scroll || !scroll->contentView()->isAncestorOf(widget))
            continue;
        const QRectF shown(placeIn(widget, scroll->contentView()));
        // Content coordinates are shifted by contentViewOrigin() before scrollRectToVisible is
        // asked.
        scroll->scrollRectToVisible(shown.translated(scroll->contentViewOrigin()));
    }
}

} // namespace kit::focusorder
