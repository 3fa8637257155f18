/*
 * Styles a profile row once, in the constructor: the title sits on the left in black and the value
 * on the right in light gray, on white, with no selection highlight. setItem then fills both
 * labels, the accessible name and the accessible description from the item.
 */
#include "AccountInfoBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"

#include "platform/ui/ViewStyle.h"

#include <QLabel>

AccountInfoBodyCell::AccountInfoBodyCell(QWidget *parent) : kit::TableViewCell(parent) {
    setObjectName(QStringLiteral("accountInfoBodyCell"));
    setSelectionStyle(SelectionStyle::None);
    kit::ViewStyle::setBackgroundColor(this, Theme::white());
    textLabel()->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::setTextColor(textLabel(), Theme::black());
    textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    detailTextLabel()->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::setTextColor(detailTextLabel(), Theme::lightGray());
    detailTextLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void AccountInfoBodyCell::setItem(const std::shared_ptr<AccountInfoFillModel> &item) {
    if (!item)
        return;
    m_item = item;
    textLabel()->setText(item->title);
    detailTextLabel()->setText(item->value);
    // The attribute is set for both states, so a reused cell that is given an enabled item takes
    // taps again.
    setAttribute(Qt::WA_TransparentForMouseEvents, item->isDisable);
    setAccessibleName(item->title);
    setAccessibleDescription(item->value);
}
