#pragma once

#include "BaseTextField.h"

class QLabel;

// A white rounded field with a title on its left; the text is aligned right and starts at 40 % of the width.
class LeftTitleTextField : public BaseTextField {
    Q_OBJECT
public:
    explicit LeftTitleTextField(QWidget *parent = nullptr);

    QString leftText() const { return m_leftText; }
    // Installs the title label; a null text leaves the current title in place.
    void setLeftText(const QString &text);
    QLabel *leftView() const { return m_leftView; }
    QRect leftViewRect() const;

protected:
    void paintBackground(QPainter &painter) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_leftText;
    QLabel *m_leftView = nullptr;
};
