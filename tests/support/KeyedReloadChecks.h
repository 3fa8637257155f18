#pragma once

#include "platform/ui/CellScrollView.h"
#include "platform/ui/IndexPath.h"
#include "support/ReloadChecks.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSignalSpy>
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

// The items as sections: "|" stands between two sections.
inline QList<QStringList> sectionsOf(const QStringList &items) {
    QList<QStringList> sections(1);
    for (const QString &item : items) {
        if (item == u"|"_s)
            sections.append(QStringList());
        else
            sections.last().append(item);
    }
    return sections;
}
// An item's key: "K/2" is a second item of the key K.
inline QString keyOf(const QString &item) {
    return item.section(u'/', 0, 0);
}
// Where the item at `place` stands, counting the items alone.
inline kit::IndexPath pathOf(const QStringList &items, int place) {
    const QList<QStringList> sections = sectionsOf(items);
    int section = 0;
    for (; section < sections.size() - 1 && place >= sections.at(section).size(); ++section)
        place -= int(sections.at(section).size());
    return {section, place};
}
inline QStringList withoutBreaks(QStringList items) {
    items.removeAll(u"|"_s);
    return items;
}

// What a test gives of its list (a table or a grid showing kItems, all on screen).
struct List {
    kit::CellScrollView *view;
    std::function<QWidget *(int place)> cellAt;      // the widget shown at a position, or nullptr
    std::function<void(const QStringList &)> reload; // shows these items instead
    std::function<QStringList()> activated;          // the items selected so far, by what they showed
};

inline QString goneText(const QString &item) {
    return u"「%1」已不在列表中"_s.arg(item);
}

inline void addCases() {
    QTest::addColumn<QStringList>("after");
    QTest::newRow("same order") << kItems;
    QTest::newRow("reversed") << QStringList{u"F"_s, u"E"_s, u"D"_s, u"C"_s, u"B"_s, u"A"_s};
    QTest::newRow("the item removed") << QStringList{u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"F"_s};
    QTest::newRow("an item inserted before")
        << QStringList{u"X"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
    QTest::newRow("all replaced") << QStringList{u"U"_s, u"V"_s, u"W"_s, u"X"_s, u"Y"_s, u"Z"_s, u"Q"_s};
}

// kAimed's row, focused, pressed and held, and asked for its screen reader's object.
struct Aim {
    QPointer<QWidget> cell;
    QPoint onScreen; // where the finger is
    QAccessibleInterface *reader = nullptr;

    bool take(const List &list) {
        cell = list.cellAt(int(kItems.indexOf(kAimed)));
        if (!cell || !ReloadChecks::giveFocus(cell))
            return false;
        const QPoint local(20, 20);
        onScreen = cell->mapToGlobal(local);
        QTest::mousePress(cell, Qt::LeftButton, {}, local);
        reader = QAccessible::queryAccessibleInterface(cell);
        return reader && reader->actionInterface();
    }
    // The finger never moved: it lets go at the same point of the screen.
    void letGo() { QTest::mouseRelease(cell, Qt::LeftButton, {}, cell->mapFromGlobal(onScreen)); }
};

// The case's `after` (addCases).
inline void verifyAimSurvives(const List &list) {
    QFETCH(const QStringList, after);
    const int was = int(kItems.indexOf(kAimed));
    Aim aim;
    QVERIFY(aim.take(list));
    const QPointer<QWidget> cell = aim.cell;
    QSignalSpy told(list.view, &kit::CellScrollView::told);

    list.reload(after);

    const int now = int(after.indexOf(kAimed));
    const QString heir = after.at(std::min(was, int(after.size()) - 1));
    if (now >= 0) {
        QCOMPARE(list.cellAt(now), cell.data());
        QVERIFY(cell->hasFocus());
    } else {
        QVERIFY(cell->isHidden());
        QWidget *heirCell = list.cellAt(std::min(was, int(after.size()) - 1));
        QVERIFY(heirCell && heirCell->hasFocus());
        QCOMPARE(heirCell->accessibleDescription(), u"「C」已不在列表中，已改为「%1」"_s.arg(heir));
    }
    aim.letGo();
    aim.reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const QStringList reached = now >= 0 ? QStringList{kAimed, kAimed} : QStringList();
    QCOMPARE(list.activated(), reached);
    QStringList toldTexts;
    for (const QList<QVariant> &args : std::as_const(told))
        toldTexts.append(args.at(0).toString());
    const QStringList expected = now >= 0 ? QStringList()
                                          : QStringList{u"「C」已不在列表中，已改为「%1」"_s.arg(heir),
                                                        goneText(kAimed), goneText(kAimed)};
    QCOMPARE(toldTexts, expected);
}

// Reloads one after another: the aimed item leaves with the first, and later ones bring new items, which may
// take its widget.
inline void addLaterCases() {
    QTest::addColumn<QList<QStringList>>("reloads");
    const QStringList gone{u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"F"_s};
    QTest::newRow("gone, then a new item in its place")
        << QList<QStringList>{gone, {u"A"_s, u"B"_s, u"N"_s, u"D"_s, u"E"_s, u"F"_s}};
    QTest::newRow("gone, then new items before")
        << QList<QStringList>{gone, {u"N"_s, u"M"_s, u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"F"_s}};
    QTest::newRow("gone, then new items twice")
        << QList<QStringList>{gone,
                              {u"A"_s, u"B"_s, u"N"_s, u"D"_s, u"E"_s, u"F"_s},
                              {u"A"_s, u"M"_s, u"B"_s, u"O"_s, u"D"_s, u"F"_s}};
}

// Whatever the later reloads bring, the focus, the press held down and the screen reader's object that
// were on the gone item reach none of the new items: the press and the object tell that the item is gone,
// the focus stays on the row it was moved to, whose Space tells first that it changed and acts only once
// the row has been seen for a second.
// The case's `reloads` (addLaterCases).
inline void verifyGoneAimReachesNothing(const List &list) {
    QFETCH(const QList<QStringList>, reloads);
    const int was = int(kItems.indexOf(kAimed));
    Aim aim;
    QVERIFY(aim.take(list));
    const QPointer<QWidget> cell = aim.cell;
    const QAccessible::Id readerId = QAccessible::uniqueId(aim.reader);
    QSignalSpy told(list.view, &kit::CellScrollView::told);

    for (const QStringList &items : reloads)
        list.reload(items);

    const QString heir = reloads.first().at(was);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused, list.cellAt(int(reloads.last().indexOf(heir))));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toString(), u"「C」已不在列表中，已改为「%1」"_s.arg(heir));

    aim.letGo();
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.at(1).at(0).toString(), goneText(kAimed));
    // The object dies when its widget shows another item; before that its press only tells.
    if (QAccessibleInterface *held = QAccessible::accessibleInterface(readerId)) {
        QVERIFY(!cell->isVisible());
        held->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(told.last().at(0).toString(), goneText(kAimed));
    }
    QVERIFY(list.activated().isEmpty());

    QTest::keyClick(focused, Qt::Key_Space);
    QCOMPARE(told.last().at(0).toString(), u"已改为「%1」，请先核对"_s.arg(heir));
    QVERIFY(list.activated().isEmpty());
    // The member presses again until the row was seen for a second.
    QDeadlineTimer deadline(5000);
    for (QTest::keyClick(focused, Qt::Key_Space); list.activated().isEmpty() && !deadline.hasExpired();
         QTest::keyClick(focused, Qt::Key_Space))
        QTest::qWait(50);
    QCOMPARE(list.activated(), QStringList{heir});

    // The widget, shown for a new item, has a new object, aimed at that item.
    if (cell && cell->isVisible()) {
        QAccessibleInterface *now = QAccessible::queryAccessibleInterface(cell);
        QVERIFY(now && QAccessible::uniqueId(now) != readerId);
        now->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(list.activated(), (QStringList{heir, kit::ReusableView::nameOf(cell)}));
    }
}

