/*
 * Builds the main button and sets its corner radius again after every resize, because the radius
 * that Theme::buttonCornerRadius returns is given the current height. The style sheet is written
 * again only when the radius changes. Because the cached radius starts at -1, the constructor's
 * call writes the sheet unless the radius comes out at -1.
 */
#include "UserButton.h"

#include "app/view/ThemeControls.h"

UserButton::UserButton(QWidget *parent) : UserButton(QString(), Theme::ButtonShape::Form, parent) {}

UserButton::UserButton(const QString &title, Theme::ButtonShape shape, QWidget *parent)
    : QPushButton(title, parent), m_shape(shape) {
    setObjectName(QStringLiteral("userButton"));
    setCursor(Qt::PointingHandCursor);
    applyCorners();
    setEnabled(false);
}

void UserButton::resizeEvent(QResizeEvent *event) {
    QPushButton::resizeEvent(event);
    applyCorners();
}

void UserButton::applyCorners() {
    const qreal radius = Theme::buttonCornerRadius(m_shape, height());
    if (qFuzzyCompare(radius, m_cornerRadius))
        return;
    m_cornerRadius = radius;
    ThemeControls::styleFilledButton(this, Theme::themeColor(), Theme::white(), radius, Theme::lightGray());
}
