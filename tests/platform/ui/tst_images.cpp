#include "platform/ui/Images.h"

#include <QPainter>
#include <QtTest>

Q_DECLARE_METATYPE(kit::Images::Mark)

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

    // A status mark reads at a glance at every size a row shows it: the tick or cross stands out in its ink
    // from the disc, whose colour is the registered one, and nothing is drawn outside the disc.
    void markShowsItsTickOrCross_data() {
        QTest::addColumn<Images::Mark>("mark");
        QTest::addColumn<int>("side");
        QTest::addColumn<QPointF>("onStroke"); // a point of the tick or cross, in parts of the side
        QTest::addColumn<QPointF>("onDisc");   // a point of the disc beside it
        for (int side : {16, 22, 44}) {
            QTest::addRow("tick, %d", side)
                << Images::Mark::Tick << side << QPointF(0.43, 0.66) << QPointF(0.5, 0.2);
            QTest::addRow("cross, %d", side)
                << Images::Mark::Cross << side << QPointF(0.5, 0.5) << QPointF(0.5, 0.2);
        }
    }
    void markShowsItsTickOrCross() {
        QFETCH(Images::Mark, mark);
        QFETCH(int, side);
        QFETCH(QPointF, onStroke);
        QFETCH(QPointF, onDisc);
        const QColor disc(0x2E, 0xB8, 0x5C);
        Images::registerMark(u"statusMark"_s, mark, disc, Qt::white);
        const QImage image = Images::pixmap(u"statusMark"_s, QSize(side, side)).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        // The pixel nearest to the ink around a point: a stroke a pixel or two wide is antialiased.
        const auto nearestToInk = [&](const QPointF &point) {
            const QPoint centre = (point * side).toPoint();
            QColor nearest = image.pixelColor(centre);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor pixel = image.pixelColor(centre + QPoint(dx, dy));
                    if (pixel.lightness() > nearest.lightness())
                        nearest = pixel;
                }
            return nearest;
        };
        const QColor stroke = nearestToInk(onStroke);
        QVERIFY2(stroke.red() >= 0xF0 && stroke.green() >= 0xF0 && stroke.blue() >= 0xF0,
                 qPrintable(stroke.name()));
        QCOMPARE(image.pixelColor((onDisc * side).toPoint()), disc);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(side - 1, side - 1).alpha(), 0);
        QVERIFY(!Images::icon(u"statusMark"_s).isNull());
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
