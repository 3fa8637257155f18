/*
 * Lays out and draws one table row. A content widget fills the cell, less room at the right for an
 * accessory, and the optional text and detail labels are made inside it on first use and share one
 * inset rectangle. paintEvent draws the pressed highlight, the disclosure chevron and the bottom
 * separator whose settings the table pushes in through setSeparator. Presses go through
 * ReusableView's press tracking, and a release that completes a tap emits tapped().
 */
#include "platform/ui/TableViewCell.h"

#include "platform/core/Palette.h"
#include "platform/ui/CellAccessible.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace kit {

namespace {
// Width taken from the right of the cell for any accessory other than None; layoutSubviews narrows
// contentView by this much.
constexpr int kAccessoryWidth = 30;

// Shared label setup: plain text, so strings are shown literally and never read as rich text; a
// pixel size; and the color as the WindowText role of the label's own palette. show() is needed
// because a child made after its parent is already visible stays hidden until shown.
QLabel *makeLabel(QWidget *parent, int pixelSize, const QColor &color) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->show();
    return label;
}
} // namespace

// contentView is made here, so it exists for subclasses and for layoutSubviews before any label is
// asked for.
TableViewCell::TableViewCell(QWidget *parent) : ReusableView(parent) {
    CellAccessible::installFactory();
    setBackgroundColor(Palette::white());
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

// The first call makes the label and runs layoutSubviews so it gets its frame at once instead of
// waiting for the next resize.
QLabel *TableViewCell::textLabel() {
    if (!m_textLabel) {
        m_textLabel = makeLabel(m_contentView, 17, Qt::black);
        m_textLabel->setObjectName(QStringLiteral("textLabel"));
        layoutSubviews();
    }
    return m_textLabel;
}

// Covers the same rectangle as textLabel but aligned right, so the two share one line: title at
// the left, detail at the right.
QLabel *TableViewCell::detailTextLabel() {
    if (!m_detailTextLabel) {
        m_detailTextLabel = makeLabel(m_contentView, 17, QColor(142, 142, 147));
        m_detailTextLabel->setObjectName(QStringLiteral("detailTextLabel"));
        m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layoutSubviews();
    }
    return m_detailTextLabel;
}

// Relayout because contentView's width depends on the accessory; repaint because the chevron is
// painted by the cell, not by a child.
void TableViewCell::setAccessoryType(AccessoryType type) {
    m_accessory = type;
    layoutSubviews();
    update();
}

// Only stores the values and repaints; the line is painted in paintEvent, so no geometry changes.
void TableViewCell::setSeparator(bool visible, const QColor &color, qreal leftInset, qreal rightInset) {
    m_separatorVisible = visible;
    m_separatorColor = color;
    m_separatorLeft = leftInset;
    m_separatorRight = rightInset;
    update();
}

void TableViewCell::resizeEvent(QResizeEvent *event) {
    ReusableView::resizeEvent(event);
    layoutSubviews();
}

// Example: a 320x44 cell with a disclosure indicator gets a 290x44 contentView, and labels at x 15
// with width 260. Runs on resize, on label creation and on accessory change.
void TableViewCell::layoutSubviews() {
    const int accessory = m_accessory == AccessoryType::None ? 0 : kAccessoryWidth;
    m_contentView->setGeometry(0, 0, width() - accessory, height());
    const QRect inner = m_contentView->rect().adjusted(15, 0, -15, 0);
    if (m_textLabel)
        m_textLabel->setGeometry(inner);
    if (m_detailTextLabel)
        m_detailTextLabel->setGeometry(inner);
}

// Painted in order over the base: the highlight only while pressed and the style isn't None, the
// chevron centred vertically 16 px from the right edge, then a 0.5 px line along the bottom
// between the two insets. Child widgets paint after all of it.
void TableViewCell::paintEvent(QPaintEvent *event) {
    ReusableView::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isPressed() && m_selectionStyle != SelectionStyle::None)
        painter.fillRect(rect(), QColor(217, 217, 217));
    if (m_accessory == AccessoryType::DisclosureIndicator) {
        painter.setPen(QPen(QColor(199, 199, 204), 2));
        const QPointF tip(width() - 16, height() / 2.0);
        painter.drawPolyline(QList<QPointF>{tip + QPointF(-5, -6), tip, tip + QPointF(-5, 6)});
    }
    if (m_separatorVisible) {
        const qreal thickness = 0.5;
        painter.fillRect(QRectF(m_separatorLeft, height() - thickness,
                                width() - m_separatorLeft - m_separatorRight, thickness),
                         m_separatorColor);
    }
}

// Repaint so the pressed highlight appears as soon as the press starts.
void TableViewCell::mousePressEvent(QMouseEvent *event) {
    trackPress(event);
    update();
}

// The tap result is taken before the repaint that drops the highlight, and tapped() is emitted
// only when this release completed a tap.
void TableViewCell::mouseReleaseEvent(QMouseEvent *event) {
    const bool tap = endsTap(event);
    update();
    if (tap)
        Q_EMIT tapped();
}

} // namespace kit
