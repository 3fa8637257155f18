#include "platform/ui/TableViewController.h"

#include "platform/ui/TableViewCell.h"

namespace kit {

TableViewController::TableViewController(TableView::Style style, QObject *parent)
    : ViewController(parent), m_style(style) {}

void TableViewController::loadView() {
    auto *table = new TableView(m_style);
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

TableView *TableViewController::tableView() {
    return static_cast<TableView *>(view());
}

TableViewCell *TableViewController::cellForRow(TableView *, const IndexPath &) {
    return new TableViewCell;
}

} // namespace kit
