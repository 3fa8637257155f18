// Fonts loaded ahead of use while the app waits: never holding the caller, and yielding to whatever arrives.
#include "platform/ui/FontWarmUp.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class tst_fontwarmup : public QObject {
    Q_OBJECT

private:
    static QList<QFont> fontsOfSizes(const QList<int> &pixelSizes) {
        QList<QFont> fonts;
        for (const int size : pixelSizes) {
            QFont font = QApplication::font();
            font.setPixelSize(size);
            fonts.append(font);
        }
        return fonts;
    }

private Q_SLOTS:
    void loadsEveryFontOnTheEventLoop() {
        kit::FontWarmUp warmUp(fontsOfSizes({9, 14, 19}), QStringLiteral("登录 Aa0"));
        QCOMPARE(warmUp.loaded(), 0); // nothing before the caller goes on
        QTRY_COMPARE(warmUp.loaded(), 3);
    }

    // An answer that arrives while a font loads is handled before the next one, and ending the warm-up
    // there leaves the remaining fonts to their first use.
    void anAnswerComesBeforeTheNextFont() {
        QPointer<kit::FontWarmUp> warmUp =
            new kit::FontWarmUp(fontsOfSizes({10, 15, 20}), QStringLiteral("Aa"));
        qsizetype loadedAtTheAnswer = -1;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                loadedAtTheAnswer = warmUp->loaded();
                delete warmUp;
            },
            Qt::QueuedConnection);
        QTRY_VERIFY(warmUp.isNull());
        QCOMPARE(loadedAtTheAnswer, 1);
        QTest::qWait(0); // a step still queued for the deleted warm-up must not run
    }
};

QTEST_MAIN(tst_fontwarmup)
#include "tst_fontwarmup.moc"
