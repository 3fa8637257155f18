#pragma once

#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"

#include <memory>

class AmountField;
class BankAccountBodyViewModel;
class ChoiceNotice;
class MineBalanceViewModel;
class QLabel;
class QPushButton;
class QTimer;
class RequestOutcome;
class SubmitHint;
class WithdrawalBankCardContainer;
class WithdrawalBindBankCardView;
class WithdrawalBodyViewModel;
class WithdrawalMainWalletContainer;

namespace kit {
class SeenTimer;
}

// The withdrawal: the main wallet, the member's cards (or a row to bind one), the amount and "取款". The
// platform checks the amount's limits; the screen asks for a whole amount and a card on screen.
class WithdrawalController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr qreal bindBankCardViewH = 64;
    static constexpr qreal bankCardContainerH = 100;
    // How long the success toast stays before the screen leaves.
    static constexpr int popDelayMs = 2000;

    explicit WithdrawalController(QObject *parent = nullptr);
    ~WithdrawalController() override;

    void viewWillAppear(bool animated) override;

    WithdrawalMainWalletContainer *mainWalletContainer();
    WithdrawalBindBankCardView *bindBankCardView();
    // The row that asks for the cards again after their load failed.
    WithdrawalBindBankCardView *cardsRetryView();
    WithdrawalBankCardContainer *bankCardContainer();
    // Says that the card the member had on screen is gone and the default shows in its place.
    QLabel *cardNoticeLbl();
    AmountField *titleTextField();
    QLabel *tipsLbl();
    QPushButton *withdrawalBtn();
    QWidget *bankCardPlaceholderView();
    // True from a success until the screen's own pop is due.
    bool isPopPending() const;
    // Card-list asks sent and not yet answered.
    int cardAsksOut() const;

protected:
    void viewDidLoad() override;

private:
    // The card list as the screen has it: asked for with nothing shown yet, shown (cards or none), or failed.
    // Retrying: asked again after a failure; the row that asked stays in place and says so. Refreshing: asked
    // again while shown; what is shown may list a card removed elsewhere.
    enum class Cards { Loading, Retrying, Shown, Refreshing, Failed };

    void buildViews();
    void buildCardRows();
    void placeViews();
    void startAnew();
    void loadData();
    void loadCards();
    void cardsLoaded(const RequestOutcome &outcome);
    void showCards(Cards cards, bool hasCards = false);
    void showCardRow(QWidget *row);
    void cardNoticeChanged();
    QString whyNoCards() const;
    void withdrawalBtnClicked(SubmitGuard::Hold hold);
    void didWithdraw(const RequestOutcome &outcome);
    void popIfStillOnTop();
    void openBankAccounts();
    void openBankInfo(int index);

    std::unique_ptr<BankAccountBodyViewModel> m_bankCardViewModel;
    std::unique_ptr<WithdrawalBodyViewModel> m_bodyViewModel;
    std::unique_ptr<MineBalanceViewModel> m_balanceViewModel;
    WithdrawalMainWalletContainer *m_mainWalletContainer = nullptr;
    QWidget *m_bankCardPlaceholderView = nullptr;
    WithdrawalBindBankCardView *m_bindBankCardView = nullptr;
    WithdrawalBindBankCardView *m_cardsRetryView = nullptr;
    Cards m_cards = Cards::Loading;
    WithdrawalBankCardContainer *m_bankCardContainer = nullptr;
    QLabel *m_cardNoticeLbl = nullptr;
    // Says when the card shown took the place of one that left; a press then may aim at the card that left.
    ChoiceNotice *m_cardNotice = nullptr;
    // Runs for a moment on screen after a list asked again has been shown.
    kit::SeenTimer *m_cardsShownTimer = nullptr;
    AmountField *m_titleTextField = nullptr;
    QLabel *m_tipsimg = nullptr;
    QLabel *m_tipsLbl = nullptr;
    QPushButton *m_withdrawalBtn = nullptr;
    SubmitGuard *m_guard = nullptr;
    SubmitHint *m_submitHint = nullptr;
    QTimer *m_popTimer = nullptr;
};
