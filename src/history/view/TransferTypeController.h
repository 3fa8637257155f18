#pragma once

#include "AccountHistorySheetController.h"
#include "history/model/TransferTypeBodyModel.h"

#include <functional>

// The sheet of record types: one row per type, as many rows high as there are types.
class TransferTypeController : public AccountHistorySheetController {
    Q_OBJECT
public:
    explicit TransferTypeController(QObject *parent = nullptr);

    // Called with the picked type before the sheet closes.
    std::function<void(const TransferTypeBodyModel &)> didSelected;

    const QList<TransferTypeBodyModel> &items() const { return m_items; }
    // Sizes the sheet to the types and shows them.
    void setItems(const QList<TransferTypeBodyModel> &items);

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void registerRows(kit::TableView *tableView) override;

private:
    QList<TransferTypeBodyModel> m_items;
};
