#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

#include <optional>

namespace kit {

class TableView;
class TableViewCell;

// What a table shows. cellForRow usually dequeues a registered cell (TableView::dequeueReusableCell).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView *) { return 1; }
    virtual int numberOfRows(TableView *tableView, int section) = 0;
    virtual TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) = 0;
    // Section titles shown in a standard TableViewHeaderFooterView when the delegate gives no view.
    virtual std::optional<QString> titleForHeader(TableView *, int /*section*/) { return std::nullopt; }
    virtual std::optional<QString> titleForFooter(TableView *, int /*section*/) { return std::nullopt; }
    // The row's item's own key (the platform's id of what it shows). A reload keeps a row's widget with its
    // item, wherever the item now stands; an empty key keeps it by position.
    virtual QString keyForRow(TableView *, const IndexPath & /*indexPath*/) { return {}; }
    // The section's own key (the category it shows). A reload keeps a section's header and footer with it,
    // and a section gone takes its views along (a press held on them ends in nothing); without keys they
    // stay by position.
    virtual QString keyForSection(TableView *, int /*section*/) { return {}; }
};

} // namespace kit
