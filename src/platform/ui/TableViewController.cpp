/*
 * Builds its table on demand: loadView makes the table in the chosen style with this controller as
 * data source and delegate, and tableView() forces that load first.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/TableViewCell.h"

namespace kit {

TableViewController::TableViewController(TableView::Style style, QObject *parent)
    : ViewController(parent), m_style(style) {}

void TableViewController::loadView() {
    m_tableView = new TableView(m_style);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    setView(m_tableView);
}

TableView *TableViewController::tableView() {
    loadViewIfNeeded();
    return m_tableView;
}

// A new unregistered cell on each call; never asked for while numberOfRows returns 0.
TableViewCell *TableViewController::cellForRow(TableView *, const IndexPath &) {
    return new TableViewCell;
}

} // namespace kit
