/*
 * Runs one message thread as a table whose rows are the body view model's messages, with the send
 * bar pinned under it in the same container. The metrics set at construction give each message its
 * cell height, and loadData refreshes the thread and scrolls to its end. A send goes from the
 * bar's sendHandle through sendMessage into the SubmitGuard, which calls send with a hold. On
 * success didSend appends a locally dated message, reloads, scrolls and clears the bar.
 */
#include "MessageDetailController.h"

#include "MessageDetailBodyCell.h"
#include "MessageDetailBottomView.h"
#include "MessageDetailBubble.h"
#include "MessageDetailTextView.h"
#include "app/model/DateFormatter.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenMetrics.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "profile/viewmodel/MessageDetailAddViewModel.h"
#include "profile/viewmodel/MessageDetailBodyViewModel.h"

#include <QDateTime>
#include <algorithm>

using namespace kit::anchors;

// The guard's action takes no text and reads m_outgoing, so the text must be stored before each
// press.
MessageDetailController::MessageDetailController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent),
      m_bodyViewModel(std::make_shared<MessageDetailBodyViewModel>()),
      m_addViewModel(std::make_shared<MessageDetailAddViewModel>()),
      m_sendGuard(
          new SubmitGuard([this](SubmitGuard::Hold hold) { send(m_outgoing, std::move(hold)); }, this)) {
    // The screen width is captured once here and used for every message measured later, both
    // loaded and locally appended ones.
    m_bodyViewModel->metrics = MessageDetailBubble::layoutMetrics(screenWidth());
}

MessageDetailController::~MessageDetailController() = default;

MessageDetailBottomView *MessageDetailController::bottomView() {
    // Loading the view first means the bar exists before it is returned.
    loadViewIfNeeded();
    return m_bottomView;
}

// The bar is part of this screen's own view, under the table: it is there whenever the screen is.
void MessageDetailController::loadView() {
    RefreshTableController::loadView();
    kit::TableView *table = tableView();
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("messageDetailView"));
    table->setParent(container); // first child: the refresh header finds the table
    m_bottomView = new MessageDetailBottomView(container);
    m_bottomView->sendHandle = [this](const QString &text) { sendMessage(text); };
    setView(container);
    kit::AnchorLayout *layout = kit::AnchorLayout::of(container);
    // The bar is anchored to the container's bottom raised by m_offsetY, which stays 0 here. The
    // table fills from the top down to the bar's top, so the two never overlap.
    layout->place(m_bottomView)
        .left(leftOf(container))
        .right(rightOf(container))
        .bottom(bottomOf(container) - m_offsetY)
        .height(MessageDetailBottomView::barHeight);
    layout->place(table)
        .left(leftOf(container))
        .right(rightOf(container))
        .top(topOf(container))
        .bottom(topOf(m_bottomView));
}

void MessageDetailController::viewDidLoad() {
    RefreshTableController::viewDidLoad();
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("messageTable"));
    table->registerCell<MessageDetailBodyCell>();
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
}

void MessageDetailController::loadData() {
    // The id is copied on every load, so a setMessageId after the first load takes effect on the
    // next refresh.
    m_bodyViewModel->messageId = m_messageId;
    // Every outcome ends the refresh and keeps the thread unless a usable reply replaced it.
    ScreenActions::runListLoad(this, *m_bodyViewModel, isDropDown(), [this](const RequestOutcome &outcome) {
        endRefresh(outcome);
        scrollToBottom(m_offsetY);
    });
}

// A thread shorter than the table starts at the top rather than hanging below an empty space.
void MessageDetailController::scrollToBottom(qreal offset) {
    kit::TableView *table = tableView();
    // end puts the content's bottom at the table's bottom, moved by offset; e.g. content 1200 high
    // in a table 500 high with offset 0 gives 700. A short thread's negative end is clamped up to
    // the minimum offset.
    const qreal end = table->contentSize().height() - table->height() + offset;
    const qreal y =
        std::clamp(end, table->minimumContentOffset().y(), table->maximumContentOffset().y() + offset);
    table->setContentOffset(QPointF(table->contentOffset().x(), y));
}

void MessageDetailController::sendMessage(const QString &text) {
    // Stored first because the guard's action reads m_outgoing rather than taking the text as an
    // argument.
    m_outgoing = text;
    m_sendGuard->press();
}

void MessageDetailController::send(const QString &text, SubmitGuard::Hold hold) {
    // The parameters are replaced as a whole on each send, so nothing of an earlier send remains.
    m_addViewModel->parameters = {{QStringLiteral("messageId"), m_messageId},
                                  {QStringLiteral("message"), text}};
    // The completion captures text by value, so didSend appends exactly what this request sent.
    ScreenActions::runRequest(
        this, *m_addViewModel, QStringLiteral("消息发送中..."),
        [this, text](const RequestOutcome &outcome) { didSend(text, outcome); }, std::move(hold));
}

// A failure keeps the text in the bar for another try; the failure has been shown.
void MessageDetailController::didSend(const QString &text, const RequestOutcome &outcome) {
    if (!outcome.isSuccess())
        return;
    // The pattern is set on every call rather than assumed from earlier use of the shared
    // formatter.
    DateFormatter &formatter = sharedDateFormatter();
    formatter.setDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    MessageDetailBodyModel message;
    message.date = formatter.stringFromDate(QDateTime::currentDateTime());
    message.message = text;
    message.flag = QStringLiteral("player");
    // Prepared with the same metrics as loaded messages, so its cellHeight is known before the
    // table reloads.
    message.prepare(m_bodyViewModel->metrics);
    m_bodyViewModel->modelData.append(message);
    tableView()->reloadData();
    scrollToBottom(m_offsetY);
    // The bar is cleared only after success and after the row is added.
    m_bottomView->textView()->setText(QString());
}

int MessageDetailController::numberOfRows(kit::TableView *, int) {
    return int(m_bodyViewModel->modelData.size());
}

kit::TableViewCell *MessageDetailController::cellForRow(kit::TableView *tableView,
                                                        const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<MessageDetailBodyCell>(indexPath);
    // itemAt returns an optional that is handed to the cell as it is.
    cell->setItem(kit::itemAt(m_bodyViewModel->modelData, indexPath.row));
    return cell;
}

std::optional<qreal> MessageDetailController::heightForRow(kit::TableView *,
                                                           const kit::IndexPath &indexPath) {
    const std::optional<MessageDetailBodyModel> message =
        kit::itemAt(m_bodyViewModel->modelData, indexPath.row);
    // A row outside modelData gets a height of 0 instead of failing.
    return message ? message->cellHeight : 0;
}
