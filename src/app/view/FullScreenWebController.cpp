#include "FullScreenWebController.h"

#include "app/view/AppColors.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const double backBtnLeft = 15;
} // namespace

FullScreenWebController::FullScreenWebController(QObject *parent) : BaseWebController(parent) {}

FullScreenWebController::~FullScreenWebController() = default;

QWidget *FullScreenWebController::statusBar() {
    if (!m_statusBar) {
        m_statusBar = new QWidget(view());
        m_statusBar->setObjectName(QStringLiteral("statusBar"));
        m_statusBar->setAttribute(Qt::WA_StyledBackground);
        m_statusBar->setStyleSheet(QStringLiteral("background-color: %1;").arg(themeColor().name()));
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
        m_backBtn->setFocusPolicy(Qt::NoFocus);
        m_backBtn->setCursor(Qt::PointingHandCursor);
        m_backBtn->setStyleSheet(
            QStringLiteral("QPushButton { background-color: rgba(0, 0, 0, 64); border: none;"
                           " border-radius: %1px; }")
                .arg(backBtnWH * 0.5));
        m_backBtn->installEventFilter(this);
        connect(m_backBtn, &QPushButton::clicked, this, &FullScreenWebController::back);
    }
    return m_backBtn;
}

void FullScreenWebController::viewDidLoad() {
    BaseWebController::viewDidLoad();
    setAssociatedBool(kIsHiddenNavigationBar, true);
    setWebViewTop(statusBarHeight());
    statusBar()->show();
    backBtn()->resize(int(backBtnWH), int(backBtnWH));
    backBtn()->show();
    resetBackButton();
    viewDidLayoutSubviews();
}

void FullScreenWebController::viewDidLayoutSubviews() {
    BaseWebController::viewDidLayoutSubviews();
    if (!m_statusBar)
        return;
    m_statusBar->setGeometry(0, 0, view()->width(), int(statusBarHeight()));
    m_statusBar->raise();
    m_backBtn->raise();
}

void FullScreenWebController::back() {
    if (hasWebView() && webView()->canGoBack()) {
        webView()->goBack();
        return;
    }
    if (kit::NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void FullScreenWebController::panGestureWithPan(const QPointF &location) {
    const double size = backBtnWH;
    const double maxLeft = qMax(0.0, view()->width() - size);
    const double maxTop = qMax(0.0, view()->height() - size);
    placeBackButton(
        QPointF(qBound(0.0, location.x() - size * 0.5, maxLeft), qBound(0.0, location.y() - size, maxTop)));
}

void FullScreenWebController::didEnterLandscape() {
    statusBar()->hide();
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
    backBtn()->move(qRound(topLeft.x()), qRound(topLeft.y()));
}

// A drag on the button moves it; a tap without a drag stays a tap (the click goes to back()).
bool FullScreenWebController::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_backBtn)
        return BaseWebController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressPosition = static_cast<QMouseEvent *>(event)->globalPosition();
        m_panning = false;
        break;
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (!(move->buttons() & Qt::LeftButton))
            break;
        if (!m_panning &&
            (move->globalPosition() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
            break;
        m_panning = true;
        panGestureWithPan(view()->mapFromGlobal(move->globalPosition()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_panning) {
            m_panning = false;
            m_backBtn->setDown(false);
            return true;
        }
        break;
    default:
        break;
    }
    return BaseWebController::eventFilter(watched, event);
}
