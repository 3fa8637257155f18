#include "FormColumn.h"

#include "app/view/ScreenMetrics.h"
#include "platform/ui/AnchorLayout.h"

#include <QApplication>
#include <QEvent>

using namespace kit::anchors;

FormColumn::FormColumn(QWidget *parent) : kit::ScrollView(parent) {
    setObjectName(QStringLiteral("formColumn"));
    connect(qApp, &QApplication::focusChanged, this, &FormColumn::focusChanged);
    updateContentSize();
}

QWidget *FormColumn::append(QWidget *row) {
    row->setParent(contentView());
    row->show();
    row->installEventFilter(this);
    m_rows.append(row);
    return row;
}

QList<QWidget *> FormColumn::rows() const {
    QList<QWidget *> all;
    for (const QPointer<QWidget> &row : m_rows)
        if (row)
            all.append(row);
    return all;
}

QWidget *FormColumn::addRow(QWidget *row, qreal gap, std::optional<qreal> height) {
    const QList<QWidget *> above = rows();
    QWidget *content = contentView();
    append(row);
    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    kit::AnchorLayout::Placement placement = layout->place(row);
    placement.left(leftOf(content) + m_sideInset)
        .right(rightOf(content) - m_sideInset)
        .top(above.isEmpty() ? topOf(content) + gap : bottomOf(above.last()) + gap);
    if (height)
        placement.height(*height);
    return row;
}

QWidget *FormColumn::addCentredRow(QWidget *row, const QSizeF &size, qreal gap) {
    const QList<QWidget *> above = rows();
    QWidget *content = contentView();
    append(row);
    kit::AnchorLayout::of(content)
        ->place(row)
        .size(size)
        .centerX(centerXOf(content))
        .top(above.isEmpty() ? topOf(content) + gap : bottomOf(above.last()) + gap);
    return row;
}

void FormColumn::setRowHeight(QWidget *row, qreal height) {
    if (!kit::AnchorLayout::of(contentView())->setConstant(row, kit::Edge::Height, height))
        kit::AnchorLayout::of(contentView())->place(row).height(height);
    updateContentSize();
}

void FormColumn::setBottomMargin(qreal margin) {
    m_bottomMargin = margin;
    updateContentSize();
}

void FormColumn::setContentWidth(qreal width) {
    m_contentWidth = width;
    updateContentSize();
}

void FormColumn::updateContentSize() {
    qreal bottom = 0;
    for (QWidget *row : rows())
        bottom = qMax<qreal>(bottom, row->geometry().bottom() + 1);
    const QSizeF size(m_contentWidth.value_or(screenWidth()), bottom + m_bottomMargin);
    if (size != contentSize())
        setContentSize(size);
}

void FormColumn::showInView(QWidget *widget) {
    if (!widget || !contentView()->isAncestorOf(widget))
        return;
    const QRect frame(widget->mapTo(contentView(), QPoint(0, 0)), widget->size());
    const qreal top = frame.top() - focusMargin;
    const qreal bottom = frame.bottom() + focusMargin;
    const qreal offset = contentOffset().y();
    const qreal visible = viewport()->height();
    if (top < offset)
        setContentOffset(QPointF(0, top));
    else if (bottom > offset + visible)
        setContentOffset(QPointF(0, bottom - visible));
}

void FormColumn::focusChanged(QWidget *, QWidget *now) {
    showInView(now);
}

bool FormColumn::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        updateContentSize();
    return kit::ScrollView::eventFilter(watched, event);
}
