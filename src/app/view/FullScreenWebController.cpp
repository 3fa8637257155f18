/*
 * Shows a web page under a theme-coloured strip, with a round back button over the page. Both
 * widgets are made on first use and anchored in viewDidLoad; rotation shows or hides the strip and
 * puts the button back at its start. The event filter turns a drag on the button into a move, and
 * placeBackButton rewrites the left and top anchors set in viewDidLoad. back() walks the page
 * history before leaving the screen.
 */
#include "FullScreenWebController.h"

#include "app/view/AppColors.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"
#include "platform/web/WebView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

using namespace kit::anchors;

namespace {
const double backBtnLeft = 15;
} // namespace

FullScreenWebController::FullScreenWebController(QObject *parent) : BaseWebController(parent) {}

FullScreenWebController::~FullScreenWebController() = default;

QWidget *FullScreenWebController::statusBar() {
    if (!m_statusBar) {
        m_statusBar = new QWidget(view());
        m_statusBar->setObjectName(QStringLiteral("statusBar"));
        kit::ViewStyle::setBackgroundColor(m_statusBar, Theme::themeColor());
    }
    return m_statusBar;
}

QPushButton *FullScreenWebController::backBtn() {
    if (!m_backBtn) {
        m_backBtn = new QPushButton(view());
        m_backBtn->setObjectName(QStringLiteral("backBtn"));
        m_backBtn->setAccessibleName(QStringLiteral("返回"));
        m_backBtn->setIcon(kit::Images::icon(QStringLiteral("navigationBarBack")));
        m_backBtn->setIconSize(QSize(22, 22));
        m_backBtn->setFocusPolicy(Qt::TabFocus);
        m_backBtn->setCursor(Qt::PointingHandCursor);
        // A corner radius of half the 40-point side makes the button a circle.
        ThemeControls::styleFilledButton(m_backBtn, Theme::dimming(0.25), Theme::white(), backBtnWH * 0.5);
        // The controller watches the button's mouse events to tell a drag from a tap.
        m_backBtn->installEventFilter(this);
        connect(m_backBtn, &QPushButton::clicked, this, &FullScreenWebController::back);
    }
    return m_backBtn;
}

void FullScreenWebController::viewDidLoad() {
    BaseWebController::viewDidLoad();
    setAssociatedBool(kIsHiddenNavigationBar, true);
    // The page starts below the strip in portrait; landscape moves it back to the top.
    setWebViewTop(statusBarHeight());
    statusBar()->show();
    backBtn()->show();
    QWidget *root = view();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(statusBar())
        .top(topOf(root))
        .left(leftOf(root))
        .right(rightOf(root))
        .height(statusBarHeight());
    layout->place(backBtn())
        .size({backBtnWH, backBtnWH})
        .left(leftOf(root) + backBtnLeft)
        .top(topOf(root) + navigationBarHeight());
}

void FullScreenWebController::back() {
    if (hasWebView() && webView()->canGoBack()) {
        webView()->goBack();
        return;
    }
    ScreenActions::pop(this);
}

void FullScreenWebController::panGestureWithPan(const QPointF &location) {
    const double size = backBtnWH;
    // The qMax keeps the bounds at zero when the view is smaller than the button.
    const double maxLeft = qMax(0.0, view()->width() - size);
    const double maxTop = qMax(0.0, view()->height() - size);
    // The finger is at the bottom-centre of the button. In a 375×667 view, (200, 300) puts the
    // top-left at (180, 260); (10, 30) is clamped to (0, 0).
    placeBackButton(
        QPointF(qBound(0.0, location.x() - size * 0.5, maxLeft), qBound(0.0, location.y() - size, maxTop)));
}

void FullScreenWebController::didEnterLandscape() {
    statusBar()->hide();
    // A rotation drops any dragged position and puts the button back at 15 points in and one
    // navigation bar down.
    resetBackButton();
    setWebViewTop(0);
}

void FullScreenWebController::didEnterPortrait() {
    statusBar()->show();
    resetBackButton();
    setWebViewTop(statusBarHeight());
}

void FullScreenWebController::resetBackButton() {
    placeBackButton(QPointF(backBtnLeft, navigationBarHeight()));
}

void FullScreenWebController::placeBackButton(const QPointF &topLeft) {
    kit::AnchorLayout *layout = kit::AnchorLayout::of(view());
    layout->setConstant(backBtn(), kit::Edge::Left, topLeft.x());
    layout->setConstant(backBtn(), kit::Edge::Top, topLeft.y());
}

// A drag on the button moves it; a tap without a drag stays a tap (the click goes to back()).
bool FullScreenWebController::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_backBtn)
        return BaseWebController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Each press starts a fresh gesture: its start point is recorded and any earlier drag
        // state is cleared.
        m_pressPosition = static_cast<QMouseEvent *>(event)->globalPosition();
        m_panning = false;
        break;
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (!(move->buttons() & Qt::LeftButton))
            break;
        // Until the pointer has moved the drag distance from the press (Manhattan length: a move
        // of (3, 4) counts as 7), the move reaches the button as usual.
        if (!m_panning &&
            (move->globalPosition() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
            break;
        m_panning = true;
        panGestureWithPan(view()->mapFromGlobal(move->globalPosition()));
        // Once dragging, moves are consumed so the button does not act on them.
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_panning) {
            m_panning = false;
            // Consuming the release of a drag, with the button raised, means no click is sent, so
            // a drag never calls back().
            m_backBtn->setDown(false);
            return true;
        }
        break;
    default:
        break;
    }
    return BaseWebController::eventFilter(watched, event);
}
