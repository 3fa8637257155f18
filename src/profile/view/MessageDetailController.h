#pragma once

#include "app/view/RefreshTableController.h"
#include "app/view/SubmitGuard.h"

#include <QPointer>
#include <memory>

class MessageDetailAddViewModel;
class MessageDetailBodyViewModel;
class MessageDetailBottomView;
class RequestOutcome;

// One conversation with the operator: the messages as bubbles, oldest at the top, and the input bar under
// them with which the member writes to the operator.
class MessageDetailController : public RefreshTableController {
    Q_OBJECT
public:
    explicit MessageDetailController(QObject *parent = nullptr);
    ~MessageDetailController() override;

    QString messageId() const { return m_messageId; }
    void setMessageId(const QString &messageId) { m_messageId = messageId; }

    MessageDetailBottomView *bottomView();
    const MessageDetailBodyViewModel &bodyViewModel() const { return *m_bodyViewModel; }

    void loadData() override;
    // Sends the bar's text; further sends wait until this one's outcome has arrived.
    void sendMessage(const QString &text);
    // Shows the end of the thread, `offset` above the bar.
    void scrollToBottom(qreal offset);

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    std::optional<qreal> heightForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void send(const QString &text, SubmitGuard::Hold hold);
    void didSend(const QString &text, const RequestOutcome &outcome);

    QString m_messageId;
    std::shared_ptr<MessageDetailBodyViewModel> m_bodyViewModel;
    std::shared_ptr<MessageDetailAddViewModel> m_addViewModel;
    QPointer<MessageDetailBottomView> m_bottomView;
    // How far a keyboard reaches into the thread: none here, the bar always sits at the bottom.
    qreal m_offsetY = 0;
    // One message at a time: taps while one is on its way do nothing.
    SubmitGuard *m_sendGuard = nullptr;
    QString m_outgoing;
};
