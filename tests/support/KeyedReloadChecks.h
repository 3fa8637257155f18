#pragma once

#include "support/ReloadChecks.h"

#include <QAccessible>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

// A list of items keyed by their own text, aimed at one item (a focused row, a press held down, a screen
// reader's object) while a reload brings the items in another order: what was aimed at reaches that item,
// or nothing when the item is gone, and the focus goes to the nearest row.
namespace KeyedReloadChecks {

using namespace Qt::StringLiterals;

inline const QStringList kItems{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
inline const QString kAimed = u"C"_s;

// What a test gives of its list (a table or a grid showing kItems, all on screen).
struct List {
    std::function<QWidget *(int place)> cellAt;      // the widget shown at a position, or nullptr
    std::function<void(const QStringList &)> reload; // shows these items instead
    std::function<QStringList()> activated;          // the items selected so far, by what they showed
};

inline void addCases() {
    QTest::addColumn<QStringList>("after");
    QTest::newRow("same order") << kItems;
    QTest::newRow("reversed") << QStringList{u"F"_s, u"E"_s, u"D"_s, u"C"_s, u"B"_s, u"A"_s};
    QTest::newRow("the item removed") << QStringList{u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"F"_s};
    QTest::newRow("an item inserted before")
        << QStringList{u"X"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
    QTest::newRow("all replaced") << QStringList{u"U"_s, u"V"_s, u"W"_s, u"X"_s, u"Y"_s, u"Z"_s, u"Q"_s};
}

inline void verifyAimSurvives(const List &list, const QStringList &after) {
    const int was = int(kItems.indexOf(kAimed));
    QPointer<QWidget> cell = list.cellAt(was);
    QVERIFY(cell);
    QVERIFY(ReloadChecks::giveFocus(cell));
    const QPoint local(20, 20);
    const QPoint onScreen = cell->mapToGlobal(local);
    QTest::mousePress(cell, Qt::LeftButton, {}, local);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(cell);
    QVERIFY(reader && reader->actionInterface());

    list.reload(after);

    const int now = int(after.indexOf(kAimed));
    if (now >= 0) {
        QCOMPARE(list.cellAt(now), cell.data());
        QVERIFY(cell->hasFocus());
    } else {
        QVERIFY(cell->isHidden());
        QWidget *heir = list.cellAt(std::min(was, int(after.size()) - 1));
        QVERIFY(heir && heir->hasFocus());
    }
    // The finger never moved: it lets go at the same point of the screen.
    QTest::mouseRelease(cell, Qt::LeftButton, {}, cell->mapFromGlobal(onScreen));
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const QStringList reached = now >= 0 ? QStringList{kAimed, kAimed} : QStringList();
    QCOMPARE(list.activated(), reached);
}

} // namespace KeyedReloadChecks
