#pragma once

#include "app/view/BaseTableController.h"
#include "funds/model/BankAccountBodyModel.h"
#include "funds/model/BankInfoBodyModel.h"

#include <QList>
#include <memory>

// The details of one bound account: bank, number, province, city and branch. It asks the server nothing.
class BankInfoController : public BaseTableController {
    Q_OBJECT
public:
    explicit BankInfoController(QObject *parent = nullptr);

    std::shared_ptr<BankAccountBodyModel> item() const { return m_item; }
    // Builds the lines from the account; no account leaves them as they were.
    void setItem(const std::shared_ptr<BankAccountBodyModel> &item);
    const QList<BankInfoBodyModel> &items() const { return m_items; }

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<BankAccountBodyModel> m_item;
    QList<BankInfoBodyModel> m_items;
};
