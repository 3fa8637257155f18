/*
 * A table cell showing one game wallet: its name on the left and its balance on the right, both
 * centred vertically. setItem copies the wallet into both labels and into the accessible name and
 * description.
 */
#include "TransferBodyCell.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"

#include <QLabel>

using namespace kit::anchors;

TransferBodyCell::TransferBodyCell(QWidget *parent) : kit::TableViewCell(parent) {
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    m_titleLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::black(), content);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_valueLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Caption), Theme::lightGray(), content);
    m_valueLbl->setObjectName(QStringLiteral("valueLbl"));
    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    layout->place(m_titleLbl).left(leftOf(content) + Theme::margin).centerY(centerYOf(content));
    layout->place(m_valueLbl).right(rightOf(content) - Theme::margin).centerY(centerYOf(content));
}

void TransferBodyCell::setItem(const std::optional<MineBalanceSubWalletModel> &item) {
    // An empty optional returns before anything changes, so the stored wallet and the label texts
    // stay as they were.
    if (!item)
        return;
    m_item = item;
    m_titleLbl->setText(item->game);
    m_valueLbl->setText(item->amount.displayText());
    setAccessibleName(item->game);
    // The description is read back from the label, so a screen reader hears the same balance text
    // that is shown.
    setAccessibleDescription(m_valueLbl->text());
}
