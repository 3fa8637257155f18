/*
 * A record-table row that owns a strip of column labels only when it is built with names. Widths
 * and texts are pushed into that strip as they arrive. The public base row has no strip: it still
 * stores its widths and item but shows nothing.
 */
#include "AccountHistoryBaseCell.h"

#include "AccountHistoryBaseLabel.h"
#include "AccountHistoryColumns.h"

AccountHistoryBaseCell::AccountHistoryBaseCell(QWidget *parent) : kit::TableViewCell(parent) {
    setSelectionStyle(SelectionStyle::None);
}

AccountHistoryBaseCell::AccountHistoryBaseCell(const QStringList &columnNames, QWidget *parent)
    : AccountHistoryBaseCell(parent) {
    // Every label comes from AccountHistoryBaseLabel's factory, which is what makes the
    // static_cast in columnLabel hold.
    m_columns = std::make_unique<AccountHistoryColumns>(contentView(), &AccountHistoryBaseLabel::makeIn);
    for (const QString &name : columnNames)
        m_columns->append(name);
}

AccountHistoryBaseCell::~AccountHistoryBaseCell() = default;

void AccountHistoryBaseCell::setTitleWidth(const QList<qreal> &titleWidth) {
    m_titleWidth = titleWidth;
    // The widths are stored even without a strip, so titleWidth() still reports them.
    if (m_columns)
        m_columns->setWidths(titleWidth);
}

void AccountHistoryBaseCell::setItem(const std::optional<AccountHistoryBodyModel> &item) {
    m_item = item;
    // A nullopt item leaves the previous texts on screen instead of clearing them.
    if (m_columns && item)
        m_columns->setTexts(columnTexts(*item));
}

int AccountHistoryBaseCell::columnCount() const {
    return m_columns ? m_columns->count() : 0;
}

AccountHistoryBaseLabel *AccountHistoryBaseCell::columnLabel(int column) const {
    return m_columns ? static_cast<AccountHistoryBaseLabel *>(m_columns->label(column)) : nullptr;
}

QStringList AccountHistoryBaseCell::columnTexts(const AccountHistoryBodyModel &) const {
    // Returning no texts makes setTexts empty every column.
    return {};
}
