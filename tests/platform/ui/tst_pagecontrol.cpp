#include "platform/ui/PageControl.h"

#include <QTest>

// The dots are drawn once and copied on every paint: whatever changes them must show at once.
class tst_PageControl : public QObject {
    Q_OBJECT

    // The colour at the middle of dot `index`, as the control paints itself.
    static QColor dotColor(kit::PageControl &control, int index) {
        const QImage shown = control.grab().toImage();
        const int left = (control.width() - control.sizeHint().width()) / 2;
        return shown.pixelColor(left + index * 16 + 3, control.height() / 2);
    }

private Q_SLOTS:
    void dotsFollowThePageAndColours() {
        kit::PageControl control;
        control.setNumberOfPages(3);
        control.setPageIndicatorTintColor(Qt::red);
        control.setCurrentPageIndicatorTintColor(Qt::blue);
        control.resize(control.sizeHint() + QSize(20, 0));
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QCOMPARE(dotColor(control, 0), QColor(Qt::blue));
        QCOMPARE(dotColor(control, 2), QColor(Qt::red));

        control.setCurrentPage(2);
        QCOMPARE(dotColor(control, 0), QColor(Qt::red));
        QCOMPARE(dotColor(control, 2), QColor(Qt::blue));

        control.setPageIndicatorTintColor(Qt::green);
        control.setCurrentPageIndicatorTintColor(Qt::yellow);
        QCOMPARE(dotColor(control, 1), QColor(Qt::green));
        QCOMPARE(dotColor(control, 2), QColor(Qt::yellow));

        control.setNumberOfPages(4);
        control.resize(control.sizeHint());
        QCOMPARE(dotColor(control, 3), QColor(Qt::green));
    }
};

QTEST_MAIN(tst_PageControl)
#include "tst_pagecontrol.moc"
