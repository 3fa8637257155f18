/*
 * Tests kit::AnchorLayout: AnchorLayout::of() gives a container's layout, and place(view) returns
 * a Placement on which size, width, height and edges are declared, either as constants or relative
 * to the container or a sibling, with offsets and factors. Most cases build a Stage and compare
 * the view's resolved frame with a rectangle worked out by hand. Other cases check that size
 * follows content and wrapping text, that resizing and rotating resolve the frames again, that
 * setConstant() moves a declared edge and keeps it after later resizes, and that a deleted anchor
 * view does not crash the layout.
 */
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QtTest>

#include <functional>

using namespace kit;
using namespace kit::anchors;

namespace {
// A shown 375 x 812 container holding a sibling at (20, 100, 100 x 40) and the view under test.
struct Stage {
    QWidget container;
    // Parented to the container, so the Stage owns and deletes both views.
    QWidget *sibling = new QWidget(&container);
    QLabel *view = new QLabel(&container);
    AnchorLayout *layout = AnchorLayout::of(&container);

    Stage() {
        container.resize(375, 812);
        container.show(); // a hidden widget hears of its resizes only when shown
        view->setText(QStringLiteral("content"));
        // The sibling's frame is (20, 100, 100 x 40), so its right edge is at 120, its bottom at
        // 140 and its vertical centre at 120; the rows below build on these numbers.
        layout->place(sibling).left(leftOf(&container) + 20).top(topOf(&container) + 100).size({100, 40});
    }
};

using Declaration = std::function<void(AnchorLayout::Placement &, Stage &)>;
} // namespace

// Lets a std::function be used as a QTest data column.
Q_DECLARE_METATYPE(Declaration)

class AnchorLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void declarationsGiveFrames_data() {
        QTest::addColumn<Declaration>("declare");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("fixed size at an offset") << Declaration([](auto &p, Stage &s) {
            p.size({50, 20}).left(leftOf(&s.container) + 10).top(topOf(&s.container) + 30);
        }) << QRect(10, 30, 50, 20);
        // Inset 8 on every side: 375 - 16 = 359 wide and 812 - 16 = 796 high.
        QTest::newRow("edges with an inset")
            << Declaration([](auto &p, Stage &s) { p.edges(&s.container, 8); }) << QRect(8, 8, 359, 796);
        QTest::newRow("centred in the container") << Declaration([](auto &p, Stage &s) {
            // (375 - 285) / 2 = 45 and (812 - 210) / 2 = 301.
            p.size({285, 210}).center(&s.container);
        }) << QRect(45, 301, 285, 210);
        QTest::newRow("left and centre give the width") << Declaration([](auto &p, Stage &s) {
            // The left edge at 50 and the centre at 187.5 fix the right edge at 325, giving width
            // 275; the vertical centre 406 minus half of 50 gives y 381.
            p.height(50).left(leftOf(&s.container) + 50).center(&s.container);
        }) << QRect(50, 381, 275, 50);
        QTest::newRow("right and centre give the width") << Declaration([](auto &p, Stage &s) {
            // The right edge at 360 and the centre at 187.5 put the left edge at 15, giving width
            // 345.
            p.height(10)
                .right(rightOf(&s.container) - 15)
                .centerX(centerXOf(&s.container))
                .top(topOf(&s.container));
        }) << QRect(15, 0, 345, 10);
        QTest::newRow("below a sibling, level with its left") << Declaration([](auto &p, Stage &s) {
            // Left 20 from the sibling; top is its bottom 140 plus 10 = 150.
            p.size({30, 30}).left(leftOf(s.sibling)).top(bottomOf(s.sibling) + 10);
        }) << QRect(20, 150, 30, 30);
        QTest::newRow("above a sibling, right edge on its right") << Declaration([](auto &p, Stage &s) {
            // Right edge 120 - 5 = 115 puts x at 85; bottom 100 - 10 = 90 puts y at 60.
            p.size({30, 30}).right(rightOf(s.sibling) - 5).bottom(topOf(s.sibling) - 10);
        }) << QRect(85, 60, 30, 30);
        QTest::newRow("from a sibling's right to the container's right")
            << Declaration([](auto &p, Stage &s) {
                   // From 130 to 355 gives width 225; centred on the sibling's 120 with height 1,
                   // y is 119.5, which comes out as 119.
                   p.height(1)
                       .left(rightOf(s.sibling) + 10)
                       .right(rightOf(&s.container) - 20)
                       .centerY(centerYOf(s.sibling));
               })
            << QRect(130, 119, 225, 1);
        QTest::newRow("half the container's width, equal height to the sibling")
            << Declaration([](auto &p, Stage &s) {
                   // Half of 375 is 187.5; centred on 187.5, this lands at x 93 with width 188,
                   // and the height copies the sibling's 40.
                   p.width(widthOf(&s.container) * 0.5)
                       .height(heightOf(s.sibling))
                       .centerX(centerXOf(&s.container))
                       .top(topOf(&s.container));
               })
            << QRect(93, 0, 188, 40);
        QTest::newRow("half a point snaps down") << Declaration([](auto &p, Stage &s) {
            // The right edge at 187.5 - 30 = 157.5 puts x at 112.5, which snaps down to 112.
            p.size({45, 45}).right(centerXOf(&s.container) - 30).top(topOf(&s.container));
        }) << QRect(112, 0, 45, 45);
        QTest::newRow("no position keeps the place") << Declaration([](auto &p, Stage &) {
            // With no edges declared, the view stays at the origin it has in a fresh Stage.
            p.size({10, 10});
        }) << QRect(0, 0, 10, 10);
    }
    void declarationsGiveFrames() {
        QFETCH(Declaration, declare);
        QFETCH(QRect, frame);
        Stage stage;
        {
            // The braces end the Placement before the frame is read, so the check sees the
            // geometry after the declaration is complete.
            AnchorLayout::Placement placement = stage.layout->place(stage.view);
            declare(placement, stage);
        }
        QCOMPARE(stage.view->geometry(), frame);
    }

    void sizeFromContent() {
        Stage stage;
        stage.layout->place(stage.view).left(leftOf(stage.sibling)).top(bottomOf(stage.sibling) + 10);
        // With no size declared, the view takes its sizeHint at the anchored point (20, 150).
        QCOMPARE(stage.view->geometry(), QRect(QPoint(20, 150), stage.view->sizeHint()));

        // A longer text asks for a wider frame; the layout follows without being told.
        stage.view->setText(QStringLiteral("a much longer content than before"));
        // The new size arrives later, not inside setText(), hence the QTRY.
        QTRY_COMPARE(stage.view->size(), stage.view->sizeHint());
        QCOMPARE(stage.view->pos(), QPoint(20, 150));
    }

    // A reused table cell: its text changes while it is hidden, and it shows again at the same size.
    void contentChangedWhileHiddenIsMeasuredOnShow() {
        Stage stage;
        stage.layout->place(stage.view).right(rightOf(&stage.container) - 15).top(topOf(&stage.container));
        stage.container.hide();
        stage.view->setText(QStringLiteral("a much longer content than before"));
        stage.container.show();
        QCOMPARE(stage.view->size(), stage.view->sizeHint());
        // QRect::right() is the last pixel, so + 1 gives the edge, which must stay at 360 while
        // the view grows leftwards.
        QCOMPARE(stage.view->geometry().right() + 1, 375 - 15);
    }

    void heightFollowsTheWidthOfWrappingText() {
        Stage stage;
        stage.view->setWordWrap(true);
        stage.view->setText(QStringLiteral("一段会在窄框里折成好几行的说明文字。").repeated(4));
        stage.layout->place(stage.view)
            .left(leftOf(&stage.container) + 100)
            .right(rightOf(&stage.container) - 100)
            .top(topOf(&stage.container));
        // 375 - 100 - 100 = 175 wide; the height then comes from heightForWidth() at that width.
        QCOMPARE(stage.view->width(), 175);
        QCOMPARE(stage.view->height(), stage.view->heightForWidth(175));
        // More than two lines high, proving the text really wrapped.
        QVERIFY(stage.view->height() > stage.view->fontMetrics().height() * 2);
    }

    void minimumAndMaximumBoundTheContent() {
        Stage stage;
        stage.view->setFixedHeight(17);
        stage.layout->place(stage.view).left(leftOf(&stage.container)).top(topOf(&stage.container));
        // The fixed height of 17 wins over the label's content height.
        QCOMPARE(stage.view->height(), 17);
    }

    void resizeResolvesAgain() {
        Stage stage;
        stage.layout->place(stage.view)
            .height(50)
            .left(leftOf(&stage.container) + 50)
            .center(&stage.container);
        stage.container.resize(414, 896);
        // At 414 x 896 the centre is (207, 448): the right edge at 364 gives width 314, and 448 -
        // 25 gives y 423.
        QCOMPARE(stage.view->geometry(), QRect(50, 423, 314, 50));
    }

    void rotationResolvesAgain() {
        Window window;
        auto *screen = new ViewController();
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        QWidget *root = screen->view();
        auto *box = new QWidget(root);
        auto *inner = new QWidget(box);
        auto *close = new QWidget(root);
        AnchorLayout *layout = AnchorLayout::of(root);
        layout->place(box).size({285, 210}).center(root);
        // inner is a child of box but anchored to box's edges, so its frame is worked out in box's
        // coordinates.
        layout->place(inner).height(40).left(leftOf(box)).right(rightOf(box)).top(topOf(box));
        // close sits right on top of the box, its right edge 10 in from the box's right edge.
        layout->place(close).size({24, 72}).bottom(topOf(box)).right(rightOf(box) - 10);
        const auto expectFor = [&](QSize size) {
            const QRect boxFrame(QPoint((size.width() - 285) / 2, (size.height() - 210) / 2),
                                 QSize(285, 210));
            QCOMPARE(box->geometry(), boxFrame);
            QCOMPARE(inner->geometry(), QRect(0, 0, 285, 40)); // in the box's own coordinates
            // close's x is the box's right edge minus 10 minus its width of 24; its y is the box's
            // top minus its height of 72.
            QCOMPARE(close->geometry(), QRect(boxFrame.right() + 1 - 10 - 24, boxFrame.top() - 72, 24, 72));
        };
        // The root view reaches the window's size only after the window has laid it out, so the
        // first check waits for that.
        QTRY_COMPARE(root->size(), window.size());
        expectFor(root->size());

        window.setLandscape(true);
        QTRY_VERIFY(root->width() > root->height());
        expectFor(root->size());
        window.setLandscape(false);
        QTRY_VERIFY(root->width() < root->height());
        expectFor(root->size());
    }

    void aConstantMovesTheViewUntilChangedAgain() {
        Stage stage;
        stage.layout->place(stage.view)
            .size({40, 40})
            .left(leftOf(&stage.container) + 15)
            .top(topOf(&stage.container) + 88);
        // setConstant() returns true only for an edge declared earlier; these two move left from
        // 15 to 180 and top from 88 to 260.
        QVERIFY(stage.layout->setConstant(stage.view, Edge::Left, 180));
        QVERIFY(stage.layout->setConstant(stage.view, Edge::Top, 260));
        QCOMPARE(stage.view->geometry(), QRect(180, 260, 40, 40));
        QCOMPARE(stage.layout->constant(stage.view, Edge::Left), 180.0);
        stage.container.resize(812, 375); // a later resize keeps the moved constants
        QCOMPARE(stage.view->pos(), QPoint(180, 260));
        // Right was never declared for this view, so there is nothing to change and false is
        // returned.
        QVERIFY(!stage.layout->setConstant(stage.view, Edge::Right, 0)); // never declared
    }

    void aRemovedViewIsSkipped() {
        Stage stage;
        auto *below = new QWidget(&stage.container);
        stage.layout->place(below).size({10, 10}).left(leftOf(stage.sibling)).top(bottomOf(stage.sibling));
        // The view anchored to the sibling now has a deleted anchor on both axes.
        delete stage.sibling;
        stage.container.resize(300, 300); // no crash; the view keeps its place on the lost axis
        // The frame it had before, (20, 140), from the sibling's left and bottom, is kept.
        QCOMPARE(below->geometry(), QRect(20, 140, 10, 10));
    }
};

QTEST_MAIN(AnchorLayoutTest)
#include "tst_anchorlayout.moc"
