#pragma once

#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"

#include <memory>

struct AccountInfoFillModel;
class ChangeInfoBodyViewModel;
class DatePanel;
class RequestOutcome;
class TitledField;
class UserButton;

// The editor of one profile row ("修改信息"): one titled field, typed or filled from the date panel, and
// "确认", which checks the row's pattern and saves the value. The row takes the new value only once the
// platform holds it.
class ChangeInfoController : public BaseViewController {
    Q_OBJECT
public:
    explicit ChangeInfoController(QObject *parent = nullptr);
    ~ChangeInfoController() override;

    // The row to edit, set before the screen is shown.
    void setItem(const std::shared_ptr<AccountInfoFillModel> &item);
    const std::shared_ptr<AccountInfoFillModel> &item() const { return m_item; }

    TitledField *textField();
    UserButton *confirmBtn();
    DatePanel *picker() const { return m_picker; }

Q_SIGNALS:
    // A save whose reply was lost: the platform may hold the new value or the old one.
    void saveOutcomeUnknown();

protected:
    void viewDidLoad() override;

private:
    void makeViews();
    void attachDatePanel();
    void confirm(SubmitGuard::Hold hold);
    void didSave(const QString &value, const RequestOutcome &outcome);

    std::shared_ptr<AccountInfoFillModel> m_item;
    SubmitGuard *m_guard = nullptr;
    TitledField *m_textField = nullptr;
    UserButton *m_confirmBtn = nullptr;
    DatePanel *m_picker = nullptr; // owned by the field
    std::shared_ptr<ChangeInfoBodyViewModel> m_bodyViewModel;
};
