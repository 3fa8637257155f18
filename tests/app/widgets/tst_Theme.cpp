#include "app/model/Theme.h"

#include <QTest>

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
        QTest::newRow("light gray, two thirds white") << Theme::lightGray() << QColor(170, 170, 170);
        QTest::newRow("login field") << Theme::loginFieldColor() << QColor(0x3C, 0x4A, 0x6E);
        QTest::newRow("box backdrop, black at 0.6") << Theme::dimming(0.6) << QColor(0, 0, 0, 153);
        QTest::newRow("back button, black at 0.25") << Theme::dimming(0.25) << QColor(0, 0, 0, 64);
        QTest::newRow("rule over artwork, white at 0.5")
            << Theme::whiteAlpha(0.5) << QColor(255, 255, 255, 128);
        QTest::newRow("clear") << Theme::clear() << QColor(0, 0, 0, 0);
    }
    void colours() {
        QFETCH(QColor, colour);
        QFETCH(QColor, expected);
        QCOMPARE(colour, expected);
    }

    void systemFontsAreSizedInPoints() {
        QCOMPARE(Theme::systemFont(13).pixelSize(), 13);
        QVERIFY(!Theme::systemFont(13).bold());
        QCOMPARE(Theme::boldSystemFont(16).pixelSize(), 16);
        QVERIFY(Theme::boldSystemFont(16).bold());
        QCOMPARE(Theme::systemFont(15).family(), QGuiApplication::font().family());
    }
};

QTEST_MAIN(tst_Theme)
#include "tst_Theme.moc"
