/*
 * Shows a web page in a pushed screen, with a load-progress line on the navigation bar, two bar
 * buttons and a full-screen mode. Observation starts on the first viewWillAppear and ends for good
 * on viewWillDisappear, which also takes the progress line off the bar and leaves full screen.
 * setFullScreen is where the mode is recorded: it stores the flag on the screen, sets the bar's
 * visibility from whichever screen is on top, and shows the exit button only while full screen
 * lasts. The progress view and the exit button are made on first use.
 */
#include "GameWebController.h"

#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressView.h"
#include "platform/web/WebView.h"

#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using namespace kit::anchors;

namespace {
constexpr qreal barItemIconSide = 22;

// The bar's items are white on the theme colour, whatever colour the picture has in the image table.
QIcon whiteIcon(const QString &name) {
    QPixmap pixmap = kit::Images::pixmap(name, QSize(int(barItemIconSide), int(barItemIconSide)));
    // A name the image table lacks gives an empty icon rather than a white square.
    if (pixmap.isNull())
        return {};
    QPainter painter(&pixmap);
    // SourceIn keeps each pixel's alpha and replaces its colour, so the picture's shape is filled
    // white.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), Theme::white());
    painter.end();
    return QIcon(pixmap);
}

QToolButton *barButton(const QString &objectName, const QString &accessibleName) {
    // Made without a parent; installBarItems hands it to a BarButtonItem.
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    ThemeControls::styleBareButton(button, Theme::font(Theme::TextStyle::Callout), Theme::white());
    return button;
}
} // namespace

GameWebController::GameWebController(QObject *parent) : BaseWebController(parent) {}

GameWebController::~GameWebController() {
    if (m_progressView)
        m_progressView->deleteLater();
}

kit::ProgressView *GameWebController::progressView() {
    if (!m_progressView) {
        // Made without a parent: it moves onto the navigation bar and off it again, so the
        // destructor disposes of it itself.
        m_progressView = new kit::ProgressView;
        m_progressView->setObjectName(QStringLiteral("progressView"));
        m_progressView->setTrackTintColor(Theme::clear());
        m_progressView->setProgressTintColor(Theme::white());
    }
    return m_progressView;
}

QAbstractButton *GameWebController::exitBtn() {
    if (!m_exitBtn) {
        // Parented to the screen's view and made once; a click leaves full screen.
        auto *button = new QPushButton(view());
        button->setObjectName(QStringLiteral("exitBtn"));
        button->setAccessibleName(QStringLiteral("退出全屏"));
        button->setIcon(kit::Images::icon(QStringLiteral("DownArrowGray")));
        button->setIconSize(QSize(int(exitBtnHeight), int(exitBtnHeight)));
        button->setCursor(Qt::PointingHandCursor);
        ThemeControls::styleFilledButton(button, Theme::dimming(0.6), Theme::white(), 0);
        connect(button, &QPushButton::clicked, this, &GameWebController::exitFullScreen);
        m_exitBtn = button;
    }
    return m_exitBtn;
}

void GameWebController::viewDidLoad() {
    BaseWebController::viewDidLoad();
    QWidget *root = view();
    // The screen's view starts below the navigation bar, so the button shows only in full screen, when
    // the bar is gone.
    exitBtn()->hide();
    // Forty by twenty at the view's top edge, twenty in from its right.
    kit::AnchorLayout::of(root)
        ->place(exitBtn())
        .size({exitBtnWidth, exitBtnHeight})
        .right(rightOf(root) - exitBtnRight)
        .top(topOf(root));
    installBarItems();
}

void GameWebController::installBarItems() {
    QToolButton *fullScreen = barButton(QStringLiteral("fullScreenItem"), QStringLiteral("全屏"));
    fullScreen->setText(QStringLiteral("全屏"));
    connect(fullScreen, &QToolButton::clicked, this, &GameWebController::enterFullScreen);
    QToolButton *reloadButton = barButton(QStringLiteral("reloadItem"), QStringLiteral("刷新"));
    reloadButton->setIcon(whiteIcon(QStringLiteral("MineTransferRefresh")));
    reloadButton->setIconSize(QSize(int(barItemIconSide), int(barItemIconSide)));
    connect(reloadButton, &QToolButton::clicked, this, &GameWebController::reload);
    navigationItem()->setRightBarButtonItems(
        {new kit::BarButtonItem(fullScreen), new kit::BarButtonItem(reloadButton)});
}

