#pragma once

#include "app/view/BaseWebController.h"
#include "app/view/NavigationController.h"

#include <QPointer>

class QAbstractButton;

namespace kit {
class ProgressView;
}

// A game, a platform's lobby or a banner's page under the navigation bar, with a thin load-progress bar on
// the bar, "全屏" and reload on its right, and a back button that steps back through the page's history
// before it leaves. Full screen hides the bar and its status strip; the exit button at the top right, or
// the device turned back to portrait, ends it.
class GameWebController : public BaseWebController, public BackButtonHandling {
    Q_OBJECT
public:
    static constexpr double exitBtnWidth = 40;
    static constexpr double exitBtnHeight = 20;
    static constexpr double exitBtnRight = 20;

    explicit GameWebController(QObject *parent = nullptr);
    ~GameWebController() override;

    kit::ProgressView *progressView();
    QAbstractButton *exitBtn();
    bool isFullScreen() const { return m_isStatusBarHidden; }
    bool prefersStatusBarHidden() const override { return m_isStatusBarHidden; }

    void enterFullScreen();
    void exitFullScreen();
    void reload();
    // Back: a page back in the web view's history while there is one, else the screen is popped.
    void buttonClicked() override;

    void didEnterLandscape() override;
    void didEnterPortrait() override;

    // The web view's estimated progress, 0 to 1.
    void estimatedProgressChanged(double progress);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    void setFullScreen(bool fullScreen);
    void observeWebView();
    void installBarItems();
    void addProgressViewToBar();

    QPointer<kit::ProgressView> m_progressView;
    QAbstractButton *m_exitBtn = nullptr;
    bool m_isStatusBarHidden = false;
    bool m_isObserving = false;
    bool m_observationEnded = false;
};
