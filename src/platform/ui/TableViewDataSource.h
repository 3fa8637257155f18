#pragma once

#include "platform/ui/IndexPath.h"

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
};

} // namespace kit
