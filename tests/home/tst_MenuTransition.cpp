// The side menu's way in and out with animations on: it slides from one width left of the screen while it
// fades in, and leaves the same way.
#include "support/TestEnvironment.h"

#include "home/view/MenuTransitionAnimator.h"
#include "platform/ui/Animations.h"

#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QWidget>

class tst_MenuTransition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void slidesInFromTheLeftAndFadesIn();
    void slidesOutToTheLeftAndFadesOut();
    void withoutAnimationArrivesAtOnce();

private:
    // A menu view at its final frame, filling a shown phone-sized window.
    static QWidget *shownMenu(QWidget &window) {
        window.resize(375, 812);
        auto *menu = new QWidget(&window);
        menu->setGeometry(0, 0, 375, 812);
        window.show();
        return menu;
    }
    qreal opacity(QWidget *view) const {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }
};

void tst_MenuTransition::initTestCase() {
    TestEnvironment::init();
    kit::Animations::setEnabled(true);
}

void tst_MenuTransition::cleanupTestCase() {
    kit::Animations::setEnabled(false);
}

void tst_MenuTransition::slidesInFromTheLeftAndFadesIn() {
    QWidget window;
    QWidget *menu = shownMenu(window);
    bool done = false;
    MenuTransitionAnimator(true).animateTransition(menu, true, [&done] { done = true; });
    QVERIFY(!done);
    QVERIFY(menu->x() < 0);
    QVERIFY(opacity(menu) < 1.0);
    QTRY_VERIFY(done);
    QCOMPARE(menu->pos(), QPoint(0, 0));
    // The finished fade leaves no effect behind.
    QVERIFY(!menu->graphicsEffect());
}

void tst_MenuTransition::slidesOutToTheLeftAndFadesOut() {
    QWidget window;
    QWidget *menu = shownMenu(window);
    bool done = false;
    MenuTransitionAnimator(false).animateTransition(menu, true, [&done] { done = true; });
    QVERIFY(!done);
    QVERIFY(opacity(menu) > 0.0);
    QTRY_VERIFY(done);
    QCOMPARE(menu->pos(), QPoint(-375, 0));
    QCOMPARE(MenuTransitionAnimator::durationMs, 250);
}

void tst_MenuTransition::withoutAnimationArrivesAtOnce() {
    QWidget window;
    auto *menu = new QWidget(&window);
    menu->setGeometry(0, 0, 375, 812);
    bool done = false;
    MenuTransitionAnimator(true).animateTransition(menu, false, [&done] { done = true; });
    QVERIFY(done);
    QCOMPARE(menu->pos(), QPoint(0, 0));
}

QTEST_MAIN(tst_MenuTransition)
#include "tst_MenuTransition.moc"
