#pragma once

#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"
#include "platform/ui/AnchorLayout.h"

#include <QList>

class ForgetPwdTextField;
class UserButton;

// What the two recovery steps share: a white box of underlined fields, 55 points each, and the wide button
// 20 points below it, usable once every field holds something (spaces count). The button follows the fields
// through the member's edits only.
class ForgetPwdFormController : public BaseViewController {
    Q_OBJECT
public:
    using BaseViewController::BaseViewController;

    QWidget *container();
    UserButton *submitBtn();
    const QList<ForgetPwdTextField *> &fields();

    virtual void editingChanged();

protected:
    // Builds the box, its fields in order and the button.
    void makeForm(const QList<std::pair<const char *, QString>> &fields, const char *buttonName,
                  const QString &buttonTitle);
    ForgetPwdTextField *field(int index) const { return m_fields.at(index); }
    // Declares the box's top and everything hanging off it.
    void placeForm(const kit::AnchorTarget &top);
    // The submit button's request, sent at most once at a time: `hold` keeps the button from a second press.
    virtual void submit(SubmitGuard::Hold hold) = 0;

private:
    QWidget *m_container = nullptr;
    QList<ForgetPwdTextField *> m_fields;
    UserButton *m_submitBtn = nullptr;
};
