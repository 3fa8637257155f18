#pragma once

#include "app/view/form/TitledField.h"

#include <QPointer>
#include <optional>

class QPushButton;
class RegisterTextFieldDelegate;

// The registration form's titled field: tells its delegate when editing begins and when its left button is
// tapped, and holds its owner's verdict on its text. It knows no rules of its own.
class RegisterTextField : public TitledField {
    Q_OBJECT
public:
    explicit RegisterTextField(QWidget *parent = nullptr);
    RegisterTextField(const QString &title, const QString &placeholder, QWidget *parent = nullptr);

    std::optional<QString> leftBtnText() const { return m_leftBtnText; }
    // A text builds the left button (in place of any title); nullopt changes nothing.
    void setLeftBtnText(const std::optional<QString> &text);
    QPushButton *leftBtn() const { return leftButton(); }

    // The delegate is held weakly: a delegate that is gone is told nothing. `delegate` must also be a
    // RegisterTextFieldDelegate.
    void setCustomDelegate(QObject *delegate) { m_customDelegate = delegate; }
    RegisterTextFieldDelegate *customDelegate() const;

    bool isFit = false;

    virtual void btnClicked();

private:
    std::optional<QString> m_leftBtnText;
    QPointer<QObject> m_customDelegate;
};
