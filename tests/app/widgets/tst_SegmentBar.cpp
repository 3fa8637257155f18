/*
 * Tests SegmentBar through its public calls: building segments from titles or from key and title
 * pairs, selecting by mouse click, accessibility press or index, scrolling the selected segment
 * into view, placing the underline, and computing a centred scroll offset. Each test builds its
 * own bar, sizes it, gives it titles and shows it before reading geometry or colours. Animations
 * are switched off once in initTestCase, so offsets and frames can be compared as soon as a call
 * returns. Each data-driven test pairs a _data method that adds named columns and rows with a body
 * that fetches them under the same names.
 */
#include "support/KitGestures.h"

#include "app/view/SegmentBar.h"
#include "platform/ui/Animations.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Eight titles; the scrolling test uses all of them to make the content wider than a 200-wide bar,
// while the other tests take the first two or three with mid.
const QStringList titles{u"全部"_s,     u"体育"_s, u"真人视讯"_s, u"电子游艺"_s,
                         u"彩票游戏"_s, u"棋牌"_s, u"捕鱼达人"_s, u"电竞赛事"_s};
} // namespace

class tst_SegmentBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test, so each geometry and scroll offset read right after a call is
    // already its final value; QTRY_ is kept only where an input lands later.
    void initTestCase() { kit::Animations::setEnabled(false); }

    void pressesSelectAndReport_data();
    void pressesSelectAndReport();
    void theSelectedSegmentScrollsIntoSight();
    void underlineFollowsTheSelection();
    void equalSegmentsShareTheWidth();
    void selectionOutOfRangeSelectsNothing();
    void keyedSegmentsStayWithTheirKeys_data();
    void keyedSegmentsStayWithTheirKeys();
    void centredOffsetStaysWithinTheContent_data();
    void centredOffsetStaysWithinTheContent();
};

// Four rows cross both looks with both ways of pressing, so each look is checked under a plain
// mouse click and under a screen reader's press.
void tst_SegmentBar::pressesSelectAndReport_data() {
    QTest::addColumn<bool>("capsule");
    QTest::addColumn<bool>("accessibility");
    QTest::newRow("capsule, tap") << true << false;
    QTest::newRow("capsule, screen reader") << true << true;
    QTest::newRow("underlined, tap") << false << false;
    QTest::newRow("underlined, screen reader") << false << true;
}

void tst_SegmentBar::pressesSelectAndReport() {
    QFETCH(bool, capsule);
    QFETCH(bool, accessibility);
    SegmentBar bar(capsule ? SegmentBar::capsules() : SegmentBar::underlined());
    bar.resize(375, 44);
    // With this prefix each segment's object name is the prefix plus its index, so segment 2 is
    // "typeBtn2", as checked below.
    bar.setSegmentNamePrefix(u"typeBtn"_s);
    bar.setTitles(titles.mid(0, 3), 0);
    QList<int> pressed;
    // Collects every reported index; the QTRY comparison then demands exactly one report, for
    // index 2.
    bar.setPressed([&](int index) { pressed.append(index); });
    bar.show();
    QCOMPARE(bar.selectedIndex(), 0);
    QCOMPARE(bar.segment(2)->objectName(), u"typeBtn2"_s);
    QCOMPARE(bar.segment(2)->accessibleName(), u"真人视讯"_s);
    if (accessibility)
        KitGestures::press(bar.segment(2));
    else
        QTest::mouseClick(bar.segment(2), Qt::LeftButton);
    // A screen reader's press clicks a moment later, as a tap would.
    QTRY_COMPARE(pressed, QList<int>{2});
    QCOMPARE(bar.selectedIndex(), 2);
    QVERIFY(bar.segment(2)->isSelected());
    QVERIFY(!bar.segment(0)->isSelected());
    // The selected title is white on a capsule and the theme colour when underlined; an unselected
    // title is light gray in both looks.
    QCOMPARE(bar.segment(2)->titleColor(), capsule ? Theme::white() : Theme::themeColor());
    QCOMPARE(bar.segment(0)->titleColor(), Theme::lightGray());
}

void tst_SegmentBar::theSelectedSegmentScrollsIntoSight() {
    SegmentBar bar(SegmentBar::capsules());
    bar.resize(200, 44);
    bar.setTitles(titles, 0);
    bar.show();
    // Without content wider than the bar there would be nothing to scroll, and the offset checks
    // below would prove nothing.
    QVERIFY(bar.contentSize().width() > 200);
    QCOMPARE(bar.contentOffset().x(), qreal(0));
    QTest::mouseClick(bar.segment(titles.size() - 1), Qt::LeftButton);
    // Selecting the last segment scrolls to the far end: the offset equals content width minus
    // viewport width, the largest offset the content allows.
    QCOMPARE(bar.contentOffset().x(), bar.contentSize().width() - bar.viewport()->width());
    // Segment 4 lies in the middle of the content; after selecting it, its whole frame must fall
    // within offset to offset plus viewport width.
    bar.setSelectedIndex(4);
    const QRect frame = bar.segment(4)->geometry();
    QVERIFY(frame.left() >= bar.contentOffset().x());
    QVERIFY(frame.right() <= bar.contentOffset().x() + bar.viewport()->width());
}

