/*
 * Checks a widget that joins titled spans into one line of text and calls a span's handler when a
 * tap lands inside one of that span's rects. Each case builds a Line fixture. The fixture adds
 * CustomAttributeAction spans whose handlers record each touch, then sizes and shows the view. The
 * cases read back the joined text, the tags, the per-line rects, the selected tags and the height.
 * Spans added after the view is shown do not appear in its shown text.
 */
#include "app/view/CustomAttributeView.h"
#include "support/TestEnvironment.h"

#include <QTest>
#include <memory>

namespace {
using ActionPtr = std::shared_ptr<CustomAttributeAction>;

// Builds a character format with only the foreground set; each span is given this format with
// blue.
QTextCharFormat colored(const QColor &color) {
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

// A view with the given spans, each recording its touches in `touched`, shown at `width`.
struct Line {
    // The window owns the view as its Qt parent, so freeing the window at the end of a case also
    // frees the view. The view is declared after the window so that its parent already exists when
    // it is constructed.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    CustomAttributeView *view = new CustomAttributeView(window.get());
    QList<ActionPtr> actions;
    QStringList touched;

    Line(const QStringList &titles, int width = 300, Qt::Alignment alignment = Qt::AlignLeft) {
        QFont font = view->font();
        font.setPixelSize(13);
        view->setFont(font);
        view->setTextAlignment(alignment);
        for (int i = 0; i < titles.size(); ++i) {
            auto action = std::make_shared<CustomAttributeAction>(
                titles.at(i), colored(Qt::blue), QColor(Qt::yellow), [this, i](CustomAttributeAction *a) {
                    touched << QStringLiteral("%1:%2").arg(i).arg(a->title);
                });
            actions << action;
            view->addAction(action);
        }
        // The view starts 20 px high, but the height check later expects it to take the height of
        // its own lines.
        view->setGeometry(0, 0, width, 20);
        window->resize(width, 200);
        window->show();
    }
    // Clicks the centre of a rect given in view coordinates, so any rect from an action's rects
    // list maps straight to a click point.
    void tap(const QRectF &rect) { QTest::mouseClick(view, Qt::LeftButton, {}, rect.center().toPoint()); }
};
} // namespace

class tst_CustomAttributeView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void spansMakeOneTextWithTags();
    void tappingASpanCallsOnlyItsHandler();
    void repeatedTitleAnswersAtItsOwnPlace();
    void tapOutsideEverySpanCallsNothing();
    void wrappedSpanHasOneRectPerLine();
    void centredTextGetsAnEvenLeftInset_data();
    void centredTextGetsAnEvenLeftInset();
    void heightFollowsTheText();
    void highlightsLeaveOneSecondAfterEachTouchEnds();
    void titlesAreShownAsPlainText();
    void spansAddedAfterShowingAreNotShown();
};

void tst_CustomAttributeView::initTestCase() {
    TestEnvironment::init();
}

void tst_CustomAttributeView::spansMakeOneTextWithTags() {
    Line line({"abc", "def"});
    QCOMPARE(line.view->totalStr(), QStringLiteral("abcdef"));
    QCOMPARE(line.view->shownText(), QStringLiteral("abcdef"));
    // Tags are handed out from 1000 in the order the spans were added.
    QCOMPARE(line.actions.at(0)->tag, 1000);
    QCOMPARE(line.actions.at(1)->tag, 1001);
    // An action without a title is not added.
    line.view->addAction(std::make_shared<CustomAttributeAction>(QString()));
    QCOMPARE(line.view->actions().size(), 2);
}

void tst_CustomAttributeView::tappingASpanCallsOnlyItsHandler() {
    Line line({"还没有账号？", "立即注册"});
    // Both spans fit in 300 px, so the second span has a single rect.
    QCOMPARE(line.actions.at(1)->rects.size(), 1);
    line.tap(line.actions.at(1)->rects.first());
    QCOMPARE(line.touched, QStringList{"1:立即注册"});
}

void tst_CustomAttributeView::repeatedTitleAnswersAtItsOwnPlace() {
    Line line({"登录", "，已有账号？", "登录"});
    const QRectF first = line.actions.at(0)->rects.value(0);
    const QRectF second = line.actions.at(2)->rects.value(0);
    QVERIFY(!second.isEmpty());
    // The 0.5 px slack allows for subpixel rounding where two spans meet. The third span must
    // start where the second ends, so the two equal titles hold different places. Tapping the
    // second place and then the first must record each span by its own index.
    QVERIFY(second.left() >= line.actions.at(1)->rects.value(0).right() - 0.5);
    QVERIFY(second.left() > first.right());
    line.tap(second);
    line.tap(first);
    QCOMPARE(line.touched, QStringList({"2:登录", "0:登录"}));
}

void tst_CustomAttributeView::tapOutsideEverySpanCallsNothing() {
    Line line({"abc"});
    // The point (290, 5) lies right of three left-aligned letters in a 300-px view, so no rect
    // holds it, and neither a handler call nor a highlight follows.
    QTest::mouseClick(line.view, Qt::LeftButton, {}, QPoint(290, 5));
    QVERIFY(line.touched.isEmpty());
    QVERIFY(line.view->selectedTags().isEmpty());
}

