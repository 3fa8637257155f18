#pragma once

#include "BaseViewController.h"

#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;

// A small modal box over the current screen that asks which of two things happened: a title bar, a
// message, two action buttons and a close button. A tapped button dismisses the box first, then runs its
// handler; the close button runs none.
class TipsAlertController : public BaseViewController {
    Q_OBJECT
public:
    TipsAlertController(const QString &title, const QString &message, const QString &firstTitle,
                        std::function<void()> firstAction, const QString &lastTitle,
                        std::function<void()> lastAction, QObject *parent = nullptr);

    static constexpr QSizeF containerSize{285, 210};

    std::function<void()> firstActionHandler;
    std::function<void()> lastActionHandler;

    QWidget *container() const { return m_container; }
    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *messageLbl() const { return m_messageLbl; }
    QPushButton *firstBtn() const { return m_firstBtn; }
    QPushButton *lastBtn() const { return m_lastBtn; }
    QPushButton *closeBtn() const { return m_closeBtn; }

    // The action of both buttons: tag 0 runs firstActionHandler, any other tag lastActionHandler.
    virtual void actionBtnClickedWithBtn(QAbstractButton *button);
    virtual void styleActionButton(QPushButton *button);
    void closeBtnClicked();
    // Escape is the close button: neither action runs.
    void performEscape() override { closeBtnClicked(); }

protected:
    void viewDidLoad() override;

private:
    QPushButton *makeActionButton(int tag);
    void placeViews();

    QWidget *m_container = nullptr;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_messageLbl = nullptr;
    QPushButton *m_firstBtn = nullptr;
    QPushButton *m_lastBtn = nullptr;
    QPushButton *m_closeBtn = nullptr;
};
