#pragma once

#include "app/model/DiscountsBodyModel.h"
#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"
#include "funds/view/DepositChannelForm.h"

#include <QPointer>
#include <QUrl>
#include <memory>
#include <optional>

class AutoConfirmBodyViewModel;
class AutoConfirmSubmitViewModel;
class DepositConfirmDiscountsSelectContainer;
class DepositConfirmMoneyContainer;
class DiscountsBodyViewModel;
class QLabel;
class QPushButton;
class RequestOutcome;
class SubmitHint;

// The online deposit form of a payment channel: an amount at least the channel's minimum and an optional
// promotion; "确认提交" asks for the payment provider's page and opens it in the browser. Back from there,
// the form asks whether the payment went through and leads to the wallets.
class AutoConfirmController : public BaseViewController, public DepositChannelForm {
    Q_OBJECT
public:
    explicit AutoConfirmController(QObject *parent = nullptr);
    ~AutoConfirmController() override;

    const QString &bankTypeId() const { return m_bankTypeId; }
    void setBankTypeId(const QString &bankTypeId) override { m_bankTypeId = bankTypeId; }

    // The screen's parts; each call loads the view first.
    DepositConfirmMoneyContainer *moneyContainer();
    DepositConfirmDiscountsSelectContainer *discountsSelectContainer();
    QPushButton *submitBtn();

    bool isGetURLSuccess() const { return m_isGetURLSuccess; }

    // The payment page's address as the provider sent it, read leniently (escapes kept as they are);
    // nullopt unless it is an http or https address with a host.
    static std::optional<QUrl> paymentUrl(const QString &address);

    // Back from another app: asks once whether the payment went through.
    void willEnterForeground();

protected:
    void viewDidLoad() override;

private:
    void makeViews();
    void placeViews();
    void didLoadForm(const RequestOutcome &outcome);
    void loadPromotions();
    void didLoadPromotions(const RequestOutcome &outcome);
    void btnClicked(SubmitGuard::Hold hold);
    void didSubmit(const RequestOutcome &outcome);
    void showDetails(const std::shared_ptr<DiscountsBodyModel> &promotion);
    void showPaymentAlert();

    QString m_bankTypeId;
    DepositConfirmMoneyContainer *m_moneyContainer = nullptr;
    DepositConfirmDiscountsSelectContainer *m_discountsSelectContainer = nullptr;
    QPushButton *m_submitBtn = nullptr;
    SubmitGuard *m_submitGuard = nullptr;
    std::shared_ptr<AutoConfirmBodyViewModel> m_confirmBodyViewModel;
    std::shared_ptr<AutoConfirmSubmitViewModel> m_submitViewModel;
    std::shared_ptr<DiscountsBodyViewModel> m_discountsBodyViewModel;
    SubmitHint *m_submitHint = nullptr;
    bool m_formAnswered = false;
    bool m_isGetURLSuccess = false;
};