// Items that share a key ("K/1", "K/2", or "K" twice), in one section or in two, are told apart by their turn
// among that key while their number holds: the row focused, touched and held by a screen reader stays with
// the item of its turn. When a reload changes their number (one of them leaves, or another comes, before or
// after), the item that stands where it stood keeps its row; another is found by what its row reads, when
// that tells it from the others of its key. Otherwise the focus goes to the nearest row, told, and the press
// and the screen reader's object tell that the item is gone, or that the key is now shared by items that
// read alike, instead of reaching another of its key. A listed item is never told gone.
inline void addCopiesCases() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("aimed"); // a place among the items, breaks not counted
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("followed");    // the aimed item's place after, -1 when it cannot be told
    QTest::addColumn<bool>("sameWidget"); // followed on its own widget, else found by what it reads
    QTest::addColumn<int>("heir");        // where the focus goes when it cannot be told
    QTest::addColumn<QString>("moved");   // what the member is told then
    QTest::addColumn<QString>("missed");  // what a press aimed at it before says then
    const QStringList two{u"A"_s, u"K/1"_s, u"B"_s, u"K/2"_s};
    QTest::newRow("their number holds and their order: the second stays the second")
        << two << 3 << QStringList{u"K/1"_s, u"C"_s, u"A"_s, u"K/2"_s, u"B"_s} << 3 << true << -1 << QString()
        << QString();
    QTest::newRow("their number holds, in two sections")
        << QStringList{u"A"_s, u"K/1"_s, u"|"_s, u"K/2"_s, u"B"_s} << 2
        << QStringList{u"A"_s, u"C"_s, u"K/1"_s, u"|"_s, u"B"_s, u"K/2"_s} << 4 << true << -1 << QString()
        << QString();
    QTest::newRow("the first of them leaves, the first aimed")
        << two << 1 << QStringList{u"A"_s, u"B"_s, u"K/2"_s, u"C"_s} << -1 << false << 1
        << u"「K/1」已不在列表中，已改为「B」"_s << goneText(u"K/1"_s);
    QTest::newRow("the first of them leaves, the second aimed: it reads otherwise")
        << two << 3 << QStringList{u"A"_s, u"B"_s, u"K/2"_s, u"C"_s} << 2 << false << -1 << QString()
        << QString();
    QTest::newRow("a copy comes before the one aimed: it reads otherwise")
        << QStringList{u"A"_s, u"B"_s, u"K/1"_s, u"C"_s} << 2
        << QStringList{u"K/0"_s, u"A"_s, u"B"_s, u"K/1"_s, u"C"_s} << 3 << false << -1 << QString()
        << QString();
    QTest::newRow("a copy comes after the one aimed: it stands where it stood")
        << QStringList{u"A"_s, u"K/1"_s, u"B"_s} << 1 << QStringList{u"A"_s, u"K/1"_s, u"B"_s, u"K/2"_s} << 1
        << true << -1 << QString() << QString();
    QTest::newRow("its twin leaves, it stays at its place")
        << two << 1 << QStringList{u"A"_s, u"K/1"_s, u"B"_s} << 1 << true << -1 << QString() << QString();
    QTest::newRow("a copy that reads alike comes after: it stands where it stood")
        << QStringList{u"A"_s, u"K"_s, u"B"_s} << 1 << QStringList{u"A"_s, u"K"_s, u"B"_s, u"K"_s} << 1
        << true << -1 << QString() << QString();
    QTest::newRow("a copy that reads alike comes before: the key is shared")
        << QStringList{u"A"_s, u"B"_s, u"K"_s, u"C"_s} << 2
        << QStringList{u"K"_s, u"A"_s, u"B"_s, u"K"_s, u"C"_s} << -1 << false << 2
        << u"列表中现有2项「K」，无法分辨，已改为「B」"_s << u"列表中现有2项「K」，无法分辨"_s;
    QTest::newRow("its twin leaves and it moves: the one left reads as it did")
        << QStringList{u"K"_s, u"A"_s, u"K"_s, u"B"_s} << 2 << QStringList{u"A"_s, u"K"_s, u"B"_s} << 1
        << false << -1 << QString() << QString();
}

