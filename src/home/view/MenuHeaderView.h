#pragma once

#include "app/model/Theme.h"

#include <QImage>
#include <QWidget>
#include <functional>

class CustomAttributeView;
class QLabel;

// The side menu's picture header: the avatar with the member's name and greeting, or, while nobody is
// logged in, the "登录/注册" link. Filled once, from the account stored when it is made.
class MenuHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal avatarSide = 65;
    static constexpr qreal inset = Theme::margin;

    explicit MenuHeaderView(QWidget *parent = nullptr);

    void setClicked(std::function<void()> clicked) { m_clicked = std::move(clicked); }

    QLabel *headerImgView() const { return m_headerImgView; }
    CustomAttributeView *attributeView() const { return m_attributeView; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fillAttributeView();

    QImage m_backdrop;
    QLabel *m_headerImgView = nullptr;
    CustomAttributeView *m_attributeView = nullptr;
    std::function<void()> m_clicked;
};
