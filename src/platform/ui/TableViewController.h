#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace kit {

// A screen whose view is a table that it feeds itself. The defaults show an empty table.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit TableViewController(TableView::Style style = TableView::Style::Plain, QObject *parent = nullptr);

    TableView *tableView();

    int numberOfRows(TableView *, int) override { return 0; }
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void loadView() override;

private:
    TableView::Style m_style;
    // The view unless a subclass puts the table into a view of its own (the table stays its first child).
    QPointer<TableView> m_tableView;
};

} // namespace kit