// The case's columns (addCopiesCases).
inline void verifyCopies(const List &list) {
    QFETCH(const QStringList, before);
    QFETCH(const int, aimed);
    QFETCH(const QStringList, after);
    QFETCH(const int, followed);
    QFETCH(const bool, sameWidget);
    QFETCH(const int, heir);
    QFETCH(const QString, moved);
    QFETCH(const QString, missed);
    list.reload(before);
    const QString item = withoutBreaks(before).at(aimed);
    QPointer<QWidget> cell = list.cellAt(aimed);
    QVERIFY(cell);
    QVERIFY(ReloadChecks::giveFocus(cell));
    const QPoint local(20, 20);
    const QPoint onScreen = cell->mapToGlobal(local);
    QTest::mousePress(cell, Qt::LeftButton, {}, local);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(cell);
    QVERIFY(reader && reader->actionInterface());
    const QAccessible::Id readerId = QAccessible::uniqueId(reader);
    QSignalSpy told(list.view, &kit::CellScrollView::told);

    list.reload(after);

    if (followed >= 0) {
        QWidget *now = list.cellAt(followed);
        QVERIFY(now && now->hasFocus());
        if (sameWidget)
            QCOMPARE(now, cell.data());
        // The press and the object aimed before reach it, on its row or where it reads as before.
        QTest::mouseRelease(cell, Qt::LeftButton, {}, cell->mapFromGlobal(onScreen));
        if (QAccessibleInterface *held = QAccessible::accessibleInterface(readerId))
            held->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        else
            QVERIFY(!sameWidget);
        for (const QString &reached : list.activated())
            QCOMPARE(reached, item);
        QVERIFY(!list.activated().isEmpty());
        QVERIFY2(told.isEmpty(), qPrintable(told.isEmpty() ? QString() : told.first().at(0).toString()));
        return;
    }
    QWidget *heirCell = list.cellAt(heir);
    QVERIFY(heirCell && heirCell->hasFocus());
    QCOMPARE(heirCell->accessibleDescription(), moved);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toString(), moved);
    QVERIFY(cell->isHidden());
    QTest::mouseRelease(cell, Qt::LeftButton, {}, cell->mapFromGlobal(onScreen));
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.at(1).at(0).toString(), missed);
    if (QAccessibleInterface *held = QAccessible::accessibleInterface(readerId)) {
        held->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(told.last().at(0).toString(), missed);
    }
    QVERIFY(list.activated().isEmpty());
}

} // namespace KeyedReloadChecks
