#include "UserButton.h"

#include "app/view/AppColors.h"
#include "app/view/ThemeControls.h"

UserButton::UserButton(QWidget *parent) : UserButton(QString(), cornerRadius, parent) {}

UserButton::UserButton(const QString &title, qreal radius, QWidget *parent) : QPushButton(title, parent) {
    setObjectName(QStringLiteral("userButton"));
    ThemeControls::styleUserButton(this, radius);
    setEnabled(false);
}
