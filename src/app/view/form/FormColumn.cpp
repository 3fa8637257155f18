/*
 * Stacks rows in a scroll view's content, each anchored with kit::AnchorLayout a gap below the
 * last row still alive. The column filters every row's events, so any move or resize recomputes
 * the content height from the lowest row plus the bottom margin. Application-wide focus changes
 * scroll the newly focused widget into sight when it lies inside the content. Rows are held by
 * QPointer, so a deleted row drops out of rows() and no later row is anchored under it.
 */
#include "FormColumn.h"

#include "app/model/Theme.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "platform/ui/AnchorLayout.h"

#include <QApplication>
#include <QEvent>

using namespace kit::anchors;

FormColumn::FormColumn(QWidget *parent) : kit::ScrollView(parent) {
    setObjectName(QStringLiteral("formColumn"));
    // Forms stand on the app's background; their fields are white boxes.
    setScrollBackgroundColor(this, Theme::appBackgroundColor());
    // focusChanged fires for every focus change in the application; showInView ignores widgets
    // outside this content.
    connect(qApp, &QApplication::focusChanged, this, &FormColumn::focusChanged);
    updateContentSize();
}

// The focus moves while the column's widgets are torn down: the column no longer follows it by then.
FormColumn::~FormColumn() {
    disconnect(qApp, &QApplication::focusChanged, this, &FormColumn::focusChanged);
}

QWidget *FormColumn::append(QWidget *row) {
    row->setParent(contentView());
    row->show();
    // Routes the row's Move and Resize events to eventFilter, which keeps the content height in
    // step.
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

kit::AnchorTarget FormColumn::belowLastRow(qreal gap) const {
    const QList<QWidget *> above = rows();
    return above.isEmpty() ? topOf(contentView()) + gap : bottomOf(above.last()) + gap;
}

QWidget *FormColumn::addRow(QWidget *row, qreal gap, std::optional<qreal> height) {
    QWidget *content = contentView();
    // Taken before append: afterwards belowLastRow would return the new row's own bottom.
    const kit::AnchorTarget top = belowLastRow(gap);
    append(row);
    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    kit::AnchorLayout::Placement placement = layout->place(row);
    placement.left(leftOf(content) + defaultSideInset).right(rightOf(content) - defaultSideInset).top(top);
    if (height)
        placement.height(*height);
    return row;
}

QWidget *FormColumn::addCentredRow(QWidget *row, const QSizeF &size, qreal gap) {
    addCentredRow(row, size.width(), gap);
    // The width overload places the row; this adds the height to the same placement.
    kit::AnchorLayout::of(contentView())->place(row).height(size.height());
    return row;
}

QWidget *FormColumn::addCentredRow(QWidget *row, qreal width, qreal gap) {
    QWidget *content = contentView();
    const kit::AnchorTarget top = belowLastRow(gap);
    append(row);
    kit::AnchorLayout::of(content)->place(row).width(width).centerX(centerXOf(content)).top(top);
    return row;
}

void FormColumn::setRowHeight(QWidget *row, qreal height) {
    // When no height constant could be changed (a row added without a height), a height constraint
    // is placed instead.
    if (!kit::AnchorLayout::of(contentView())->setConstant(row, kit::Edge::Height, height))
        kit::AnchorLayout::of(contentView())->place(row).height(height);
    updateContentSize();
}

void FormColumn::setBottomMargin(qreal margin) {
    m_bottomMargin = margin;
    updateContentSize();
}

void FormColumn::updateContentSize() {
    qreal bottom = 0;
    for (QWidget *row : rows())
        bottom = qMax<qreal>(bottom, row->geometry().bottom() + 1);
    const QSizeF size(screenWidth(), bottom + m_bottomMargin);
    if (size != contentSize())
        setContentSize(size);
}

void FormColumn::showInView(QWidget *widget) {
    if (!widget || !contentView()->isAncestorOf(widget))
        return;
    const QRect frame(widget->mapTo(contentView(), QPoint(0, 0)), widget->size());
    // For example, with offset 100 and a 500-high viewport, a field at 580 and 60 tall gives
    // bottom 639 + 10 = 649, past 600, so the offset becomes 149. A field whose top less the
    // margin is 40 scrolls up to 40 instead.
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
    // Rows' events are only observed, never consumed; the base class still gets them.
    return kit::ScrollView::eventFilter(watched, event);
}
