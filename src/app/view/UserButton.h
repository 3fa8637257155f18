#pragma once

#include "app/model/Theme.h"

#include <QPushButton>

// The app's one main button: white title on the theme colour, light gray while disabled, corners of the
// theme's shape that the screen names. It starts disabled: a form enables it once its input is complete, and
// a button that is always pressable is enabled by its screen.
class UserButton : public QPushButton {
    Q_OBJECT
public:
    explicit UserButton(QWidget *parent = nullptr);
    explicit UserButton(const QString &title, Theme::ButtonShape shape = Theme::ButtonShape::Form,
                        QWidget *parent = nullptr);

    Theme::ButtonShape shape() const { return m_shape; }
    // The radius its corners are drawn with now (a pill's follows its height).
    qreal cornerRadius() const { return m_cornerRadius; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A style sheet draws a radius over half the height as square corners, so a pill follows its height.
    void applyCorners();

    Theme::ButtonShape m_shape;
    qreal m_cornerRadius = -1;
};
