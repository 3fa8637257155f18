#pragma once

#include "app/view/BaseViewController.h"
#include "funds/view/TransferHeaderViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <memory>

class MineBalanceViewModel;
class RequestOutcome;
class TransferBodyViewModel;
class TransferHeaderView;

namespace kit {
class ScrollView;
class TableView;
} // namespace kit

// The member's wallets: the main wallet and the pending withdrawals over one row per game wallet, and one
// button that moves every game wallet's money back into the main wallet. The balances load when the screen
// opens and on the refresh button; a transfer leaves them as shown until then.
class TransferController : public BaseViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public TransferHeaderViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 55;
    static constexpr qreal header2TableMargin = 10;

    explicit TransferController(QObject *parent = nullptr);
    ~TransferController() override;

    // The screen's parts; each call loads the view first.
    TransferHeaderView *headerView();
    kit::TableView *tableView();
    kit::ScrollView *scrollView();
    const MineBalanceViewModel &balanceViewModel() const { return *m_balanceViewModel; }

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void refreshBalance() override;
    void transferAllToMain(SubmitGuard::Hold hold) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeViews();
    void loadBalance();
    void showBalance();

    QPointer<kit::ScrollView> m_scrollView;
    QPointer<TransferHeaderView> m_headerView;
    QPointer<kit::TableView> m_tableView;
    std::shared_ptr<MineBalanceViewModel> m_balanceViewModel;
    std::shared_ptr<TransferBodyViewModel> m_transferViewModel;
    bool m_balanceAnswered = false;
    // The balances shown are the platform's last word: loaded, and no transfer since.
    bool m_balanceFresh = false;
    bool m_hasAppeared = false;
};
