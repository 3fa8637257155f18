#pragma once

#include "app/view/RefreshTableController.h"
#include "app/view/SubmitGuard.h"
#include "funds/view/BankAccountCellDelegate.h"

#include <QPointer>
#include <memory>

class BankAccountBodyViewModel;
class BankAccountDefaultViewModel;
class QPushButton;
class SubmitHint;
struct BankAccountBodyModel;

namespace kit {
class SeenTimer;
}

// The member's withdrawal accounts as bank cards, under a button that adds one. A card's mark makes its
// account the default, its "检视" shows the account's details.
class BankAccountController : public RefreshTableController, public BankAccountCellDelegate {
    Q_OBJECT
public:
    explicit BankAccountController(QObject *parent = nullptr);
    ~BankAccountController() override;

    QPushButton *headerView();
    const BankAccountBodyViewModel &bodyViewModel() const { return *m_bodyViewModel; }
    // The cards as shown, one a row: a reload keeps each card in the row where the member saw it.
    const QList<std::shared_ptr<BankAccountBodyModel>> &accounts() const { return m_accounts; }
    bool isNeedRefresh() const { return m_isNeedRefresh; }

    void setDefaultAccount(const std::shared_ptr<BankAccountBodyModel> &item);
    void addBankCard();

    void loadData() override;
    void defaultClicked(const std::shared_ptr<BankAccountBodyModel> &item) override;
    void checkClicked(const std::shared_ptr<BankAccountBodyModel> &item) override;

    // Busy while a default is out, and until the list it moved has shown for a moment.
    const SubmitGuard &defaultGuard() const { return m_defaultGuard; }
    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;

    // Why the card's default mark takes no press now: a default is out, the list reloads or could not be
    // reloaded, or it has just moved; empty when it does.
    QString whyMarkWaits(const BankAccountBodyModel &item);

private:
    QWidget *makeHeaderBox();
    void sayIfStale();
    void sendDefault(SubmitGuard::Hold hold);
    void showAccounts();
    void describeMarks();

    std::shared_ptr<BankAccountBodyViewModel> m_bodyViewModel;
    std::shared_ptr<BankAccountDefaultViewModel> m_defaultViewModel;
    QList<std::shared_ptr<BankAccountBodyModel>> m_accounts;
    // Runs for a moment on screen after a reload moved cards to other rows: a press then may aim at a card
    // that left.
    kit::SeenTimer *m_movedTimer = nullptr;
    QPointer<QPushButton> m_headerView;
    QWidget *m_headerBox = nullptr;
    SubmitHint *m_staleHint = nullptr;
    // The list may no longer show the default: its reload after a default failed, and no list has answered.
    bool m_listStale = false;
    bool m_isNeedRefresh = false;
    // A mark takes no tap while a default request runs; the account its tap chose.
    SubmitGuard m_defaultGuard;
    std::shared_ptr<BankAccountBodyModel> m_defaultCandidate;
};
