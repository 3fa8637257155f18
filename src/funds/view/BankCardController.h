#pragma once

#include "app/view/BaseTableController.h"
#include "app/view/SubmitGuard.h"
#include "funds/model/AddedBankCard.h"
#include "funds/model/BankCardBodyModel.h"

#include <QPointer>
#include <memory>
#include <optional>

class AccountInfoValueViewModel;
class BankAccountBodyViewModel;
class BankCardAddViewModel;
class BankCardAreaViewModel;
class BankCardAvailableViewModel;
class BankCardBodyViewModel;
class QLabel;
class QPushButton;
class RequestOutcome;
class SubmitHint;

// "新增取款银行卡": bank, card number, holder (from the profile), province, city and branch, then "提交" or
// "关闭". The rows come from the app's resource; the platform judges what is sent. Each submit first lists
// the member's cards, so that a reply that is lost can be judged by what the list gained.
class BankCardController : public BaseTableController {
    Q_OBJECT
public:
    explicit BankCardController(QObject *parent = nullptr);
    ~BankCardController() override;

    const BankCardBodyViewModel &bodyViewModel() const { return *m_bodyViewModel; }
    QWidget *footerView() const { return m_footerView; }
    QPushButton *submitBtn() const { return m_submitBtn; }
    QPushButton *closeBtn() const { return m_closeBtn; }

    // The cities of the chosen province (by its code) in the city row, which is emptied.
    void updateCityOptions(const QString &provinceCode);

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void makeFooter();
    std::shared_ptr<BankCardBodyModel> row(int index) const;
    void fetchBanks();
    void fillBankOptions(const RequestOutcome &outcome);
    void fillProvinceOptions();
    void fillAccountName(const RequestOutcome &outcome);
    void submitBankCard(SubmitGuard::Hold hold);
    void listCardsThenSend(SubmitGuard::Hold hold);
    void sendUnlessHeld(SubmitGuard::Hold hold);
    AddedBankCard::Sent cardToSend() const;
    void didSubmit(const RequestOutcome &outcome);
    void listCardsAfterSubmit();
    void judgeUnknownSend();
    void leaveAdded(bool tell);
    void reloadRow(int index);

    std::shared_ptr<BankCardBodyViewModel> m_bodyViewModel;
    std::shared_ptr<BankCardAvailableViewModel> m_availableViewModel;
    std::shared_ptr<BankCardAreaViewModel> m_areaViewModel;
    std::shared_ptr<BankCardAddViewModel> m_addViewModel;
    std::shared_ptr<AccountInfoValueViewModel> m_valueViewModel;
    std::shared_ptr<BankAccountBodyViewModel> m_accountsViewModel;
    // The member's cards as listed just before the last send: a card on them was not added by it.
    AddedBankCard::Accounts m_cardsBefore;
    // The last send whose result is unknown, with the cards listed before it, until the form ends.
    std::optional<AddedBankCard::UnknownSend> m_unknownSend;
    QPointer<QWidget> m_footerView;
    QPushButton *m_submitBtn = nullptr;
    SubmitGuard *m_submitGuard = nullptr;
    SubmitHint *m_submitHint = nullptr;
    bool m_added = false;
    QPushButton *m_closeBtn = nullptr;
};
