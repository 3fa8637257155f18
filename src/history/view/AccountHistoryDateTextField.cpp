/*
 * Builds the header's date control: a frameless field painted clear, a grey down arrow as its
 * right view, and a date panel attached to it whose confirmation is passed on through
 * confirmHandler.
 */
#include "AccountHistoryDateTextField.h"

#include "app/model/Theme.h"
#include "app/view/form/DatePanel.h"
#include "platform/ui/Images.h"

#include <QLabel>

AccountHistoryDateTextField::AccountHistoryDateTextField(std::function<QDate()> clock, QWidget *parent)
    : BaseTextField(parent) {
    setObjectName(QStringLiteral("dateTextField"));
    setAccessibleName(QStringLiteral("选择日期"));
    setFrame(false);
    // No text and no caret (drawn in the text colour): the field only opens the panel.
    setCursor(Qt::PointingHandCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, Theme::clear());
    palette.setColor(QPalette::Base, Theme::clear());
    setPalette(palette);

    m_arrowView = new QLabel();
    m_arrowView->setObjectName(QStringLiteral("arrowView"));
    m_arrowView->setPixmap(kit::Images::pixmap(QStringLiteral("DownArrowGray"), QSize(12, 12)));
    m_arrowView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fixed at rightViewW, the width the header takes off the start-date label, so the dates end
    // where the arrow begins.
    m_arrowView->setFixedWidth(int(rightViewW));
    setRightView(m_arrowView);

    m_datePanel = new DatePanel(std::move(clock));
    m_datePanel->attach(this);
    // confirmHandler is read when the panel confirms, so a handler set after construction is still
    // called, and an empty one is skipped.
    m_datePanel->confirmed = [this](const QString &text, bool isStart) {
        if (confirmHandler)
            confirmHandler(text, isStart);
    };
}
