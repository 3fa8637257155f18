/*
 * A totals row on a column helper that makes each label with AccountHistoryBaseLabel::makeIn in
 * the cell's content view. The six columns are appended once in the constructor, widths then come
 * from setTitleWidth and texts from setItem.
 */
#include "AccountHistoryGameTotalCell.h"

#include "AccountHistoryBaseLabel.h"
#include "AccountHistoryColumns.h"

AccountHistoryGameTotalCell::AccountHistoryGameTotalCell(QWidget *parent)
    : kit::TableViewCell(parent),
      m_columns(std::make_unique<AccountHistoryColumns>(contentView(), &AccountHistoryBaseLabel::makeIn)) {
    setSelectionStyle(SelectionStyle::None);
    for (const char *name : {"gamePlatformLbl", "betLbl", "resultLbl", "winLbl", "lossLbl", "betAndResult"})
        m_columns->append(QString::fromLatin1(name));
}

AccountHistoryGameTotalCell::~AccountHistoryGameTotalCell() = default;

void AccountHistoryGameTotalCell::setTitleWidth(const QList<qreal> &titleWidth) {
    m_titleWidth = titleWidth;
    m_columns->setWidths(titleWidth);
}

void AccountHistoryGameTotalCell::setItem(const std::optional<AccountHistoryGameModel> &item) {
    m_item = item;
    if (!item)
        return;
    // Each sum goes in through its text() form, in the same order as the six column names appended
    // in the constructor.
    m_columns->setTexts({item->gamePlaform, item->betAmount.text(), item->resultAmount.text(),
                         item->winAmount.text(), item->lossAmount.text(), item->betAndResult.text()});
}

AccountHistoryBaseLabel *AccountHistoryGameTotalCell::columnLabel(int column) const {
    // The cast holds because every label here is made by AccountHistoryBaseLabel::makeIn.
    return static_cast<AccountHistoryBaseLabel *>(m_columns->label(column));
}
