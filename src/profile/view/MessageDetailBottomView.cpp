/*
 * Builds the input bar: a full-height send button 60 wide fixed to the right edge, with the text
 * view filling the rest of the bar to its left. A click hands the whole text to sendHandle. The
 * view itself neither clears nor stores the text, so what follows a send is up to the handler.
 */
#include "MessageDetailBottomView.h"

#include "MessageDetailTextView.h"
#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QPushButton>

using namespace kit::anchors;

MessageDetailBottomView::MessageDetailBottomView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("messageBottomView"));
    m_sendBtn = new QPushButton(this);
    m_sendBtn->setObjectName(QStringLiteral("sendBtn"));
    m_sendBtn->setAccessibleName(QStringLiteral("发送"));
    m_sendBtn->setIcon(kit::Images::icon(QStringLiteral("MinePersonalInfoMessageSend")));
    m_sendBtn->setIconSize(QSize(24, 24));
    m_sendBtn->setCursor(Qt::PointingHandCursor);
    ThemeControls::styleFilledButton(m_sendBtn, Theme::themeColor(), Theme::white(), 0);
    connect(m_sendBtn, &QPushButton::clicked, this, &MessageDetailBottomView::sendBtnClicked);

    m_textView = new MessageDetailTextView(this);
    m_textView->setTextFont(Theme::systemFont(15));
    m_textView->setPlaceholder(QStringLiteral("请输入您要发送的信息"));
    m_textView->setPlaceholderColor(Theme::lightGray());
    kit::ViewStyle::setBackgroundColor(m_textView, Theme::white());
    // Both the widget and its viewport are painted white, since the viewport draws the area inside
    // the frame on its own.
    kit::ViewStyle::setBackgroundColor(m_textView->viewport(), Theme::white());

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_sendBtn).top(topOf(this)).right(rightOf(this)).bottom(bottomOf(this)).width(60);
    layout->place(m_textView)
        .left(leftOf(this))
        .top(topOf(this))
        .bottom(bottomOf(this))
        .right(leftOf(m_sendBtn));
}

// Spaces and line breaks count as text: the member meant to send them.
void MessageDetailBottomView::sendBtnClicked() {
    const QString text = m_textView->text();
    // An empty box or an unset handler ends the click silently, and the text stays as typed.
    if (!text.isEmpty() && sendHandle)
        sendHandle(text);
}
