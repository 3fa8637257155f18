#pragma once

#include "platform/ui/TableViewCell.h"
#include "profile/model/MessageDetailBodyModel.h"

#include <optional>

class MessageDetailBubble;
class QLabel;

// One message: its date row, the avatar and the bubble, each placed by the frames worked out for it.
class MessageDetailBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit MessageDetailBodyCell(QWidget *parent = nullptr);

    // Fills the row; none keeps what it showed.
    void setItem(const std::optional<MessageDetailBodyModel> &item);

    QLabel *dateLbl() const { return m_dateLbl; }
    QLabel *iconView() const { return m_iconView; }
    MessageDetailBubble *textView() const { return m_textView; }

private:
    QLabel *m_dateLbl = nullptr;
    QLabel *m_iconView = nullptr;
    MessageDetailBubble *m_textView = nullptr;
};
