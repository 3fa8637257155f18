#pragma once

#include "app/view/LeftTitleTextField.h"

#include <QPointer>
#include <optional>

class QPushButton;
class RegisterTextFieldDelegate;

// A titled form field that can carry a small outlined button on its left instead of a title, tells its
// delegate when editing begins and when that button is tapped, and holds its owner's verdict on its text.
// It knows no rules of its own.
class RegisterTextField : public LeftTitleTextField {
    Q_OBJECT
public:
    explicit RegisterTextField(QWidget *parent = nullptr);

    std::optional<QString> leftBtnText() const { return m_leftBtnText; }
    // A text builds the left button (in place of any title); nullopt changes nothing.
    void setLeftBtnText(const std::optional<QString> &text);
    QPushButton *leftBtn() const { return m_leftBtn; }
    // Where the left button stands: 85 x 25, 10 points in, centred vertically.
    QRect leftBtnRect() const;

    // The delegate is held weakly: a delegate that is gone is told nothing. `delegate` must also be a
    // RegisterTextFieldDelegate.
    void setCustomDelegate(QObject *delegate) { m_customDelegate = delegate; }
    RegisterTextFieldDelegate *customDelegate() const;

    bool isFit = false;

    virtual void btnClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeLeftButton();

    std::optional<QString> m_leftBtnText;
    QPointer<QPushButton> m_leftBtn;
    QPointer<QObject> m_customDelegate;
};