void tst_CustomAttributeView::wrappedSpanHasOneRectPerLine() {
    // At 160 px the joined text wraps inside the second span, which must then get one rect per
    // line, the second line below the first.
    Line line({"我已年满18周岁并同意", "《相关条款》和《隐私政策》"}, 160);
    const QList<QRectF> rects = line.actions.at(1)->rects;
    QCOMPARE(rects.size(), 2);
    QVERIFY(rects.at(1).top() >= rects.at(0).bottom() - 0.5);
    line.tap(rects.at(1));
    QCOMPARE(line.touched, QStringList{"1:《相关条款》和《隐私政策》"});
    // Tapping either line of the span reaches the same handler, and selectedTags lists that span's
    // tag.
    QCOMPARE(line.view->selectedTags(), QList<int>{1001});
    line.tap(rects.at(0));
    QCOMPARE(line.touched.size(), 2);
}

void tst_CustomAttributeView::centredTextGetsAnEvenLeftInset_data() {
    // Each row gives the share of the free width (200 minus the text width) expected left of the
    // text: 0 for left, half for centre, all of it for right, and justify is expected to act as
    // left. For example, 60 px of centred text starts at 70.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("share");
    QTest::newRow("left") << int(Qt::AlignLeft) << 0.0;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << 0.5;
    QTest::newRow("right") << int(Qt::AlignRight) << 1.0;
    QTest::newRow("justify acts as left") << int(Qt::AlignJustify) << 0.0;
}

void tst_CustomAttributeView::centredTextGetsAnEvenLeftInset() {
    QFETCH(int, alignment);
    QFETCH(double, share);
    Line line({"欢迎", "来到"}, 200, Qt::Alignment(alignment));
    // The text width is measured from the first span's left edge to the second span's right edge,
    // which holds because both short spans sit on one line at 200 px.
    const qreal textWidth =
        line.actions.at(1)->rects.first().right() - line.actions.at(0)->rects.first().left();
    QVERIFY(textWidth > 0 && textWidth < 200);
    QVERIFY(qAbs(line.actions.at(0)->rects.first().left() - (200 - textWidth) * share) < 1.0);
}

void tst_CustomAttributeView::heightFollowsTheText() {
    Line oneLine({"我已年满18周岁"}, 300);
    Line twoLines({"我已年满18周岁并同意", "《相关条款》和《隐私政策》"}, 160);
    const int lineHeight = oneLine.view->height();
    // One line must be at least the font's line height, with 1 px allowed for rounding.
    QVERIFY(lineHeight >= QFontMetrics(oneLine.view->font()).height() - 1);
    // Two wrapped lines must be twice the one-line height, within 2 px.
    QVERIFY2(qAbs(twoLines.view->height() - 2 * lineHeight) <= 2,
             qPrintable(QStringLiteral("%1 vs 2 x %2").arg(twoLines.view->height()).arg(lineHeight)));
}

void tst_CustomAttributeView::highlightsLeaveOneSecondAfterEachTouchEnds() {
    Line line({"abc", "def"});
    const QPoint def = line.actions.at(1)->rects.first().center().toPoint();
    // Pressing alone highlights the span. The 300 ms hold that follows shows the highlight does
    // not time out while the button is still down.
    QTest::mousePress(line.view, Qt::LeftButton, {}, def);
    QCOMPARE(line.view->selectedTags(), QList<int>{1001});
    QTest::qWait(300); // still held: the highlight stays
    QCOMPARE(line.view->selectedTags(), QList<int>{1001});
    QTest::mouseRelease(line.view, Qt::LeftButton, {}, def);
    QTest::qWait(400);
    // A click 400 ms after the release adds a second entry with the same tag, so selectedTags
    // keeps one entry per touch rather than a set.
    QTest::mouseClick(line.view, Qt::LeftButton, {}, def);
    QCOMPARE(line.view->selectedTags(), (QList<int>{1001, 1001}));
    // The two entries leave one after the other, each timed from its own release, so the count
    // drops to 1 before it reaches 0. The press-and-release and the click each called the handler
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(line.view->selectedTags().size(), 1, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(line.view->selectedTags().size(), 0, 3000);
    QCOMPARE(line.touched.size(), 2);
}

void tst_CustomAttributeView::titlesAreShownAsPlainText() {
    // The titles carry markup, and it must come back unchanged, so titles are not parsed as rich
    // text.
    Line line({"<b>你好</b>", "<a href='x'>退出</a>"});
    QCOMPARE(line.view->shownText(), QStringLiteral("<b>你好</b><a href='x'>退出</a>"));
}

void tst_CustomAttributeView::spansAddedAfterShowingAreNotShown() {
    Line line({"abc"});
    // This span is added after the constructor has shown the view, and the shown text still holds
    // only the first span.
    line.view->addAction(std::make_shared<CustomAttributeAction>(QStringLiteral("def")));
    QCOMPARE(line.view->shownText(), QStringLiteral("abc"));
}

QTEST_MAIN(tst_CustomAttributeView)
#include "tst_CustomAttributeView.moc"
