#pragma once

#include "platform/ui/IndexPath.h"

#include <optional>

class QWidget;

namespace kit {

class TableView;
class TableViewCell;

// Sizes, section views and taps of a table. Unset heights use the table's rowHeight /
// sectionHeaderHeight / sectionFooterHeight.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual std::optional<qreal> heightForRow(TableView *, const IndexPath &) { return std::nullopt; }
    virtual std::optional<qreal> heightForHeader(TableView *, int /*section*/) { return std::nullopt; }
    virtual std::optional<qreal> heightForFooter(TableView *, int /*section*/) { return std::nullopt; }
    // A fresh widget (taken over and deleted when it leaves the screen) or a dequeued ReusableView.
    virtual QWidget *viewForHeader(TableView *, int /*section*/) { return nullptr; }
    virtual QWidget *viewForFooter(TableView *, int /*section*/) { return nullptr; }
    virtual void willDisplayCell(TableView *, TableViewCell *, const IndexPath &) {}
    virtual void willDisplayHeaderView(TableView *, QWidget *, int /*section*/) {}
    virtual void didSelectRow(TableView *, const IndexPath &) {}
};

} // namespace kit
