#include "support/KitGestures.h"

#include "app/view/SegmentBar.h"
#include "platform/ui/Animations.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QStringList titles{u"全部"_s,     u"体育"_s, u"真人视讯"_s, u"电子游艺"_s,
                         u"彩票游戏"_s, u"棋牌"_s, u"捕鱼达人"_s, u"电竞赛事"_s};
} // namespace

class tst_SegmentBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { kit::Animations::setEnabled(false); }

    void pressesSelectAndReport_data();
    void pressesSelectAndReport();
    void theSelectedSegmentScrollsIntoSight();
    void underlineFollowsTheSelection();
    void equalSegmentsShareTheWidth();
    void selectionOutOfRangeSelectsNothing();
    void centredOffsetStaysWithinTheContent_data();
    void centredOffsetStaysWithinTheContent();
};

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
    bar.setSegmentNamePrefix(u"typeBtn"_s);
    bar.setTitles(titles.mid(0, 3), 0);
    QList<int> pressed;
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
    QCOMPARE(bar.segment(2)->titleColor(), capsule ? Theme::white() : Theme::themeColor());
    QCOMPARE(bar.segment(0)->titleColor(), Theme::lightGray());
}

void tst_SegmentBar::theSelectedSegmentScrollsIntoSight() {
    SegmentBar bar(SegmentBar::capsules());
    bar.resize(200, 44);
    bar.setTitles(titles, 0);
    bar.show();
    QVERIFY(bar.contentSize().width() > 200);
    QCOMPARE(bar.contentOffset().x(), qreal(0));
    QTest::mouseClick(bar.segment(titles.size() - 1), Qt::LeftButton);
    QCOMPARE(bar.contentOffset().x(), bar.contentSize().width() - bar.viewport()->width());
    bar.setSelectedIndex(4);
    const QRect frame = bar.segment(4)->geometry();
    QVERIFY(frame.left() >= bar.contentOffset().x());
    QVERIFY(frame.right() <= bar.contentOffset().x() + bar.viewport()->width());
}

void tst_SegmentBar::underlineFollowsTheSelection() {
    SegmentBar::Look look = SegmentBar::underlined();
    look.minimumLength = 80;
    look.titlePadding = 10;
    SegmentBar bar(look);
    bar.resize(375, 44);
    bar.setTitles(titles.mid(0, 3), 1);
    bar.show();
    QVERIFY(bar.underline()->isVisible());
    QCOMPARE(bar.underline()->geometry(), QRect(bar.segment(1)->x(), 41, bar.segment(1)->width(), 3));
    const QImage drawn = bar.grab().toImage();
    QCOMPARE(drawn.pixelColor(bar.underline()->geometry().center()), Theme::themeColor());
    QCOMPARE(drawn.pixelColor(bar.segment(0)->geometry().center().x(), 42), Theme::white());
    QCOMPARE(bar.segment(0)->width(), 80);
    QCOMPARE(bar.segment(1)->x(), bar.segment(0)->geometry().right() + 1); // neighbours touch
    bar.setSelectedIndex(-1);
    QVERIFY(!bar.underline()->isVisible());
}

void tst_SegmentBar::equalSegmentsShareTheWidth() {
    SegmentBar::Look look = SegmentBar::underlined();
    look.fillsLength = true;
    look.underlineWidth = 25;
    look.underlineHeight = 2;
    SegmentBar bar(look);
    bar.resize(300, 44);
    bar.setTitles(titles.mid(0, 3), 2);
    bar.show();
    QTRY_COMPARE(bar.segment(0)->width(), 100);
    QCOMPARE(bar.segment(2)->x(), 200);
    QCOMPARE(bar.underline()->geometry(), QRect(250 - 13, 42, 25, 2));
}

void tst_SegmentBar::selectionOutOfRangeSelectsNothing() {
    SegmentBar bar;
    bar.setTitles(titles.mid(0, 2), 5);
    QCOMPARE(bar.selectedIndex(), -1);
    bar.setTitles({}, 0);
    QCOMPARE(bar.count(), 0);
    QCOMPARE(bar.selectedIndex(), -1);
}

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
