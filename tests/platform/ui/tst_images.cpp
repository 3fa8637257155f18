#include "platform/ui/Images.h"

#include <QPainter>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

class ImagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void themeIconIsDrawnInTheRegisteredColour() {
        const QColor white(Qt::white);
        Images::registerImage(u"navigationBarBack"_s, u"actions/32/go-previous.svg"_s, white);
        const QImage image = Images::pixmap(u"navigationBarBack"_s, QSize(32, 32)).toImage();
        QVERIFY(!image.isNull());
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() >= 128) {
                    ++painted;
                    QVERIFY(pixel.red() >= 250 && pixel.green() >= 250 && pixel.blue() >= 250);
                }
            }
        QVERIFY(painted > 20);
        QVERIFY(!Images::icon(u"navigationBarBack"_s).isNull());
    }

    void unknownNamesGiveNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("registerMissingIcon");
        QTest::newRow("never registered") << u"tabBarNowhere"_s << false;
        QTest::newRow("icon not in the theme") << u"brokenImage"_s << true;
    }
    void unknownNamesGiveNothing() {
        QFETCH(QString, name);
        QFETCH(bool, registerMissingIcon);
        if (registerMissingIcon)
            Images::registerImage(name, u"actions/32/no-such-icon-anywhere.svg"_s, Qt::red);
        QVERIFY(Images::pixmap(name, QSize(24, 24)).isNull());
        QVERIFY(Images::icon(name).isNull());
    }

    // The icon draws at the size it is painted, at every size a screen asks for, and grays when disabled.
    void iconIsDrawnAtThePaintedSize_data() {
        QTest::addColumn<int>("side");
        for (int side : {16, 25, 40, 100})
            QTest::addRow("%d", side) << side;
    }
    void iconIsDrawnAtThePaintedSize() {
        QFETCH(int, side);
        Images::registerImage(u"tabBarHome"_s, u"actions/64/go-home.svg"_s, QColor(0, 0, 255));
        const QIcon icon = Images::icon(u"tabBarHome"_s);
        QImage painted(side, side, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter painter(&painted);
        icon.paint(&painter, painted.rect());
        painter.end();
        QCOMPARE(painted, Images::pixmap(u"tabBarHome"_s, QSize(side, side)).toImage());
        QCOMPARE(icon.pixmap(QSize(side, side)).size(), QSize(side, side));
        // Reaches at least one edge region: the art fills the size, not a smaller pixmap drawn in a corner.
        int right = 0, bottom = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (qAlpha(painted.pixel(x, y)) >= 128) {
                    right = qMax(right, x);
                    bottom = qMax(bottom, y);
                }
        QVERIFY2(right >= side * 3 / 4 && bottom >= side * 3 / 4,
                 qPrintable(u"%1,%2"_s.arg(right).arg(bottom)));
        const QImage disabled = icon.pixmap(QSize(side, side), QIcon::Disabled).toImage();
        QVERIFY(disabled != icon.pixmap(QSize(side, side)).toImage());
    }

    void colorImageFillsTheSize() {
        const QImage image = Images::colorImage(QColor(9, 46, 130), QSizeF(1, 1)).toImage();
        QCOMPARE(image.size(), QSize(1, 1));
        QCOMPARE(image.pixelColor(0, 0), QColor(9, 46, 130));
        QVERIFY(Images::colorImage(Qt::white, QSizeF(0, 5)).isNull());
    }
};

QTEST_MAIN(ImagesTest)
#include "tst_images.moc"
