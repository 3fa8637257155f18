/*
 * Builds the remember-password toggle: bare white text with an icon whose Off and On pixmaps
 * follow the checked state. It is made checkable so that the state can be set and read.
 */
#include "LoginRememberBtn.h"

#include "app/view/ThemeControls.h"
#include "platform/ui/Images.h"

LoginRememberBtn::LoginRememberBtn(QWidget *parent) : QPushButton(QStringLiteral("  记住密码"), parent) {
    setObjectName(QStringLiteral("rememberBtn"));
    ThemeControls::styleBareButton(this, Theme::font(Theme::TextStyle::Body), Theme::white());
    QIcon icon;
    icon.addPixmap(kit::Images::pixmap(QStringLiteral("MineLoginRememberPwd"), QSize(16, 16)), QIcon::Normal,
                   QIcon::Off);
    icon.addPixmap(kit::Images::pixmap(QStringLiteral("MineLoginRememberPwdSelected"), QSize(16, 16)),
                   QIcon::Normal, QIcon::On);
    setIcon(icon);
    setCheckable(true);
    // The accessible name omits the two leading spaces used for the visible gap from the icon.
    setAccessibleName(QStringLiteral("记住密码"));
}