void tst_SegmentBar::underlineFollowsTheSelection() {
    SegmentBar::Look look = SegmentBar::underlined();
    // The width check below expects segment 0 to take exactly this minimum length of 80.
    look.minimumLength = 80;
    look.titlePadding = 10;
    SegmentBar bar(look);
    bar.resize(375, 44);
    bar.setTitles(titles.mid(0, 3), 1);
    bar.show();
    QVERIFY(bar.underline()->isVisible());
    // The underline spans the whole selected segment and is 3 pixels high at y 41, so it fills
    // rows 41 to 43, the last rows of the 44-high bar.
    QCOMPARE(bar.underline()->geometry(), QRect(bar.segment(1)->x(), 41, bar.segment(1)->width(), 3));
    const QImage drawn = bar.grab().toImage();
    // The grabbed image shows the theme colour at the underline's centre, while row 42 under
    // unselected segment 0 stays white.
    QCOMPARE(drawn.pixelColor(bar.underline()->geometry().center()), Theme::themeColor());
    QCOMPARE(drawn.pixelColor(bar.segment(0)->geometry().center().x(), 42), Theme::white());
    QCOMPARE(bar.segment(0)->width(), 80);
    QCOMPARE(bar.segment(1)->x(), bar.segment(0)->geometry().right() + 1); // neighbours touch
    // An index of -1 clears the selection, and the underline is hidden rather than left under the
    // old segment.
    bar.setSelectedIndex(-1);
    QVERIFY(!bar.underline()->isVisible());
}

void tst_SegmentBar::equalSegmentsShareTheWidth() {
    SegmentBar::Look look = SegmentBar::underlined();
    // fillsLength splits the bar's width equally: 300 / 3 gives each segment 100, so segment 2
    // starts at 200.
    look.fillsLength = true;
    look.underlineWidth = 25;
    look.underlineHeight = 2;
    SegmentBar bar(look);
    bar.resize(300, 44);
    bar.setTitles(titles.mid(0, 3), 2);
    bar.show();
    // QTRY waits for the layout pass after show to hand out the equal widths.
    QTRY_COMPARE(bar.segment(0)->width(), 100);
    QCOMPARE(bar.segment(2)->x(), 200);
    // The 25-wide underline is centred on segment 2, whose centre is 250: its left edge is 250 -
    // 13 = 237, and 2 pixels high at y 42 it covers rows 42 and 43.
    QCOMPARE(bar.underline()->geometry(), QRect(250 - 13, 42, 25, 2));
}

void tst_SegmentBar::selectionOutOfRangeSelectsNothing() {
    SegmentBar bar;
    // An initial index of 5 with two titles is out of range, so nothing is selected rather than
    // the index being clamped.
    bar.setTitles(titles.mid(0, 2), 5);
    QCOMPARE(bar.selectedIndex(), -1);
    // An empty list leaves zero segments, and even index 0 then selects nothing.
    bar.setTitles({}, 0);
    QCOMPARE(bar.count(), 0);
    QCOMPARE(bar.selectedIndex(), -1);
}

namespace {
// "key:title" entries as the bar's keys and titles.
std::pair<QStringList, QStringList> keyed(const QStringList &entries) {
    // section takes the text before the first colon as the key and everything after it as the
    // title, so "2:真人视讯" gives key "2" and title "真人视讯"; a title holding further colons stays
    // whole.
    QStringList keys;
    QStringList names;
    for (const QString &entry : entries) {
        keys << entry.section(u':', 0, 0);
        names << entry.section(u':', 1);
    }
    return {keys, names};
}
} // namespace

