#include "platform/ui/Images.h"

#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

class ImagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void themeIconIsDrawnInTheRegisteredColour() {
        const QColor white(Qt::white);
        Images::registerImage(u"navigationBarBack"_s, u"go-previous"_s, white);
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
        QVERIFY2(painted > 20, qPrintable(Images::themeIconPath(u"go-previous"_s)));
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
            Images::registerImage(name, u"no-such-icon-anywhere"_s, Qt::red);
        QVERIFY(Images::pixmap(name, QSize(24, 24)).isNull());
        QVERIFY(Images::icon(name).isNull());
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
