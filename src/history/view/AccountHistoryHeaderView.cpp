/*
 * Builds the history header: a date field over the left half with start and end labels laid on it,
 * a centred vertical separator, and the record-type button on the right half. Both dates begin as
 * today, from the injected clock or the system date. Confirming in the date panel writes the day
 * into the start or end label and then calls dateConfirm. A press on the type button calls
 * typeClicked with that button. Controls on either side stay 30 off the centre line.
 */
#include "AccountHistoryHeaderView.h"

#include "AccountHistoryDateTextField.h"
#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "app/view/form/DatePanel.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

AccountHistoryHeaderView::AccountHistoryHeaderView(std::function<QDate()> clock, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("headerView"));
    kit::ViewStyle::setBackgroundColor(this, Theme::white());
    // Today is read before clock is moved into the field, since the moved-from function can no
    // longer be relied on.
    const QString today = DatePanel::dateText(clock ? clock() : QDate::currentDate());
    m_dateTextField = new AccountHistoryDateTextField(std::move(clock), this);
    m_dateTextField->confirmHandler = [this](const QString &text, bool isStartDate) {
        (isStartDate ? m_startDateLbl : m_endDateLbl)->setText(text);
        if (dateConfirm)
            dateConfirm();
    };
    m_startDateLbl = makeDateLabel(QStringLiteral("startDateLbl"), today);
    m_endDateLbl = makeDateLabel(QStringLiteral("endDateLbl"), today);
    m_line = ThemeControls::separator(this, Theme::lightGray());
    m_line->setObjectName(QStringLiteral("line"));
    makeTypeButton();
    placeViews();
}

// The dates lie over the field and let touches through, so a tap anywhere on the left half opens the panel.
QLabel *AccountHistoryHeaderView::makeDateLabel(const QString &name, const QString &today) {
    QLabel *label =
        ThemeControls::label(today, Theme::font(Theme::TextStyle::Callout), Theme::lightGray(), this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void AccountHistoryHeaderView::makeTypeButton() {
    m_typeBtn = new QPushButton(QStringLiteral("返水历史"), this);
    m_typeBtn->setObjectName(QStringLiteral("typeBtn"));
    m_typeBtn->setIcon(kit::Images::icon(QStringLiteral("DownArrowGray")));
    m_typeBtn->setIconSize(QSize(12, 12));
    // The arrow stands after the title.
    m_typeBtn->setLayoutDirection(Qt::RightToLeft);
    ThemeControls::styleBareButton(m_typeBtn, Theme::font(Theme::TextStyle::Callout), Theme::lightGray());
    connect(m_typeBtn, &QPushButton::clicked, this, &AccountHistoryHeaderView::typeBtnClicked);
}

void AccountHistoryHeaderView::typeBtnClicked() {
    if (typeClicked)
        typeClicked(m_typeBtn);
}

void AccountHistoryHeaderView::placeViews() {
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_dateTextField)
        .left(leftOf(this) + 30)
        .right(centerXOf(this) - 30)
        .top(topOf(this))
        .bottom(bottomOf(this));
    layout->place(m_startDateLbl)
        .top(topOf(m_dateTextField))
        .left(leftOf(m_dateTextField))
        .height(heightOf(m_dateTextField) * 0.5)
        .right(rightOf(m_dateTextField) - AccountHistoryDateTextField::rightViewW);
    layout->place(m_endDateLbl)
        .bottom(bottomOf(this))
        .left(leftOf(this))
        .right(rightOf(m_startDateLbl))
        .height(heightOf(m_startDateLbl));
    // A 1-wide line, half the header's height, centred in the view.
    layout->place(m_line).center(this).width(1).height(heightOf(this) * 0.5);
    layout->place(m_typeBtn)
        .left(centerXOf(this) + 30)
        .right(rightOf(this) - 30)
        .top(topOf(this))
        .bottom(bottomOf(this));
}
