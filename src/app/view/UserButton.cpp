#include "UserButton.h"

#include "app/view/AppColors.h"
#include "app/view/ThemeControls.h"

UserButton::UserButton(QWidget *parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("userButton"));
    ThemeControls::styleUserButton(this, cornerRadius);
    setEnabled(false);
}
