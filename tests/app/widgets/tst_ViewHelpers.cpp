/*
 * Checks the app's view helpers against fixed expectations: bar heights and notch detection
 * derived from the screen size, the two theme colours, hex colour parsing, images filled with one
 * colour, and name-to-class lookup through the shared registry. The bar rows push a size into
 * kit::Screen::setBounds and then read the helpers, so each helper must read the bounds at call
 * time. initTestCase prepares the environment before the first slot, and cleanupTestCase puts the
 * bounds back at 375x812.
 */
#include "app/view/AppColors.h"
#include "app/view/ClassLookup.h"
#include "app/view/ScreenMetrics.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class TestViewHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::init(); }

    // Without this, the bounds would stay at 390x844, the size left by the last barMetrics row.
    void cleanupTestCase() { kit::Screen::setBounds(QSizeF(375, 812)); }

    // Notch rows expect 88/44/83 and the others 64/20/49. 390x844 is taller than 375x812 yet
    // expects no notch, so these rows show the answer is not a plain height threshold.
    void barMetrics_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<bool>("notch");
        QTest::addColumn<double>("navigationBar");
        QTest::addColumn<double>("statusBar");
        QTest::addColumn<double>("tabBar");
        QTest::newRow("375x812") << QSizeF(375, 812) << true << 88.0 << 44.0 << 83.0;
        QTest::newRow("414x896") << QSizeF(414, 896) << true << 88.0 << 44.0 << 83.0;
        QTest::newRow("375x667") << QSizeF(375, 667) << false << 64.0 << 20.0 << 49.0;
        QTest::newRow("390x844") << QSizeF(390, 844) << false << 64.0 << 20.0 << 49.0;
    }
    void barMetrics() {
        QFETCH(QSizeF, screen);
        kit::Screen::setBounds(screen);
        // The width and height helpers must return exactly the bounds just set.
        QCOMPARE(screenWidth(), screen.width());
        QCOMPARE(screenHeight(), screen.height());
        QTEST(isNotchScreen(), "notch");
        QTEST(navigationBarHeight(), "navigationBar");
        QTEST(statusBarHeight(), "statusBar");
        QTEST(tabBarHeight(), "tabBar");
    }

    void colours() {
        QCOMPARE(themeColor(), QColor(9, 46, 130));
        QCOMPARE(appBackgroundColor(), QColor(0xEF, 0xEF, 0xF4));
    }

    // Lower case is accepted. A missing '#' or a length other than seven gives black. A bad pair
    // such as "ZZ" zeroes only its own channel, giving (0, 46, 130). An alpha of 2.0 is clamped to
    // opaque. The empty row passes 0.3 yet expects opaque black, so the failure path ignores
    // alpha.
    void hexColour_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("upper") << "#092E82" << 1.0 << QColor(9, 46, 130);
        QTest::newRow("lower") << "#092e82" << 1.0 << QColor(9, 46, 130);
        QTest::newRow("alpha") << "#FF0000" << 0.5 << QColor::fromRgbF(1, 0, 0, 0.5);
        QTest::newRow("no hash") << "092E82" << 1.0 << QColor(0, 0, 0);
        QTest::newRow("eight chars") << "#092E821" << 1.0 << QColor(0, 0, 0);
        QTest::newRow("bad group") << "#ZZ2E82" << 1.0 << QColor(0, 46, 130);
        QTest::newRow("empty") << "" << 0.3 << QColor(0, 0, 0);
        QTest::newRow("alpha clamped") << "#FFFFFF" << 2.0 << QColor(255, 255, 255);
    }
    void hexColour() {
        QFETCH(QString, hex);
        QFETCH(double, alpha);
        QFETCH(QColor, expected);
        // Comparing rgba() includes the alpha channel, which a comparison of RGB values alone
        // would miss.
        QCOMPARE(colorFromHexString(hex, alpha).rgba(), expected.rgba());
    }

    void colourImage() {
        // The QSizeF of 3x2 must become a 3x2 pixel image. Pixel (2, 1) is the bottom-right
        // corner, so the fill reaches the last row and column.
        const QImage image = imageWithColor(QColor(9, 46, 130), QSizeF(3, 2));
        QCOMPARE(image.size(), QSize(3, 2));
        QCOMPARE(image.pixelColor(2, 1), QColor(9, 46, 130));
        // A zero or negative width must give a null image rather than an empty or clipped one.
        QVERIFY(imageWithColor(Qt::red, QSizeF(0, 5)).isNull());
        QVERIFY(imageWithColor(Qt::red, QSizeF(-1, 5)).isNull());
    }

    void classLookupByName() {
        // Registers one ViewController type and one plain QObject factory, so lookup can be
        // checked for a name that exists but is not a screen.
        kit::ClassRegistry::shared().registerClass<kit::ViewController>(QStringLiteral("ShellTestScreen"));
        kit::ClassRegistry::shared().registerClass(QStringLiteral("ShellTestObject"),
                                                   [] { return new QObject; });

        std::unique_ptr<kit::ViewController> screen(
            viewControllerFromClassName(QStringLiteral("ShellTestScreen")));
        QVERIFY(screen);
        QVERIFY(!viewControllerFromClassName(QStringLiteral("ShellTestObject"))); // not a screen
        QVERIFY(!viewControllerFromClassName(QStringLiteral("NoSuchController")));
        // A prefix before the registered name is not stripped; only the exact name resolves.
        QVERIFY(!viewControllerFromClassName(QStringLiteral("Tavrix.ShellTestScreen")));

        // classFromName returns a factory that is empty for unknown names, and the caller owns
        // what the factory creates.
        const auto factory = classFromName(QStringLiteral("ShellTestObject"));
        QVERIFY(factory);
        std::unique_ptr<QObject> object(factory());
        QVERIFY(object);
        QVERIFY(!classFromName(QStringLiteral("NoSuchCell")));
    }
};

QTEST_MAIN(TestViewHelpers)
#include "tst_ViewHelpers.moc"