void GameWebController::viewWillAppear(bool animated) {
    BaseWebController::viewWillAppear(animated);
    // Once: neither the observation nor the bar comes back when the page is shown again.
    if (!m_isObserving && !m_observationEnded)
        observeWebView();
}

void GameWebController::observeWebView() {
    m_isObserving = true;
    addProgressViewToBar();
    kit::WebView *page = webView();
    // loadProgress feeds estimatedProgressChanged; the start and finish of a load show and fade
    // the line.
    connect(page, &kit::WebView::loadProgress, this, &GameWebController::estimatedProgressChanged);
    connect(page, &kit::WebView::loadStarted, this, [this] {
        if (m_progressView)
            m_progressView->setAlpha(1);
    });
    connect(page, &kit::WebView::loadFinished, this, [this](bool ok) {
        if (!m_progressView)
            return;
        // A finished load resets the line to empty; a failed one keeps its last progress but is
        // faded out all the same.
        if (ok)
            m_progressView->setProgress(0);
        m_progressView->setAlpha(0);
    });
}

void GameWebController::addProgressViewToBar() {
    kit::NavigationController *navigation = enclosingNavigationController(this);
    if (!navigation)
        return;
    kit::NavigationBar *bar = navigation->navigationBar();
    kit::ProgressView *progress = progressView();
    progress->setParent(bar);
    progress->show();
    progress->raise();
    // A line one high across the bar, one above its bottom edge.
    kit::AnchorLayout::of(bar)
        ->place(progress)
        .left(leftOf(bar))
        .right(rightOf(bar))
        .bottom(bottomOf(bar) - 1)
        .height(1);
}

void GameWebController::viewWillDisappear(bool animated) {
    BaseWebController::viewWillDisappear(animated);
    if (m_isObserving) {
        m_isObserving = false;
        m_observationEnded = true;
        // Every connection from the web view to this screen is dropped, the three made in
        // observeWebView among them.
        if (hasWebView())
            disconnect(webView(), nullptr, this, nullptr);
    }
    if (m_progressView) {
        m_progressView->hide();
        m_progressView->setParent(nullptr);
    }
    // Ending full screen here sets the bar for the screen then on top from that screen's own flag.
    exitFullScreen();
}

void GameWebController::estimatedProgressChanged(double progress) {
    kit::ProgressView *bar = progressView();
    // At 1.0 the line hides; below it, 0.4 draws forty percent of the line at forty percent
    // opacity.
    if (progress == 1.0) {
        bar->hide();
        return;
    }
    bar->show();
    bar->setProgress(progress);
    bar->setAlpha(progress);
}

void GameWebController::buttonClicked() {
    if (hasWebView() && webView()->canGoBack()) {
        webView()->goBack();
        return;
    }
    ScreenActions::pop(this);
}

void GameWebController::reload() {
    if (hasWebView())
        webView()->reload();
}

void GameWebController::enterFullScreen() {
    setFullScreen(true);
}

void GameWebController::exitFullScreen() {
    setFullScreen(false);
}

void GameWebController::didEnterLandscape() {
    // Turning the device sideways enters full screen, as the bar's full-screen item does.
    setFullScreen(true);
}

void GameWebController::didEnterPortrait() {
    setFullScreen(false);
}

void GameWebController::setFullScreen(bool fullScreen) {
    // The flag is kept on the screen itself, where setFullScreen reads it from whichever screen is
    // on top.
    setAssociatedBool(kIsHiddenNavigationBar, fullScreen);
    // While the page is being popped the screen below is already on top: it gets the bar it asks for.
    if (kit::NavigationController *navigation = enclosingNavigationController(this)) {
        const kit::ViewController *top = navigation->topViewController();
        navigation->setNavigationBarHidden(
            top == this ? fullScreen : top && top->associatedBool(kIsHiddenNavigationBar), false);
    }
    // Also read by prefersStatusBarHidden and isFullScreen.
    m_isStatusBarHidden = fullScreen;
    exitBtn()->setVisible(fullScreen);
    exitBtn()->raise();
}
