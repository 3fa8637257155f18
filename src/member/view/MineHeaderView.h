#pragma once

#include "app/network/RequestRun.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class MineBalanceViewModel;
class MineVipStatusViewModel;
class QLabel;

// The top of the member centre: the greeting, the VIP group and progress, and the totals of the main
// wallet and the game wallets, filled from the balance and VIP requests on every refresh. Only an answer
// about the member shown draws; a member whose balance never arrived sees "--", never an amount.
class MineHeaderView : public QWidget {
    Q_OBJECT
public:
    MineHeaderView();
    ~MineHeaderView() override;

    // Greets the stored member and asks for both answers again; without a member shows the empty look.
    void refresh();
    void showBalance();
    void showVipStatus();

    QLabel *titleLbl() const { return m_titleLbl; }
    QLabel *levelLbl() const { return m_levelLbl; }
    QLabel *depositLbl() const { return m_depositLbl; }
    QLabel *betLbl() const { return m_betLbl; }
    QLabel *primaryAmountValueLbl() const { return m_primaryAmountValueLbl; }
    QLabel *gameAmountValueLbl() const { return m_gameAmountValueLbl; }
    MineBalanceViewModel &balanceViewModel() const { return *m_balanceViewModel; }
    MineVipStatusViewModel &vipStatusViewModel() const { return *m_vipStatusViewModel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeLabels();
    void placeLabels();
    template <class ViewModel>
    RequestCompletion answerFor(const QString &member, ViewModel &viewModel, std::function<void()> draw);
    bool isShownMember(const QString &member) const;
    void forgetMember();
    void showLoggedOut();
    void showUnknownBalance();

    QImage m_picture;
    QLabel *m_headerView = nullptr;
    QLabel *m_titleLbl = nullptr;
    QLabel *m_levelLbl = nullptr;
    QLabel *m_depositLbl = nullptr;
    QLabel *m_betLbl = nullptr;
    QLabel *m_primaryAmountKeyLbl = nullptr;
    QLabel *m_gameAmountKeyLbl = nullptr;
    QLabel *m_primaryAmountValueLbl = nullptr;
    QLabel *m_gameAmountValueLbl = nullptr;
    std::shared_ptr<MineBalanceViewModel> m_balanceViewModel;
    std::shared_ptr<MineVipStatusViewModel> m_vipStatusViewModel;
    // The member whose answers the view models hold: another member's money is never shown.
    QString m_member;
    bool m_isBalanceShown = false; // the amounts are m_member's
};
