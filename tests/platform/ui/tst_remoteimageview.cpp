#include "platform/ui/RemoteImageView.h"

#include <QTest>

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

        view.repaint();
        const QPixmap first = view.scaledImage();
        QCOMPARE(first.deviceIndependentSize().toSize(), QSize(100, 75));
        view.repaint();
        view.repaint();
        QCOMPARE(view.scaledImage().cacheKey(), first.cacheKey());

        view.resize(50, 40);
        view.repaint();
        QCOMPARE(view.scaledImage().deviceIndependentSize().toSize(), QSize(50, 40));
        const qint64 resized = view.scaledImage().cacheKey();
        QVERIFY(resized != first.cacheKey());

        QImage other(400, 300, QImage::Format_ARGB32);
        other.fill(Qt::blue);
        view.setImage(other);
        QVERIFY(view.scaledImage().isNull());
        view.repaint();
        QVERIFY(view.scaledImage().cacheKey() != resized);
        QCOMPARE(view.scaledImage().toImage().pixelColor(10, 10), QColor(Qt::blue));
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
        QCOMPARE(view.scaledImage().deviceIndependentSize().toSize(), QSize(100, 50));
        view.setContentMode(kit::RemoteImageView::ContentMode::ScaleAspectFill);
        view.repaint();
        QCOMPARE(view.scaledImage().deviceIndependentSize().toSize(), QSize(200, 100));
    }
};

QTEST_MAIN(tst_RemoteImageView)
#include "tst_remoteimageview.moc"
