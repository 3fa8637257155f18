/*
 * Checks that kit::CachedLabel, given the colour of the backdrop it sits on, paints pixel for
 * pixel like a plain-text QLabel, before and after its text changes. Both labels get the same
 * wrapping, alignment and text, sit side by side on one filled parent, and are compared as crops
 * of one grab.
 */
#include "platform/ui/CachedLabel.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A cached label over its backdrop looks exactly as a plain label there, whatever its text becomes.
class tst_CachedLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void looksAsAPlainLabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("changedTo");
        QTest::addColumn<int>("alignment");
        QTest::newRow("wrapped, left") << u"【新会员首存100%】首存即送100%彩金，最高1888元"_s << u"捕鱼达人"_s
                                       << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("wrapped, centred")
            << u"Fortune Gods of the Eastern Seas"_s << u"金龙献宝 Jackpot Deluxe Edition"_s
            << int(Qt::AlignHCenter | Qt::AlignTop);
    }

    void looksAsAPlainLabel() {
        QFETCH(QString, text);
        QFETCH(QString, changedTo);
        QFETCH(int, alignment);
        const QColor backdrop(0xF2, 0xF2, 0xF2);
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, backdrop);
        parent.setPalette(palette);
        parent.resize(240, 60);
        auto *cached = new kit::CachedLabel(&parent);
        // The same colour the parent fills its Window role with, so the label is told what lies
        // under it.
        cached->setBackdrop(backdrop);
        auto *plain = new QLabel(&parent);
        // Plain text keeps the QLabel from reading the strings as rich text.
        plain->setTextFormat(Qt::PlainText);
        for (QLabel *label : {static_cast<QLabel *>(cached), plain}) {
            label->setWordWrap(true);
            label->setAlignment(Qt::Alignment(alignment));
            label->setText(text);
        }
        // Both are 110 by 50, at x 5 to 115 and 125 to 235 of the 240-wide parent, so the two
        // crops match in size.
        cached->setGeometry(5, 5, 110, 50);
        plain->setGeometry(125, 5, 110, 50);
        parent.show();
        // A grab taken before exposure could show an unpainted window.
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const auto sameLook = [&] {
            const QImage shown = parent.grab().toImage();
            return shown.copy(cached->geometry()) == shown.copy(plain->geometry());
        };
        QVERIFY(sameLook());
        // Painted again unchanged, it shows its copy; a new text is drawn anew.
        QVERIFY(sameLook());
        cached->setText(changedTo);
        plain->setText(changedTo);
        QVERIFY(sameLook());
    }
};

QTEST_MAIN(tst_CachedLabel)
#include "tst_cachedlabel.moc"
