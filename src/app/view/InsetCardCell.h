#pragma once

#include "platform/ui/TableViewCell.h"

#include <QMargins>

// A table row shown as a card inside the row: the content view stands `insets` in from the row's edges, and
// the screen's background shows around it.
class InsetCardCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit InsetCardCell(const QMargins &insets, QWidget *parent = nullptr);

    QRect cardFrame() const { return rect().marginsRemoved(m_insets); }

protected:
    void layoutSubviews() override;

private:
    QMargins m_insets;
};
