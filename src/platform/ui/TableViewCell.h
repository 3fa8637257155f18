/*
 * Declares the table row widget: a contentView that subclasses fill, two labels made on first use,
 * a selection style that decides whether a press is highlighted, an accessory that narrows the
 * content, and separator settings that the table pushes in and the cell paints.
 */
#pragma once

#include "platform/ui/ReusableView.h"

class QLabel;

namespace kit {

// A table row. Subclasses add their widgets to contentView(); the separator is drawn by the cell.
class TableViewCell : public ReusableView {
    Q_OBJECT
public:
    enum class SelectionStyle { None, Default };
    enum class AccessoryType { None, DisclosureIndicator };

    explicit TableViewCell(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_contentView; }
    // Created on first use.
    QLabel *textLabel();
    QLabel *detailTextLabel();

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    AccessoryType accessoryType() const { return m_accessory; }
    void setAccessoryType(AccessoryType type);

    // Set by the table view.
    void setSeparator(bool visible, const QColor &color, qreal leftInset, qreal rightInset);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // An override replaces the whole layout, including contentView's frame, unless it calls this
    // base version.
    virtual void layoutSubviews();

private:
    QWidget *m_contentView = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailTextLabel = nullptr;
    QColor m_separatorColor;
    qreal m_separatorLeft = 15;
    qreal m_separatorRight = 0;
    // Off until setSeparator turns it on, so a cell used outside a table draws no line.
    bool m_separatorVisible = false;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessory = AccessoryType::None;
};

} // namespace kit
