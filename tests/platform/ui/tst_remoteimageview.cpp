/*
 * Checks the scaled copy a RemoteImageView paints, and where its placeholder colour shows.
 * scaledImage exposes the pixmap from the last paint, and comparing cacheKey values tells whether
 * a new copy was made. Scaling happens at paint time, so each check repaints before reading. The
 * tests cover rescaling only on a new picture or size, sharing one copy between views showing the
 * same picture at the same size, how each aspect mode sizes the copy, and where the placeholder
 * shows through.
 */
#include "platform/ui/RemoteImageView.h"

#include <QTest>

// Lets ContentMode serve as a QTest data column read by QFETCH.
Q_DECLARE_METATYPE(kit::RemoteImageView::ContentMode)

// A picture in a list is scaled when its picture or its painted size changes, never on a mere repaint.
class tst_RemoteImageView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scaledOncePerPictureAndSize() {
        kit::RemoteImageView view;
        QImage picture(400, 300, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        view.setImage(picture);
        view.resize(100, 75);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // repaint paints at once, so scaledImage now holds the copy for 100 by 75.
        view.repaint();
        const QPixmap first = view.scaledImage();
        QCOMPARE(first.deviceIndependentSize().toSize(), QSize(100, 75));
        view.repaint();
        view.repaint();
        // Two more paints at the same picture and size keep the same key: no rescale.
        QCOMPARE(view.scaledImage().cacheKey(), first.cacheKey());

        // The copy then matches 50 by 40 exactly, although that is not the picture's 4:3 shape.
        view.resize(50, 40);
        view.repaint();
        QCOMPARE(view.scaledImage().deviceIndependentSize().toSize(), QSize(50, 40));
        const qint64 resized = view.scaledImage().cacheKey();
        QVERIFY(resized != first.cacheKey());

        QImage other(400, 300, QImage::Format_ARGB32);
        other.fill(Qt::blue);
        view.setImage(other);
        // setImage drops the old copy at once; the next paint makes one from the new picture.
        QVERIFY(view.scaledImage().isNull());
        view.repaint();
        QVERIFY(view.scaledImage().cacheKey() != resized);
        // Sampling a pixel shows the copy holds the blue picture, not the old red one.
        QCOMPARE(view.scaledImage().toImage().pixelColor(10, 10), QColor(Qt::blue));
    }

    // A reused cell or the carousel's next round shows a picture again: it is not scaled again.
    void aPictureShownAgainReusesItsScaledCopy() {
        QImage red(400, 300, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QImage blue(400, 300, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        kit::RemoteImageView views[3];
        // The first two views get the same picture at the same size; the third gets a different
        // one.
        const QImage pictures[3] = {red, red, blue};
        for (int i = 0; i < 3; ++i) {
            views[i].setImage(pictures[i]);
            views[i].resize(100, 75);
            views[i].show();
            QVERIFY(QTest::qWaitForWindowExposed(&views[i]));
            views[i].repaint();
        }
        // views[1] reuses the copy views[0] made, so their keys are equal.
        QCOMPARE(views[1].scaledImage().cacheKey(), views[0].scaledImage().cacheKey());
        // Same size but a different picture gets a copy of its own.
        QVERIFY(views[2].scaledImage().cacheKey() != views[0].scaledImage().cacheKey());
        QCOMPARE(views[2].scaledImage().toImage().pixelColor(10, 10), QColor(Qt::blue));
        QCOMPARE(views[1].scaledImage().toImage().pixelColor(10, 10), QColor(Qt::red));
    }

    void aspectModesScaleToTheirTarget() {
        kit::RemoteImageView view;
        QImage picture(400, 200, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        view.setImage(picture);
        view.setContentMode(kit::RemoteImageView::ContentMode::ScaleAspectFit);
        view.resize(100, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.repaint();
        // Fit scales 400 by 200 by the smaller ratio, min(100/400, 100/200) = 0.25, giving 100 by
        // 50.
        QCOMPARE(view.scaledImage().deviceIndependentSize().toSize(), QSize(100, 50));
        view.setContentMode(kit::RemoteImageView::ContentMode::ScaleAspectFill);
        view.repaint();
        // Fill scales by the larger ratio, 0.5, giving 200 by 100, wider than the view.
        QCOMPARE(view.scaledImage().deviceIndependentSize().toSize(), QSize(200, 100));
    }

    // The placeholder shows wherever the picture leaves the view uncovered or see-through, and only there.
    void placeholderShowsWhereNoPictureIs_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<kit::RemoteImageView::ContentMode>("mode");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("shown");
        // RGB32 has no alpha, so every pixel is opaque; the transparent ARGB32 picture lets
        // whatever lies under it through.
        QImage opaque(400, 200, QImage::Format_RGB32);
        opaque.fill(Qt::green);
        QImage seeThrough(400, 200, QImage::Format_ARGB32);
        seeThrough.fill(Qt::transparent);
        const auto fill = kit::RemoteImageView::ContentMode::ScaleAspectFill;
        const auto fit = kit::RemoteImageView::ContentMode::ScaleAspectFit;
        // The backdrop's blue is never an expected colour, so every point shows either the red
        // placeholder or the picture.
        QTest::newRow("no picture") << QImage() << fill << QPoint(50, 50) << QColor(Qt::red);
        QTest::newRow("filling picture") << opaque << fill << QPoint(50, 50) << QColor(Qt::green);
        // Fill makes the copy 200 by 100, covering every row of the view, so even the corner pixel
        // at (0, 99) is green.
        QTest::newRow("filling picture, its edge") << opaque << fill << QPoint(0, 99) << QColor(Qt::green);
        QTest::newRow("fitted picture") << opaque << fit << QPoint(50, 50) << QColor(Qt::green);
        // (50, 10) is expected to be red, so the fitted picture, 50 pixels tall, does not reach y
        // 10.
        QTest::newRow("around a fitted picture") << opaque << fit << QPoint(50, 10) << QColor(Qt::red);
        QTest::newRow("see-through picture") << seeThrough << fill << QPoint(50, 50) << QColor(Qt::red);
    }

    void placeholderShowsWhereNoPictureIs() {
        QFETCH(QImage, picture);
        QFETCH(kit::RemoteImageView::ContentMode, mode);
        QFETCH(QPoint, at);
        QFETCH(QColor, shown);
        // A blue backdrop, so a blue pixel would mean neither the placeholder nor the picture was
        // painted there.
        QWidget backdrop;
        backdrop.setAutoFillBackground(true);
        QPalette palette = backdrop.palette();
        palette.setColor(QPalette::Window, Qt::blue);
        backdrop.setPalette(palette);
        backdrop.resize(100, 100);
        kit::RemoteImageView view(&backdrop);
        view.resize(100, 100);
        view.setContentMode(mode);
        view.setPlaceholderColor(Qt::red);
        view.setImage(picture);
        // grab renders the backdrop and its child view without showing a window.
        QCOMPARE(backdrop.grab().toImage().pixelColor(at), shown);
    }
};

QTEST_MAIN(tst_RemoteImageView)
#include "tst_remoteimageview.moc"
