#pragma once

#include "app/model/Theme.h"

#include <QPushButton>

// The wide rounded action button of the forms: white title on the theme colour, light gray while disabled.
// It starts disabled; its form enables it once the input is complete.
class UserButton : public QPushButton {
    Q_OBJECT
public:
    explicit UserButton(QWidget *parent = nullptr);
    // With its title, and corners of the form's own radius.
    explicit UserButton(const QString &title, qreal radius = cornerRadius, QWidget *parent = nullptr);

    static constexpr qreal cornerRadius = Theme::userButtonCornerRadius;
};
