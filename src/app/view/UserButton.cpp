#include "UserButton.h"

#include "app/view/AppColors.h"

UserButton::UserButton(QWidget *parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("userButton"));
    setStyleSheet(
        QStringLiteral("UserButton { color: white; background: %1; border: none; border-radius: %2px; }"
                       "UserButton:disabled { color: white; background: %3; }")
            .arg(themeColor().name())
            .arg(cornerRadius)
            .arg(QColor(Qt::lightGray).name()));
    setEnabled(false);
}
