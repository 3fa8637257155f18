#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;

// The small "登录" / "注册" pair on the right of the home page's bar, the login button overlapping the
// register button by 8 points.
class HomeLoginRegisterItem : public QWidget {
    Q_OBJECT
public:
    using Clicked = std::function<void(bool isLogin)>;

    explicit HomeLoginRegisterItem(QWidget *parent = nullptr);

    void setClicked(Clicked clicked) { m_clicked = std::move(clicked); }
    QAbstractButton *loginBtn() const { return m_loginBtn; }
    QAbstractButton *registerBtn() const { return m_registerBtn; }

    QSize sizeHint() const override;

private:
    void btnClicked(bool isLogin);

    Clicked m_clicked;
    QAbstractButton *m_registerBtn;
    QAbstractButton *m_loginBtn;
};
