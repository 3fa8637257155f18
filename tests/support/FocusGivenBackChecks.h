#pragma once

#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/KeyedReloadChecks.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// A list on a screen of the kit's window, its focus on one item (the row, or a control in it) when an alert,
// a full-screen sheet or a pushed screen covers it; reloads come meanwhile. When the cover goes, the focus is
// given back to that item wherever it stands, or, once the item left, to the nearest row, told, which then
// waits a second before Space acts; never to a widget now showing another item, nor to nothing.
namespace FocusGivenBackChecks {

using namespace Qt::StringLiterals;
using KeyedReloadChecks::kAimed;
using KeyedReloadChecks::kItems;

enum class Cover { Alert, Sheet, Pushed };

inline void addCases() {
    QTest::addColumn<int>("cover");
    QTest::addColumn<bool>("onControl"); // the focus on a control in the row, else on the row
    QTest::addColumn<QList<QStringList>>("reloads");
    QTest::addColumn<QString>("focusAfter"); // the item whose row takes the focus; empty: the list itself
    QTest::addColumn<bool>("told");          // that the item left
    const QStringList gone{u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"F"_s};
    const QList<std::pair<const char *, QList<QStringList>>> reloads{
        {"it moved", {{u"F"_s, u"E"_s, u"D"_s, u"C"_s, u"B"_s, u"A"_s}}},
        {"it left", {gone}},
        {"it left and a new item took its row", {gone, {u"A"_s, u"B"_s, u"N"_s, u"D"_s, u"E"_s, u"F"_s}}},
        {"it left, then all the others", {gone, {}}}};
    const QList<std::pair<const char *, Cover>> covers{
        {"alert", Cover::Alert}, {"full-screen sheet", Cover::Sheet}, {"pushed screen", Cover::Pushed}};
    for (const auto &[coverName, cover] : covers) {
        for (const auto &[what, lists] : reloads) {
            const bool moved = lists.size() == 1 && lists.first().contains(kAimed);
            const QString after = moved ? kAimed : lists.last().isEmpty() ? QString() : u"D"_s;
            for (const bool onControl : {false, true})
                QTest::addRow("%s, %s, %s", coverName, what, onControl ? "on a control" : "on the row")
                    << int(cover) << onControl << lists << after << !moved;
        }
    }
}

// `screen` shows `list` and takes `items` (the list's reload) before anything is placed. The case's columns
// (addCases).
inline void verifyGivenBack(kit::ViewController *screen, const KeyedReloadChecks::List &list) {
    QFETCH(const int, cover);
    QFETCH(const bool, onControl);
    QFETCH(const QList<QStringList>, reloads);
    QFETCH(const QString, focusAfter);
    QFETCH(const bool, told);
    kit::Window window;
    auto *navigation = new kit::NavigationController(screen);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    list.reload(kItems);
    QWidget *row = list.cellAt(int(kItems.indexOf(kAimed)));
    QVERIFY(row);
    // A control in the row, after the row itself among the row's stops.
    auto *mark = new QPushButton(u"mark"_s, row);
    mark->setGeometry(row->width() - 40, 0, 40, row->height());
    mark->show();
    QVERIFY(ReloadChecks::giveFocus(onControl ? static_cast<QWidget *>(mark) : row));
    QSignalSpy toldTexts(list.view, &kit::CellScrollView::told);

    auto *covering =
        cover == int(Cover::Alert) ? new kit::AlertController(u"提示"_s, u"消息"_s) : new kit::ViewController;
    if (auto *alert = qobject_cast<kit::AlertController *>(covering))
        alert->addAction({u"取消"_s, kit::AlertAction::Style::Cancel, {}});
    else
        new QPushButton(u"on the cover"_s, covering->view());
    const QPointer<QWidget> coverView = covering->view();
    if (cover == int(Cover::Pushed))
        navigation->pushViewController(covering, false);
    else
        screen->present(covering, false);
    QTRY_VERIFY(QApplication::focusWidget() && !list.view->isAncestorOf(QApplication::focusWidget()));

    for (const QStringList &items : reloads)
        list.reload(items);
    if (cover == int(Cover::Pushed))
        navigation->popViewControllerAnimated(false); // as 返回 does
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!coverView || !coverView->isVisible());

    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    const QStringList &now = reloads.last();
    const QString notice = u"「C」已不在列表中，已改为「%1」"_s.arg(focusAfter);
    if (focusAfter.isEmpty()) {
        QCOMPARE(focused, list.view);
    } else {
        QWidget *heir = list.cellAt(int(now.indexOf(focusAfter)));
        QVERIFY(heir);
        // The same control of the item's row; the row of another item is entered as the arrows enter it.
        QCOMPARE(focused, told || !onControl ? heir : mark);
        if (told)
            QCOMPARE(heir->accessibleDescription(), notice);
    }
    QStringList heard;
    for (const QList<QVariant> &args : std::as_const(toldTexts))
        heard.append(args.at(0).toString());
    const QStringList expected = !told                  ? QStringList()
                                 : focusAfter.isEmpty() ? QStringList{KeyedReloadChecks::goneText(kAimed)}
                                                        : QStringList{notice};
    QCOMPARE(heard, expected);
    if (focusAfter.isEmpty() || focused != list.cellAt(int(now.indexOf(focusAfter))))
        return;

    // Space on the row: at once on the item it was on; on another, only once it was seen for a second.
    QTest::keyClick(focused, Qt::Key_Space);
    if (!told) {
        QCOMPARE(list.activated(), QStringList{kAimed});
        return;
    }
    QCOMPARE(toldTexts.last().at(0).toString(), u"已改为「%1」，请先核对"_s.arg(focusAfter));
    QVERIFY(list.activated().isEmpty());
    QDeadlineTimer deadline(5000);
    for (QTest::keyClick(focused, Qt::Key_Space); list.activated().isEmpty() && !deadline.hasExpired();
         QTest::keyClick(focused, Qt::Key_Space))
        QTest::qWait(50);
    QCOMPARE(list.activated(), QStringList{focusAfter});
}

} // namespace FocusGivenBackChecks
