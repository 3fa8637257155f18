/*
 * Checks where the login screen places each control, for several screen sizes and one landscape
 * case. Every expected rectangle is built from the view's own width and height, starting at the
 * vertically centred password field. Each further control is then placed by an offset from a
 * control already placed, so one wrong offset fails that control and every control placed after
 * it. A single ScreenHost is started once, reset before each row, and the screen bounds go back to
 * 375×812 after each row.
 */
#include "LoginScreenHost.h"

#include "app/view/CustomAttributeView.h"
#include "platform/ui/Screen.h"

#include <QLabel>
#include <QTest>
#include <cmath>

namespace {
// std::floor rounds down, so half-pixel positions land on the lower pixel, as in 157.5 → 157; a
// plain int() cast would round a negative half toward zero instead.
int floorOf(double points) {
    return int(std::floor(points));
}

// A rectangle at the given origin with the widget's sizeHint, for controls kept at their natural
// size rather than stretched to the margins.
QRect natural(const QWidget *view, int x, int y) {
    return {QPoint(x, y), view->sizeHint()};
}
} // namespace

// Where the login screen puts its parts, worked out from its placement table for each screen shape: the
// password field in the middle, the rest hanging off it.
class tst_LoginLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void partsFollowThePlacementTable_data();
    void partsFollowThePlacementTable();

private:
    // Shared by every row: started once in initTestCase and reset in init, so rows don't see each
    // other's screens.
    ScreenHost m_host;
};

void tst_LoginLayout::initTestCase() {
    QVERIFY(m_host.start());
}

void tst_LoginLayout::init() {
    QVERIFY(m_host.reset());
}

void tst_LoginLayout::cleanup() {
    // Rows change the global screen bounds, so they are put back to the default phone size for
    // whatever runs next.
    kit::Screen::setBounds(QSizeF(375, 812));
}

void tst_LoginLayout::partsFollowThePlacementTable_data() {
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<bool>("landscape");
    // Each row gives the screen bounds and whether the window turns landscape; the notched size
    // appears twice to cover both orientations.
    QTest::newRow("notch portrait") << QSizeF(375, 812) << false;
    QTest::newRow("notch landscape") << QSizeF(375, 812) << true;
    QTest::newRow("classic portrait") << QSizeF(375, 667) << false;
    QTest::newRow("wide notch portrait") << QSizeF(414, 896) << false;
}

void tst_LoginLayout::partsFollowThePlacementTable() {
    QFETCH(QSizeF, screen);
    QFETCH(bool, landscape);
    kit::Screen::setBounds(screen);
    LoginScreenHost host(m_host);
    host.window.setLandscape(landscape);
    LoginController *login = host.login;
    QWidget *view = login->view();
    // Sizes are read only after the view fills the window and the sign-up line has loaded, because
    // geometry read before then would not show the final layout.
    QTRY_COMPARE(view->size(), host.window.size());
    QTRY_VERIFY(login->registerView()->isLoaded());
    const int w = view->width();
    const int h = view->height();

    // Password field: 50 from each side, 50 high, centred vertically. For h = 812 its y is
    // floor(406 − 25) = 381 and, at w = 375, its width is 275.
    const QRect pwd(50, floorOf(h / 2.0 - 25), w - 100, 50);
    QCOMPARE(login->pwdTextField()->geometry(), pwd);
    // The user field sits 10 above the password field: 381 − 10 − 50 = 321.
    const QRect user(50, pwd.y() - 10 - 50, w - 100, 50);
    QCOMPARE(login->userTextField()->geometry(), user);
    // Remember sits at x = 65, 10 below the password field: 381 + 50 + 10 = 441.
    const QRect remember = natural(login->rememberBtn(), 65, pwd.y() + 50 + 10);
    QCOMPARE(login->rememberBtn()->geometry(), remember);
    const QSize forgetSize = login->forgetBtn()->sizeHint();
    // Forgot keeps its natural size, shares remember's top, and ends 15 inside the right margin:
    // at w = 375 its right edge is 375 − 50 − 15 = 310.
    const QRect forget(QPoint(w - 50 - 15 - forgetSize.width(), remember.y()), forgetSize);
    QCOMPARE(login->forgetBtn()->geometry(), forget);
    // The login button is 70 below the bottom of the forgot button and as wide as the fields.
    const QRect button(50, forget.y() + forget.height() + 70, w - 100, 50);
    QCOMPARE(login->loginBtn()->geometry(), button);
    const QRect registerFrame = login->registerView()->geometry();
    QCOMPARE(registerFrame.topLeft(), QPoint(50, button.y() + 50 + 15));
    QCOMPARE(registerFrame.width(), w - 100);
    // The sign-up line's height follows its own size hint once its text has loaded, so the check
    // retries until they agree.
    QTRY_COMPARE(login->registerView()->height(), login->registerView()->sizeHint().height());

    // Brand image: a 45 square whose right edge is floor(w/2 − 30), 40 above the user field. At
    // 375×812 that gives x = 157 − 45 = 112 and y = 321 − 40 − 45 = 236.
    const QRect brand(floorOf(w / 2.0 - 30) - 45, user.y() - 40 - 45, 45, 45);
    QCOMPARE(login->brandimgView()->geometry(), brand);
    const QSize titleSize = login->brandTitleLbl()->sizeHint();
    // The title starts 20 to the right of the image and is centred on the image's middle (brand.y
    // + 22.5).
    QCOMPARE(
        login->brandTitleLbl()->geometry(),
        QRect(QPoint(brand.x() + 45 + 20, floorOf(brand.y() + 22.5 - titleSize.height() / 2.0)), titleSize));
    const QSize cooperationSize = login->cooperationLbl()->sizeHint();
    // The cooperation label is centred across the width and ends 15 above the brand image.
    const QRect cooperation = natural(login->cooperationLbl(), floorOf((w - cooperationSize.width()) / 2.0),
                                      brand.y() - 15 - cooperationSize.height());
    QCOMPARE(login->cooperationLbl()->geometry(), cooperation);
    // The two 1-pixel lines sit on the label's vertical middle; subtracting 0.5 centres the pixel
    // row itself.
    const int lineY = floorOf(cooperation.y() + cooperationSize.height() / 2.0 - 0.5);
    // The left line runs from the 50 margin to 10 short of the label, and the right line runs from
    // 10 past the label to w − 50.
    QCOMPARE(login->cooperationLeftLine()->geometry(), QRect(50, lineY, cooperation.x() - 10 - 50, 1));
    const int rightStart = cooperation.x() + cooperation.width() + 10;
    QCOMPARE(login->cooperationRightLine()->geometry(), QRect(rightStart, lineY, w - 50 - rightStart, 1));
    const QSize logoSize = login->logoimgView()->sizeHint();
    // The logo is centred across the width and ends 40 above the cooperation label.
    QCOMPARE(login->logoimgView()->geometry(),
             natural(login->logoimgView(), floorOf((w - logoSize.width()) / 2.0),
                     cooperation.y() - 40 - logoSize.height()));
}

QTEST_MAIN(tst_LoginLayout)
#include "tst_LoginLayout.moc"
