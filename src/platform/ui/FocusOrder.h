#pragma once

#include <QList>
#include <QRect>

#include <algorithm>
#include <utility>

class QKeyEvent;
class QWidget;

namespace kit {

// The one keyboard order of a window. Tab and Shift+Tab go round the stops of a focus scope (a window or a
// presented sheet) in reading order: line by line from the top, left to right within a line. A scroll
// view's content is read as a block where the scroll view stands, in the content's own order, so that what
// is scrolled out of sight keeps its place. A list is one stop among its header and footer controls, where
// its first row stands; the rows and the controls in them are reached by the arrows inside it.
namespace focusorder {

// Sorts placed things into reading order: widgets whose vertical spans overlap the top one's middle share
// its line.
template <typename T> void sortInReadingOrder(QList<std::pair<QRect, T>> &placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first.top() < b.first.top(); });
    for (qsizetype lineStart = 0; lineStart < placed.size();) {
        const int lineMiddle = placed.at(lineStart).first.center().y();
        qsizetype lineEnd = lineStart + 1;
        while (lineEnd < placed.size() && placed.at(lineEnd).first.top() <= lineMiddle)
            ++lineEnd;
        std::stable_sort(placed.begin() + lineStart, placed.begin() + lineEnd,
                         [](const auto &a, const auto &b) { return a.first.left() < b.first.left(); });
        lineStart = lineEnd;
    }
}

// Whether Tab may land on the widget: shown, enabled, taking Tab, and not standing in for another.
bool takesTab(const QWidget *widget);

// Whether the widget takes typed text, and with it Space and the arrows.
bool takesText(const QWidget *widget);

// Space, Return or Enter with no modifier but the keypad's: the keys that do what a tap does.
bool isPressKey(const QKeyEvent *event);
// Any key that may press a control, with any modifiers, as Qt's buttons and the lists take them: Space,
// Select, Return or Enter. What must not press a control aimed elsewhere holds back all of these.
bool mayPress(const QKeyEvent *event);

// Whether the widget's screen reader object offers a press: what a tap on it does.
bool hasPressAction(QWidget *widget);

// The stops of `scope` in reading order. `from`, the focused widget, stands in it too (as the list whose
// row it is in, or as itself when Tab would not land on it), so that Tab goes on from where it is.
QList<QWidget *> tabStops(QWidget *scope, const QWidget *from);

// The stop after (or before) `from`, going round; the first (last) one when `from` is outside the scope.
QWidget *nextTabStop(QWidget *scope, const QWidget *from, bool next);

// The stop nearest before `from` in reading order that is outside `leaving`, else the nearest after it, not
// going round; nullptr when there is none.
QWidget *neighbourStop(QWidget *scope, const QWidget *from, const QWidget *leaving);

// Gives the focus to the first stop of `scope`; false when it has none.
bool focusFirstStop(QWidget *scope);

// Every scroll view that holds the widget scrolls as little as it takes to show it, the innermost first.
void scrollIntoView(QWidget *widget);

} // namespace focusorder
} // namespace kit
