#pragma once

#include "app/view/BaseViewController.h"
#include "home/view/MenuTransitionDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>

class MenuBodyViewModel;
class MenuHeaderView;
class QAbstractButton;

namespace kit {
class TableView;
}

// The side menu, presented over the home screen: a picture header and the entries of the app's
// "MenuBodyModel" resource, with the right-hand strip of the screen left dimmed; a tap there closes it.
// Made anew for every opening, so its header and entries are read afresh.
class MenuController : public BaseViewController,
                       public kit::TableViewDataSource,
                       public kit::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal uncoveredWidth = 70;
    static constexpr qreal headerHeight = 175;
    static constexpr qreal rowHeight = 50;
    static constexpr double dimmedAlpha = 0.5;

    explicit MenuController(QObject *parent = nullptr);
    ~MenuController() override;

    MenuHeaderView *headerView();
    kit::TableView *tableView();
    QAbstractButton *closeStrip();
    const MenuBodyViewModel &bodyViewModel() const { return *m_bodyViewModel; }

    // Dismisses the menu, animated.
    void close();

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void pushLogin();
    // The page an entry opens; empty for the promotions entry.
    QString pageAddress(int row) const;

    std::unique_ptr<MenuBodyViewModel> m_bodyViewModel;
    MenuTransitionDelegate m_modalTransitionDelegate;
    MenuHeaderView *m_headerView = nullptr;
    kit::TableView *m_tableView = nullptr;
    QAbstractButton *m_closeStrip = nullptr;
};
