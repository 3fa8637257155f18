#pragma once

#include "app/view/LeftTitleTextField.h"

#include <QPointer>

class QPushButton;

// The form's titled field, for any feature: the white rounded field with its title on the left and the
// text on the right, or a small outlined button in place of the title ("获取验证码"). Named by its title,
// else by its placeholder.
class TitledField : public LeftTitleTextField {
    Q_OBJECT
public:
    static constexpr qreal fieldHeight = 60;

    explicit TitledField(const QString &title = {}, const QString &placeholder = {},
                         QWidget *parent = nullptr);

    // A button in place of the title; an empty text removes it and shows the title again.
    void setLeftButtonText(const QString &text);
    QPushButton *leftButton() const;
    // Where the left button stands: 85 x 25, 10 points in, centred vertically.
    QRect leftButtonRect() const;

Q_SIGNALS:
    void leftButtonClicked(QPushButton *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QPushButton> m_leftButton;
};