// Columns: the list before, the chosen key, the list after, the index expected to be selected,
// whether the focused widget is the same object afterwards, and the notice text expected (empty
// when none).
void tst_SegmentBar::keyedSegmentsStayWithTheirKeys_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("notice"); // what setKeyedSegments hands back to be told
    const QStringList three{u"1:体育"_s, u"2:真人视讯"_s, u"3:电子游艺"_s};
    // Reordered: key "2" moves to index 2 and keeps the same widget, with no notice.
    QTest::newRow("another order") << three << u"2"_s
                                   << QStringList({u"3:电子游艺"_s, u"1:体育"_s, u"2:真人视讯"_s}) << 2
                                   << true << QString();
    QTest::newRow("fewer, the chosen one stays")
        << three << u"3"_s << QStringList({u"1:体育"_s, u"3:电子游艺"_s}) << 1 << true << QString();
    // The chosen key 3 is gone, so the selection falls to index 0 and the notice names both the
    // old title and the new one.
    QTest::newRow("fewer, the chosen one gone")
        << three << u"3"_s << QStringList({u"1:体育"_s, u"2:真人视讯"_s}) << 0 << false
        << u"「电子游艺」已不在列表中，已改为「体育」"_s;
    // Renamed: the selection stays at index 1 by key, but the segment is made again, so kept is
    // false.
    QTest::newRow("the chosen one renamed")
        << three << u"2"_s << QStringList({u"1:体育"_s, u"2:真人娱乐"_s, u"3:电子游艺"_s}) << 1 << false
        << QString();
    // Another of its key: the segments of the key are made again, the choice stays on its item.
    QTest::newRow("a copy of the chosen key comes after it")
        << three << u"2"_s << QStringList({u"1:体育"_s, u"2:真人视讯"_s, u"2:真人娱乐"_s, u"3:电子游艺"_s})
        << 1 << false << QString();
    // With two items under key "2", the selection goes to index 2, the item whose title is
    // unchanged, not the first item with the key.
    QTest::newRow("a copy of the chosen key comes before it")
        << three << u"2"_s << QStringList({u"2:真人娱乐"_s, u"1:体育"_s, u"2:真人视讯"_s, u"3:电子游艺"_s})
        << 2 << false << QString();
}

// A list that comes again: the selection stays on its key wherever it now stands, the first when it is gone;
// a segment whose key and title stay keeps its widget and the keyboard focus, and Tab follows the new order.
void tst_SegmentBar::keyedSegmentsStayWithTheirKeys() {
    QFETCH(QStringList, before);
    QFETCH(QString, chosen);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    QFETCH(bool, kept);
    QFETCH(QString, notice);
    SegmentBar bar(SegmentBar::capsules());
    bar.resize(375, 44);
    bar.setSegmentNamePrefix(u"typeBtn"_s);
    const auto [keys, names] = keyed(before);
    bar.setKeyedSegments(keys, names, chosen);
    bar.show();
    bar.activateWindow();
    // The window must be active before focus can be given to a segment and checked.
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    // A QPointer becomes null if the old widget is deleted when its segment is rebuilt, so the
    // comparison below stays well defined.
    const QPointer<SegmentButton> focused = bar.segment(int(keys.indexOf(chosen)));
    QCOMPARE(bar.selectedKey(), chosen);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focused.data());

    const auto [newKeys, newNames] = keyed(after);
    // The optional is filled only when the chosen item is gone; notice turns it into the text
    // compared with the row's notice column.
    const std::optional<kit::KeptChoice::Replaced> replaced = bar.setKeyedSegments(newKeys, newNames, chosen);
    QCOMPARE(replaced ? kit::KeptChoice::notice(*replaced) : QString(), notice);
    QCOMPARE(bar.count(), int(after.size()));
    // Counting child buttons as well shows that removed or rebuilt segments do not stay behind as
    // children.
    QCOMPARE(bar.findChildren<SegmentButton *>().size(), int(after.size()));
    QCOMPARE(bar.selectedIndex(), selected);
    QCOMPARE(bar.selectedKey(), newKeys.at(selected));
    for (int i = 0; i < bar.count(); ++i) {
        QCOMPARE(bar.segment(i)->title(), newNames.at(i));
        QCOMPARE(bar.segment(i)->objectName(), u"typeBtn%1"_s.arg(i));
    }
    QCOMPARE(bar.segment(selected) == focused.data(), kept);
    // Focus follows the selected segment, whether its widget was kept or rebuilt.
    QCOMPARE(QApplication::focusWidget(), bar.segment(selected));
    bar.segment(0)->setFocus(Qt::TabFocusReason);
    // Tab from segment 0 must reach segment 1, showing that the tab order follows the new order.
    QTest::keyClick(bar.segment(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar.segment(1));
}

// centredOffset puts the centre in the middle of a 200-wide view, held within 0 to length - 200:
// 400 - 100 = 300; 50 - 100 becomes 0; 780 - 100 = 680 becomes 600; content of 150, shorter than
// the view, gives 0.
void tst_SegmentBar::centredOffsetStaysWithinTheContent_data() {
    QTest::addColumn<qreal>("centre");
    QTest::addColumn<qreal>("length");
    QTest::addColumn<qreal>("offset");
    QTest::newRow("near the start") << qreal(50) << qreal(800) << qreal(0);
    QTest::newRow("in the middle") << qreal(400) << qreal(800) << qreal(300);
    QTest::newRow("near the end") << qreal(780) << qreal(800) << qreal(600);
    QTest::newRow("shorter than the bar") << qreal(100) << qreal(150) << qreal(0);
}

void tst_SegmentBar::centredOffsetStaysWithinTheContent() {
    QFETCH(qreal, centre);
    QFETCH(qreal, length);
    QFETCH(qreal, offset);
    QCOMPARE(SegmentBar::centredOffset(centre, length, 200), offset);
}

QTEST_MAIN(tst_SegmentBar)
#include "tst_SegmentBar.moc"
