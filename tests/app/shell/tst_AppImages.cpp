#include "platform/ui/Images.h"
#include "shell/AppImages.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// Every image name the screens use comes from the installed icon theme, drawn in the table's colour.
class TestAppImages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        TestEnvironment::init();
        registerAppImages();
    }

    void everyImageDraws_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        for (const AppImage &image : appImageTable())
            QTest::newRow(qPrintable(image.name)) << image.name << image.color;
    }
    void everyImageDraws() {
        QFETCH(QString, name);
        QFETCH(QColor, color);
        QVERIFY(kit::Images::contains(name));
        const QImage image = kit::Images::pixmap(name, QSize(32, 32)).toImage();
        QVERIFY2(!image.isNull(), "icon missing from the theme");
        bool inColour = false; // thin strokes are antialiased: a mostly opaque pixel in the colour will do
        for (int y = 0; y < image.height() && !inColour; ++y)
            for (int x = 0; x < image.width() && !inColour; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                inColour = pixel.alpha() >= 128 && qAbs(pixel.red() - color.red()) <= 3 &&
                           qAbs(pixel.green() - color.green()) <= 3 && qAbs(pixel.blue() - color.blue()) <= 3;
            }
        QVERIFY2(inColour, "no pixel in the image's colour");
    }

    void namesTheScreensAskFor() {
        const QStringList names = {QStringLiteral("tabBarHome"),
                                   QStringLiteral("tabBarHomeSelected"),
                                   QStringLiteral("tabBarDiscounts"),
                                   QStringLiteral("tabBarDepositSelected"),
                                   QStringLiteral("tabBarServiceSelected"),
                                   QStringLiteral("tabBarMineSelected"),
                                   QStringLiteral("navigationBarBack"),
                                   QStringLiteral("ProgressSuccess"),
                                   QStringLiteral("ProgressFailure"),
                                   QStringLiteral("DownArrowGray"),
                                   QStringLiteral("RightArrowGray"),
                                   QStringLiteral("RightArrowWhite"),
                                   QStringLiteral("MineLoginRememberPwdSelected"),
                                   QStringLiteral("MineBankAccountBack4")};
        for (const QString &name : names)
            QVERIFY2(kit::Images::contains(name), qPrintable(name));
        QVERIFY(!kit::Images::contains(QStringLiteral("MineBankAccountBack5")));
    }
};

QTEST_MAIN(TestAppImages)
#include "tst_AppImages.moc"
