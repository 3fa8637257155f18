#pragma once

#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"

#include <memory>

class MailVerifySendViewModel;
class QLabel;
class QPushButton;
class RequestOutcome;

// Asks the platform to mail a verification link to the bound address. It shows the address and one button;
// the answer, whatever it is, closes the screen (the platform's toast tells the member what happened).
class MailVerifyController : public BaseViewController {
    Q_OBJECT
public:
    explicit MailVerifyController(QObject *parent = nullptr);
    ~MailVerifyController() override;

    // The bound address; set before the view loads.
    QString mail;

    QLabel *lbl();
    QPushButton *btn();

    // The button's action; one send at a time.
    virtual void btnClicked(SubmitGuard::Hold hold);
    void didSend(const RequestOutcome &outcome);

protected:
    void viewDidLoad() override;

private:
    QLabel *m_lbl = nullptr;
    QPushButton *m_btn = nullptr;
    std::shared_ptr<MailVerifySendViewModel> m_sendViewModel;
};
