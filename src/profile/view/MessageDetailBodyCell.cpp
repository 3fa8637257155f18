/*
 * Builds a message row whose parts are placed by hand. setItem copies the date, avatar and bubble
 * frames from the model onto the widgets instead of using a layout, so those frames must already
 * fit the row. The date label hides when its frame is empty. The bubble's background tells the
 * operator's messages from the member's.
 */
#include "MessageDetailBodyCell.h"

#include "MessageDetailBubble.h"
#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>

MessageDetailBodyCell::MessageDetailBodyCell(QWidget *parent) : kit::TableViewCell(parent) {
    setObjectName(QStringLiteral("messageDetailBodyCell"));
    setSelectionStyle(SelectionStyle::None);
    kit::ViewStyle::setBackgroundColor(this, Theme::clear());
    QWidget *content = contentView();
    m_dateLbl = ThemeControls::label(QString(), Theme::systemFont(13), Theme::gray(), content);
    m_dateLbl->setObjectName(QStringLiteral("dateLbl"));
    m_dateLbl->setAlignment(Qt::AlignCenter);
    m_iconView = new QLabel(content);
    m_iconView->setObjectName(QStringLiteral("iconView"));
    m_iconView->setScaledContents(true);
    // Every row shows the same avatar image; only its frame changes from one message to the next.
    m_iconView->setPixmap(kit::Images::pixmap(QStringLiteral("MinePersonalInfoHeader"), QSize(45, 45)));
    m_textView = new MessageDetailBubble(content);
    // The bubble only draws the message, which its row reads: the keys reach the row for it.
    m_textView->setFocusProxy(this);
}

void MessageDetailBodyCell::setItem(const std::optional<MessageDetailBodyModel> &item) {
    if (!item)
        return;
    m_dateLbl->setText(item->date);
    m_dateLbl->setGeometry(item->dateFrame.toRect());
    m_dateLbl->setVisible(!item->dateFrame.isEmpty());
    m_iconView->setGeometry(item->iconFrame.toRect());
    m_textView->setText(item->message);
    // toAlignedRect rounds outward, so the bubble never comes out smaller than its worked-out
    // frame. The date and avatar use toRect, which rounds each value to the nearest integer.
    m_textView->setGeometry(item->textFrame.toAlignedRect());
    m_textView->setBackgroundImage(item->isOperator() ? QStringLiteral("MinePersonalInfoMessageOther")
                                                      : QStringLiteral("MinePersonalInfoMessageSelf"));
    const QString author = item->isOperator() ? QStringLiteral("客服") : QStringLiteral("我");
    // The spoken name joins the author and the bubble's shown text, such as 客服： followed by the
    // message. The date goes into the description.
    const QString name = author + QStringLiteral("：") + MessageDetailBubble::shownText(item->message);
    m_textView->setAccessibleName(name);
    setAccessibleName(name);
    setAccessibleDescription(item->date);
}
