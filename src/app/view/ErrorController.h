#pragma once

#include "platform/ui/ViewController.h"

#include <functional>

class QLabel;
class QPushButton;

// A network-error page with a refresh button; whoever shows it decides what refreshing does.
class ErrorController : public kit::ViewController {
    Q_OBJECT
public:
    explicit ErrorController(QObject *parent = nullptr);

    std::function<void()> refreshBtnClicked;

    QLabel *img() const { return m_img; }
    QLabel *lbl() const { return m_lbl; }
    QPushButton *btn() const { return m_btn; }

    void viewDidLayoutSubviews() override;

protected:
    void viewDidLoad() override;

private:
    void clicked();

    QLabel *m_img = nullptr;
    QLabel *m_lbl = nullptr;
    QPushButton *m_btn = nullptr;
};
