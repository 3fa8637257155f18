#pragma once

#include "platform/ui/TableViewCell.h"

#include <QColor>
#include <QMargins>

// A table row shown as a card inside the row: the content view stands `insets` in from the row's edges, and
// the screen's background shows around it.
class InsetCardCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit InsetCardCell(const QMargins &insets, QWidget *parent = nullptr);

    QRect cardFrame() const { return rect().marginsRemoved(m_insets); }
    // The row draws the card itself, a box of that colour rounded at every corner, behind its content.
    void setCardColor(const QColor &color, qreal cornerRadius);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins m_insets;
    QColor m_cardColor; // none drawn while invalid
    qreal m_cardCornerRadius = 0;
};
