#pragma once

#include "app/view/BaseViewController.h"
#include "funds/model/ManualConfirmLastRequestModel.h"

#include <QTimer>
#include <memory>
#include <optional>

class ManualConfirmLastResultViewModel;
class QLabel;
class QPushButton;
class RequestOutcome;

// The member's last manual deposit: its bank, its reference and what the platform has made of it so far,
// asked again every few seconds until the platform approves or declines it, the login ends or the page goes
// away, with a way to the customer-service chat.
class ManualSubmitLastResultController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int defaultPollIntervalMs = 3000;

    explicit ManualSubmitLastResultController(QObject *parent = nullptr);
    ~ManualSubmitLastResultController() override;

    const std::optional<ManualConfirmLastRequestModel> &item() const { return m_item; }
    // Shows the record; the first poll fills a page pushed without one.
    void setItem(const ManualConfirmLastRequestModel &item);

    // The time between two polls, for pages made from now on (tests shorten it).
    static void setPollInterval(int ms);
    static int pollInterval();
    bool isPolling() const { return m_timer.isActive(); }

    QLabel *bankLbl() const { return m_bankLbl; }
    QLabel *secureIdLbl() const { return m_secureIdLbl; }
    QLabel *descLbl() const { return m_descLbl; }
    QPushButton *serviceBtn() const { return m_serviceBtn; }

    // Switches to the chat tab; this page stays where it is.
    void serviceBtnClicked();
    void pollLastResult();

    static const QString processingText;
    static const QString approvedText;
    static const QString declinedText;

protected:
    void viewDidLoad() override;

private:
    void build();
    void render();
    void didPoll(const RequestOutcome &outcome);

    std::optional<ManualConfirmLastRequestModel> m_item;
    QWidget *m_container = nullptr;
    QLabel *m_bankLbl = nullptr;
    QLabel *m_secureIdLbl = nullptr;
    QLabel *m_descLbl = nullptr;
    QPushButton *m_serviceBtn = nullptr;
    std::shared_ptr<ManualConfirmLastResultViewModel> m_lastResultViewModel;
    QTimer m_timer;
    bool m_pollOut = false;
};
