#pragma once

#include "platform/ui/TableViewCell.h"

// A table row shown as a white card with rounded corners, as wide as the row and leaving `rowGap` of it free
// below; the table's background shows around it. A row's views go on `card()`.
class RoundedCardCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static constexpr int rowGap = 10;
    static constexpr qreal cornerRadius = 10;

    explicit RoundedCardCell(QWidget *parent = nullptr);

    QWidget *card() const { return m_card; }

private:
    QWidget *m_card = nullptr;
};
