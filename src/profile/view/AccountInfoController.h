#pragma once

#include "app/view/BaseTableController.h"

#include <memory>
#include <optional>

class AccountInfoFillViewModel;
class AccountInfoValueViewModel;

// The member's profile ("账户信息"): the rows of the app's resource with the platform's values; an editable
// row opens its editor, and the row is shown again whenever the form reappears.
class AccountInfoController : public BaseTableController {
    Q_OBJECT
public:
    explicit AccountInfoController(QObject *parent = nullptr);
    ~AccountInfoController() override;

    const AccountInfoValueViewModel &valueViewModel() const { return *m_valueViewModel; }
    std::optional<int> reloadRow() const { return m_reloadRow; }

    void viewWillAppear(bool animated) override;

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void didLoadRows();
    void loadValues();

    std::shared_ptr<AccountInfoFillViewModel> m_fillViewModel;
    std::shared_ptr<AccountInfoValueViewModel> m_valueViewModel;
    std::optional<int> m_reloadRow;
};
