#pragma once

#include "app/view/BaseWebController.h"

#include <QPointF>

class QPushButton;
class QWidget;

// A web page over the whole screen: a strip in the theme colour behind the status bar instead of the
// navigation bar, and a round back button floating over the page that the member can drag anywhere.
// The button steps back in the page's history first and leaves the screen only when it cannot.
class FullScreenWebController : public BaseWebController {
    Q_OBJECT
public:
    static constexpr double backBtnWH = 40;

    explicit FullScreenWebController(QObject *parent = nullptr);
    ~FullScreenWebController() override;

    QWidget *statusBar();
    QPushButton *backBtn();

    virtual void back();
    // Moves the back button for a finger at `location` (in the screen's view): the button's bottom edge
    // follows the finger, and the whole button stays on screen.
    virtual void panGestureWithPan(const QPointF &location);

    void didEnterLandscape() override;
    void didEnterPortrait() override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetBackButton();
    void placeBackButton(const QPointF &topLeft);

    QWidget *m_statusBar = nullptr;
    QPushButton *m_backBtn = nullptr;
    QPointF m_pressPosition;
    bool m_panning = false;
};
