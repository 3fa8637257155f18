#pragma once

#include "app/model/DiscountsBodyModel.h"
#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"
#include "funds/model/ManualConfirmBodyModel.h"
#include "funds/view/DepositChannelForm.h"

#include <QImage>
#include <memory>

class AccountInfoValueViewModel;
class AmountField;
class DepositConfirmDiscountsSelectContainer;
class DepositConfirmMoneyContainer;
class DiscountsBodyViewModel;
class FormColumn;
class LeftTitleTextField;
class ManualConfirmBankInfoContainer;
class ManualConfirmBodyViewModel;
class ManualConfirmLastResultViewModel;
class ManualConfirmSubmitViewModel;
class ManualConfirmVirtualCoinView;
class QLabel;
class QPushButton;
class RequestOutcome;
class SubmitHint;

// The form of a manual deposit: the member transfers money by bank or in virtual coin to the receiving
// account shown here, then reports the transfer with its amount and an optional promotion, and follows it
// on the result page. Opening the form while the last deposit is still being looked at goes straight to
// that page.
class ManualConfirmController : public BaseViewController, public DepositChannelForm {
    Q_OBJECT
public:
    explicit ManualConfirmController(QObject *parent = nullptr);
    ~ManualConfirmController() override;

    QString bankTypeId() const { return m_bankTypeId; }
    void setBankTypeId(const QString &bankTypeId) override { m_bankTypeId = bankTypeId; }

    // The account and limits of the last form reply (all empty before it).
    const ManualConfirmBodyModel &formData() const;
    bool isCoinMode() const;

    // The screen's parts; each call loads the view first.
    FormColumn *form();
    ManualConfirmBankInfoContainer *bankInfoContainer();
    QLabel *tipsLbl();
    LeftTitleTextField *firstNameTextField();
    DepositConfirmMoneyContainer *moneyContainer();
    ManualConfirmVirtualCoinView *virtualCoinView();
    DepositConfirmDiscountsSelectContainer *discountsSelectContainer();
    QPushButton *submitBtn();

    // The QR picture's sheet: "保存图片", "复制图片" (its address), "取消".
    void showQRCodeActions(const QImage &image);
    void saveQRCodeImage(const QImage &image);

protected:
    void viewDidLoad() override;

private:
    void build();
    void loadFormData();
    void didLoadLastResult(const RequestOutcome &outcome);
    void loadPromotions();
    void loadForm();
    void applyForm(bool withLimits);
    AmountField *amountField() const;
    void showRangeHint();
    void submitDeposit(SubmitGuard::Hold hold);
    void didSubmit(const RequestOutcome &outcome);
    void saveToAlbum(const QImage &image);
    void showPromotion(const std::shared_ptr<DiscountsBodyModel> &promotion);

    QString m_bankTypeId;
    std::shared_ptr<ManualConfirmBodyViewModel> m_confirmBodyViewModel;
    std::shared_ptr<ManualConfirmSubmitViewModel> m_submitViewModel;
    std::shared_ptr<DiscountsBodyViewModel> m_discountsBodyViewModel;
    std::shared_ptr<AccountInfoValueViewModel> m_valueViewModel;
    std::shared_ptr<ManualConfirmLastResultViewModel> m_lastResultViewModel;
    FormColumn *m_form = nullptr;
    ManualConfirmBankInfoContainer *m_bankInfoContainer = nullptr;
    QLabel *m_tipsLbl = nullptr;
    LeftTitleTextField *m_firstNameTextField = nullptr;
    DepositConfirmMoneyContainer *m_moneyContainer = nullptr;
    ManualConfirmVirtualCoinView *m_virtualCoinView = nullptr;
    DepositConfirmDiscountsSelectContainer *m_discountsSelectContainer = nullptr;
    QPushButton *m_submitBtn = nullptr;
    SubmitGuard *m_submitGuard = nullptr;
    SubmitHint *m_submitHint = nullptr;
    bool m_formAnswered = false;
};
