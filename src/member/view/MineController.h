#pragma once

#include "app/view/BaseViewController.h"
#include "member/model/MineBodyModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <memory>

class MineBodyViewModel;
class MineHeaderView;
class MineLogoutViewModel;
class QPushButton;
class RequestOutcome;
#include "platform/ui/TableView.h"

// The member-centre tab's root screen: the balances-and-VIP header, the entries that open the member's
// screens by class name, and the footer button that logs out, or leads to the login while nobody is logged
// in.
class MineController : public BaseViewController,
                       public kit::TableViewDataSource,
                       public kit::TableViewDelegate {
    Q_OBJECT
public:
    explicit MineController(QObject *parent = nullptr);
    ~MineController() override;

    // The screen's parts; each call loads the view first.
    MineHeaderView *headerView();
    QPushButton *footerView();
    kit::TableView *tableView();
    MineBodyViewModel &bodyViewModel();

    // What a tap on an entry does: the login while nobody is logged in, else the entry's screen or the chat.
    void openItem(const MineBodyModel &item);
    virtual void footerViewClicked();
    void didLogout(const RequestOutcome &outcome);

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    void makeTable();
    void makeFooter();
    void updateFooterTitle();

    MineHeaderView *m_headerView = nullptr;
    QPushButton *m_footerView = nullptr;
    QPointer<kit::TableView> m_tableView;
    std::unique_ptr<MineBodyViewModel> m_bodyViewModel;
    std::shared_ptr<MineLogoutViewModel> m_logoutViewModel;
};
