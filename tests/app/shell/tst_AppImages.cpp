/*
 * Checks the registered app images against their table. Each entry must be registered, must draw
 * at 32x32 and must contain a pixel in its colour, and a mark must also contain white. Separate
 * tests pin the exact set of marks and a list of names the screens ask for, plus one name that
 * must not exist.
 */
#include "app/model/Theme.h"
#include "platform/ui/Images.h"
#include "shell/AppImages.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// Every image name the screens use comes from the installed icon theme, drawn in the table's colour; a
// status mark shows its tick or cross in white over that colour.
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
        QTest::addColumn<bool>("isMark");
        // One row per table entry, named after the image, so a failing row shows which image
        // failed.
        for (const AppImage &image : appImageTable())
            QTest::newRow(qPrintable(image.name)) << image.name << image.color << image.mark.has_value();
    }
    void everyImageDraws() {
        QFETCH(QString, name);
        QFETCH(QColor, color);
        QFETCH(bool, isMark);
        QVERIFY(kit::Images::contains(name));
        // The icon is drawn at 32x32, so the scan below looks at 1024 pixels at most.
        const QImage image = kit::Images::pixmap(name, QSize(32, 32)).toImage();
        QVERIFY2(!image.isNull(), "icon missing from the theme");
        // Thin strokes are antialiased: a mostly opaque pixel in the colour will do.
        const auto anyPixelIn = [&image](const QColor &wanted) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // A pixel matches when its alpha is at least 128 of 255 and its red, green and
                    // blue each lie within 3 of the wanted colour. For example, (0, 122, 255) at
                    // alpha 200 matches a wanted (2, 120, 255).
                    if (pixel.alpha() >= 128 && qAbs(pixel.red() - wanted.red()) <= 3 &&
                        qAbs(pixel.green() - wanted.green()) <= 3 && qAbs(pixel.blue() - wanted.blue()) <= 3)
                        return true;
                }
            return false;
        };
        QVERIFY2(anyPixelIn(color), "no pixel in the image's colour");
        // Marks must also contain white, which is the tick or cross drawn over the coloured disc.
        if (isMark)
            QVERIFY2(anyPixelIn(Theme::white()), "no tick or cross over the mark's disc");
    }

    // The status marks of the registration's name check, the safety page and the password results.
    void statusesAreMarks() {
        QStringList marks;
        for (const AppImage &image : appImageTable())
            if (image.mark)
                marks << image.name;
        // Sorting the names makes the comparison independent of the table's order.
        marks.sort();
        QCOMPARE(marks,
                 (QStringList{QStringLiteral("MineRegisterFailure"), QStringLiteral("MineRegisterSuccess"),
                              QStringLiteral("MineSafeSetVerifiedNormal"),
                              QStringLiteral("MineSafeSetVerifiedSelect")}));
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
        // A name next to registered ones, but absent from the table, must be reported as missing.
        QVERIFY(!kit::Images::contains(QStringLiteral("MineBankAccountBack5")));
    }
};

QTEST_MAIN(TestAppImages)
#include "tst_AppImages.moc"
