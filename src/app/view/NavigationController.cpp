/*
 * Styles each tab's navigation stack and equips pushed screens. After the base view loads, it
 * colours the bar. Every push onto a non-empty stack does three things before the base push runs:
 * it gives the new screen a BackButton wired to back(), hides the tab bar below that screen, and
 * posts the token-check notification. back() lets a top screen that implements BackButtonHandling
 * decide, and otherwise pops with animation.
 */
#include "NavigationController.h"

#include "app/model/AppNotifications.h"
#include "app/model/Theme.h"
#include "app/view/AppColors.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

#include <QAbstractButton>
#include <QPainter>

namespace {
// 70 by 30 points with the image at the left, 5 points further left than the button's edge.
class BackButton : public QAbstractButton {
public:
    BackButton() {
        setFixedSize(70, 30);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("navigationBarBack"));
        setAccessibleName(QStringLiteral("返回"));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        constexpr int imageSide = 22;
        const QPixmap image =
            kit::Images::pixmap(QStringLiteral("navigationBarBack"), QSize(imageSide, imageSide));
        QPainter painter(this);
        // The x of -5 shifts the 22-point image left past the button's edge, and the y centres it:
        // (30 - 22) / 2 = 4.
        painter.drawPixmap(QPoint(-5, (height() - imageSide) / 2), image);
    }
};
} // namespace

NavigationController::NavigationController(kit::ViewController *root, QObject *parent)
    : kit::NavigationController(root, parent) {}

void NavigationController::viewDidLoad() {
    kit::NavigationController::viewDidLoad();
    kit::NavigationBar *bar = navigationBar();
    bar->setTitleTextColor(Theme::white());
    bar->setShadowHidden(true);
    bar->setBarTintColor(themeColor());
}

void NavigationController::pushViewController(kit::ViewController *controller, bool animated) {
    // An empty stack means this controller is the root, so it gets no back button and keeps the
    // tab bar.
    if (!viewControllers().isEmpty()) {
        auto *button = new BackButton;
        connect(button, &QAbstractButton::clicked, this, &NavigationController::back);
        controller->navigationItem()->setLeftBarButtonItem(new kit::BarButtonItem(button));
        controller->setHidesBottomBarWhenPushed(true);
        // Synchronous: an expired login is gone before the new screen asks for it.
        kit::NotificationCenter::defaultCenter().post(kTokenCheckNotification);
    }
    // The base push runs last, so the bar item and the bottom-bar flag are already set when the
    // base class receives the screen.
    kit::NavigationController::pushViewController(controller, animated);
}

void NavigationController::back() {
    if (auto *screen = dynamic_cast<BackButtonHandling *>(topViewController())) {
        screen->buttonClicked();
        return;
    }
    popViewControllerAnimated(true);
}
