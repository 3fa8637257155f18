/*
 * Pins the exact colours, font sizes and weights that Theme returns, with each colour and each
 * text style as its own data row. A last case checks that Theme, kit::Palette and the free
 * functions appBackgroundColor and themeColor return the same values for the colours they share.
 */
#include "app/model/Theme.h"
#include "app/view/AppColors.h"
#include "platform/core/Palette.h"

#include <QTest>

// Registers Theme::TextStyle with the meta-type system, which QTest::addColumn and QFETCH need to
// hold it in a data row.
Q_DECLARE_METATYPE(Theme::TextStyle)

// The theme's values are the ones the screens' drawings give; a changed value changes every screen.
class tst_Theme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colours_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("theme colour") << Theme::themeColor() << QColor(9, 46, 130);
        QTest::newRow("app background") << Theme::appBackgroundColor() << QColor(0xEF, 0xEF, 0xF4);
        QTest::newRow("orange") << Theme::orange() << QColor(255, 127, 0);
        // 170 is two thirds of 255.
        QTest::newRow("light gray, two thirds white") << Theme::lightGray() << QColor(170, 170, 170);
        QTest::newRow("login field") << Theme::loginFieldColor() << QColor(0x3C, 0x4A, 0x6E);
        // Alpha is the fraction of 255, rounded: 0.6 gives 153, 0.25 gives 63.75 and so 64, and
        // 0.5 gives 127.5 and so 128.
        QTest::newRow("box backdrop, black at 0.6") << Theme::dimming(0.6) << QColor(0, 0, 0, 153);
        QTest::newRow("back button, black at 0.25") << Theme::dimming(0.25) << QColor(0, 0, 0, 64);
        QTest::newRow("rule over artwork, white at 0.5")
            << Theme::whiteAlpha(0.5) << QColor(255, 255, 255, 128);
        QTest::newRow("clear") << Theme::clear() << QColor(0, 0, 0, 0);
    }
    void colours() {
        QFETCH(QColor, colour);
        QFETCH(QColor, expected);
        // QColor equality also compares alpha, so the translucent rows fail when only the opacity
        // is off.
        QCOMPARE(colour, expected);
    }

    void systemFontsAreSizedInPoints() {
        QCOMPARE(Theme::systemFont(13).pixelSize(), 13);
        QVERIFY(!Theme::systemFont(13).bold());
        QCOMPARE(Theme::boldSystemFont(16).pixelSize(), 16);
        QVERIFY(Theme::boldSystemFont(16).bold());
        // The system font follows the application's default family, so Theme fixes only the size
        // and the weight.
        QCOMPARE(Theme::systemFont(15).family(), QGuiApplication::font().family());
    }

    void textStylesByRole_data() {
        QTest::addColumn<Theme::TextStyle>("style");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        // Emphasis is Callout's 15 pixels made bold; the other sizes step up from 11 to 23.
        QTest::newRow("caption") << Theme::TextStyle::Caption << 11 << false;
        QTest::newRow("body") << Theme::TextStyle::Body << 13 << false;
        QTest::newRow("callout") << Theme::TextStyle::Callout << 15 << false;
        QTest::newRow("emphasis") << Theme::TextStyle::Emphasis << 15 << true;
        QTest::newRow("headline") << Theme::TextStyle::Headline << 17 << false;
        QTest::newRow("title") << Theme::TextStyle::Title << 21 << true;
        QTest::newRow("large title") << Theme::TextStyle::LargeTitle << 23 << true;
    }
    void textStylesByRole() {
        QFETCH(Theme::TextStyle, style);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QCOMPARE(Theme::font(style).pixelSize(), pixels);
        QCOMPARE(Theme::font(style).bold(), bold);
    }

    // The kit's bars and tables and the theme draw the colours they share from one place.
    void kitAndThemeShareTheirColours() {
        QCOMPARE(Theme::appBackgroundColor(), kit::Palette::groupedBackground());
        QCOMPARE(Theme::toolbarTintColor(), kit::Palette::tint());
        QCOMPARE(appBackgroundColor(), Theme::appBackgroundColor());
        QCOMPARE(themeColor(), Theme::themeColor());
    }
};

QTEST_MAIN(tst_Theme)
#include "tst_Theme.moc"
