#pragma once

#include "platform/ui/ReusableView.h"

class QLabel;

namespace kit {

// A section header or footer of a table; the table makes one with textLabel() for a section title.
class TableViewHeaderFooterView : public ReusableView {
    Q_OBJECT
public:
    explicit TableViewHeaderFooterView(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_contentView; }
    // Created on first use; plain text, 15 points in from the left.
    QLabel *textLabel();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_contentView = nullptr;
    QLabel *m_textLabel = nullptr;
};

} // namespace kit
