/*
 * Connects the titled field to its delegate. The begin-editing handler and the left button's click
 * both look up the delegate only when they fire, so nothing is told if no delegate was set, if it
 * is gone, or if it is not a RegisterTextFieldDelegate.
 */
#include "RegisterTextField.h"

#include "RegisterTextFieldDelegate.h"

#include <QPushButton>

// Forwards to the full constructor with an empty title and placeholder.
RegisterTextField::RegisterTextField(QWidget *parent) : RegisterTextField({}, {}, parent) {}

RegisterTextField::RegisterTextField(const QString &title, const QString &placeholder, QWidget *parent)
    : TitledField(title, placeholder, parent) {
    editingDidBeginHandler = [this](BaseTextField *field) {
        if (RegisterTextFieldDelegate *delegate = customDelegate())
            delegate->didBeginEditing(field);
    };
    connect(this, &TitledField::leftButtonClicked, this, &RegisterTextField::btnClicked);
}

RegisterTextFieldDelegate *RegisterTextField::customDelegate() const {
    return dynamic_cast<RegisterTextFieldDelegate *>(m_customDelegate.data());
}

void RegisterTextField::setLeftBtnText(const std::optional<QString> &text) {
    if (!text)
        return;
    // The text is kept before the button is built, so leftBtnText() reports the shown text.
    m_leftBtnText = text;
    setLeftButtonText(*text);
}

void RegisterTextField::btnClicked() {
    RegisterTextFieldDelegate *delegate = customDelegate();
    // A click reaches the delegate only when both the button and the delegate exist.
    if (leftBtn() && delegate)
        delegate->leftBtnClicked(leftBtn());
}
