#pragma once

#include "platform/ui/ReusableView.h"

namespace kit {

// A collection item or section view. Subclasses add their widgets to contentView() (or to the cell).
class CollectionViewCell : public ReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_contentView; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    virtual void layoutSubviews() {}

private:
    QWidget *m_contentView = nullptr;
};

} // namespace kit
