/*
 * Resolves declared edge and size constraints into widget frames, view by view in the order of
 * their first place(). Each Entry keeps one optional target per Edge. resolveEntry resolves the
 * horizontal axis first, then the vertical axis using the resolved width, and snaps the result to
 * pixels. The layout installs an event filter on the container and on each placed view's parent,
 * so resizes, layout requests and shows call resolve again. A Placement temporary also calls
 * resolve when its statement ends.
 */
#include "platform/ui/AnchorLayout.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>

#include <cmath>

Q_LOGGING_CATEGORY(lcAnchors, "tavrix.kit.anchors")

namespace kit {

namespace {
// Edge values index the eight-slot targets array of an Entry, so the enum's order must match that
// array's size.
int slot(Edge edge) {
    return static_cast<int>(edge);
}

qreal edgeOf(const QRectF &rect, Edge edge) {
    switch (edge) {
    case Edge::Left:
        return rect.left();
    case Edge::Right:
        return rect.left() + rect.width();
    case Edge::Top:
        return rect.top();
    case Edge::Bottom:
        return rect.top() + rect.height();
    case Edge::CenterX:
        return rect.left() + rect.width() / 2;
    case Edge::CenterY:
        return rect.top() + rect.height() / 2;
    case Edge::Width:
        return rect.width();
    case Edge::Height:
        return rect.height();
    }
    return 0;
}

// Down to a whole pixel; the small bias keeps a sum such as 0.1 + 0.2 from falling a pixel short.
int snapped(qreal points) {
    return int(std::floor(points + 1e-6));
}

// The size the view asks for from its content, within its minimum and maximum.
QSize contentSize(const QWidget *view) {
    // A widget without a layout reports an invalid hint such as (-1, -1); expanding it to (0, 0)
    // keeps negative sizes out of the bounds below.
    QSize hint = view->sizeHint();
    if (!hint.isValid())
        hint = hint.expandedTo(QSize(0, 0));
    // For example, a hint of 40×10 with a minimum of 0×20 and no maximum gives 40×20.
    return hint.expandedTo(view->minimumSize()).boundedTo(view->maximumSize());
}
} // namespace

AnchorLayout::AnchorLayout(QWidget *container) : QObject(container), m_container(container) {
    setObjectName(QStringLiteral("anchorLayout"));
    // The container is watched from the start, so its resize triggers a resolve even before any
    // view is placed.
    m_watched.append(container);
    container->installEventFilter(this);
}

AnchorLayout *AnchorLayout::of(QWidget *container) {
    // Only direct children are searched, so a box inside the container that has its own layout
    // doesn't hand that layout back here.
    if (auto *existing = container->findChild<AnchorLayout *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new AnchorLayout(container);
}

AnchorLayout::Placement AnchorLayout::place(QWidget *view) {
    // Placing an already placed view returns its existing entry, keeping both its position in the
    // order and its earlier declarations.
    int index = indexOf(view);
    if (index < 0) {
        m_entries.append(Entry{view, {}});
        index = int(m_entries.size()) - 1;
        // A view nested deeper than the container moves with its own parent, so that parent's
        // resizes must trigger a resolve too.
        watchParentOf(view);
    }
    return Placement(this, index);
}

void AnchorLayout::watchParentOf(QWidget *view) {
    QWidget *parent = view->parentWidget();
    if (!parent || m_watched.contains(parent))
        return;
    m_watched.append(parent);
    parent->installEventFilter(this);
}

int AnchorLayout::indexOf(const QWidget *view) const {
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).view == view)
            return i;
    return -1;
}

bool AnchorLayout::setConstant(const QWidget *view, Edge edge, qreal constant) {
    const int index = indexOf(view);
    // Only an edge declared through place() can be changed here; an undeclared edge is left alone
    // and reported as false.
    if (index < 0 || !m_entries[index].targets[slot(edge)])
        return false;
    m_entries[index].targets[slot(edge)]->constant = constant;
    resolve();
    return true;
}

std::optional<qreal> AnchorLayout::constant(const QWidget *view, Edge edge) const {
    const int index = indexOf(view);
    if (index < 0 || !m_entries.at(index).targets[slot(edge)])
        return std::nullopt;
    return m_entries.at(index).targets[slot(edge)]->constant;
}

void AnchorLayout::resolve() {
    // setGeometry can send a Resize or LayoutRequest to a watched widget, which calls back into
    // resolve; the flag turns that nested call into a no-op.
    if (m_resolving)
        return;
    m_resolving = true;
    // Entries resolve in order, so a view that refers to an earlier one reads that view's frame as
    // already updated in this pass.
    for (int i = 0; i < m_entries.size(); ++i) {
        QWidget *view = m_entries.at(i).view;
        // An entry whose view was destroyed stays in the list but is skipped.
        if (!view)
            continue;
        const QRect frame = resolveEntry(i);
        // Frames that didn't change aren't set again, which avoids needless resize and move
        // events.
        if (view->geometry() != frame)
            view->setGeometry(frame);
    }
    m_resolving = false;
}

bool AnchorLayout::eventFilter(QObject *watched, QEvent *event) {
    // A resize of a container, or a view asking for another size from its content. A view whose content
    // changed while it was hidden (a reused cell) asked nobody: it is measured again when it shows.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
        event->type() == QEvent::Show)
        resolve();
    // Events are only observed here, never consumed, so the watched widgets still handle them.
    return QObject::eventFilter(watched, event);
}

QRect AnchorLayout::resolveEntry(int index) const {
    const Entry &entry = m_entries.at(index);
    const Axis x = resolveAxis(entry, true, 0);
    const int left = snapped(x.start);
    // Both edges are snapped, not the width. For example, start 10.4 with length 20.3 gives left
    // 10 and right floor(30.7) = 30, so width 20; a neighbour starting at 30.7 also snaps to 30
    // and doesn't overlap.
    const int width = qMax(0, snapped(x.start + x.length) - left);
    // The snapped width is passed on so that heightForWidth measures text at the width the view
    // will really have.
    const Axis y = resolveAxis(entry, false, width);
    const int top = snapped(y.start);
    return {left, top, width, qMax(0, snapped(y.start + y.length) - top)};
}

// A size and one position, or two positions; what is missing comes from the content or the current frame.
AnchorLayout::Axis AnchorLayout::resolveAxis(const Entry &entry, bool horizontal, qreal width) const {
    const QWidget *view = entry.view;
    const auto get = [&](Edge edge) { return value(entry.targets[slot(edge)], view); };
    const std::optional<qreal> start = get(horizontal ? Edge::Left : Edge::Top);
    const std::optional<qreal> end = get(horizontal ? Edge::Right : Edge::Bottom);
    const std::optional<qreal> center = get(horizontal ? Edge::CenterX : Edge::CenterY);
    std::optional<qreal> length = get(horizontal ? Edge::Width : Edge::Height);

    if (!length) {
        // Two positions fix the length; a negative span is clamped to 0.
        if (start && end)
            return {*start, qMax(0.0, *end - *start)};
        // For example, start 10 and centre 40 give length 60.
        if (start && center)
            return {*start, qMax(0.0, 2 * (*center - *start))};
        // For example, end 100 and centre 80 give length 40, starting at 60.
        if (end && center) {
            const qreal fromCenter = qMax(0.0, 2 * (*end - *center));
            return {*end - fromCenter, fromCenter};
        }
        const QSize content = contentSize(view);
        if (horizontal)
            length = content.width();
        else if (view->hasHeightForWidth())
            length = qBound(view->minimumHeight(), view->heightForWidth(int(width)), view->maximumHeight());
        else
            length = content.height();
    }
    const qreal size = qMax(0.0, *length);
    // With a size, start wins over end and end over centre, whichever others are declared.
    if (start)
        return {*start, size};
    if (end)
        return {*end - size, size};
    if (center)
        return {*center - size / 2, size};
    // With no position on this axis, the view keeps its current x or y.
    return {qreal(horizontal ? view->x() : view->y()), size};
}

std::optional<qreal> AnchorLayout::value(const std::optional<AnchorTarget> &target,
                                         const QWidget *placed) const {
    // A target whose view was destroyed counts as undeclared, so the axis falls back to the other
    // edges or to content.
    if (!target || !target->view)
        return std::nullopt;
    // For example, widthOf(view()) * 0.5 on a 320-wide view gives 320 × 0.5 + 0 = 160.
    return edgeOf(rectInParentOf(target->view, placed), target->edge) * target->multiplier + target->constant;
}

// The target's frame in the coordinates of the placed view's parent.
QRectF AnchorLayout::rectInParentOf(const QWidget *target, const QWidget *placed) const {
    const QWidget *parent = placed->parentWidget();
    // The placed view's own parent, or a view with no parent, is read at the origin, because
    // positions inside a parent start at (0, 0) there.
    if (target == parent || !parent)
        return QRectF(QPointF(), QSizeF(target->size()));
    if (target->parentWidget() == parent)
        return QRectF(target->geometry());
    // A target in another branch of the tree is mapped through global coordinates into the placed
    // view's parent.
    const QPoint origin = parent->mapFromGlobal(target->mapToGlobal(QPoint(0, 0)));
    return QRectF(QPointF(origin), QSizeF(target->size()));
}

AnchorLayout::Placement::~Placement() {
    // The Placement returned by place() lives until the end of its statement, so a chain of
    // declarations resolves once, after all of them are set. Copying is deleted so that no second
    // Placement resolves again.
    m_layout->resolve();
}

AnchorLayout::Placement &AnchorLayout::Placement::set(Edge edge, const AnchorTarget &target) {
    const Entry &entry = m_layout->m_entries.at(m_index);
    const int targetIndex = target.view ? m_layout->indexOf(target.view) : -1;
    // A view placed after this one has not yet been resolved in the pass, so reading it gives the
    // previous frame. The declaration is still stored; views this layout doesn't place (index -1)
    // don't warn.
    if (target.view == entry.view || targetIndex > m_index)
        qCWarning(lcAnchors) << entry.view << "refers to" << target.view
                             << "which is placed after it; it will read a stale frame";
    // A second declaration of the same edge replaces the first.
    m_layout->m_entries[m_index].targets[slot(edge)] = target;
    return *this;
}

AnchorLayout::Placement &AnchorLayout::Placement::left(const AnchorTarget &target) {
    return set(Edge::Left, target);
}
AnchorLayout::Placement &AnchorLayout::Placement::right(const AnchorTarget &target) {
    return set(Edge::Right, target);
}
AnchorLayout::Placement &AnchorLayout::Placement::top(const AnchorTarget &target) {
    return set(Edge::Top, target);
}
AnchorLayout::Placement &AnchorLayout::Placement::bottom(const AnchorTarget &target) {
    return set(Edge::Bottom, target);
}
AnchorLayout::Placement &AnchorLayout::Placement::centerX(const AnchorTarget &target) {
    return set(Edge::CenterX, target);
}
AnchorLayout::Placement &AnchorLayout::Placement::centerY(const AnchorTarget &target) {
    return set(Edge::CenterY, target);
}
AnchorLayout::Placement &AnchorLayout::Placement::width(const AnchorTarget &target) {
    return set(Edge::Width, target);
}
AnchorLayout::Placement &AnchorLayout::Placement::height(const AnchorTarget &target) {
    return set(Edge::Height, target);
}

// A fixed size is the container's size times nothing plus the points, so it follows nothing.
AnchorLayout::Placement &AnchorLayout::Placement::width(qreal points) {
    // The container is used as the target so that the QPointer is non-null; value() would
    // otherwise treat the size as undeclared. For example, width(50) gives container width × 0 +
    // 50 = 50.
    return set(Edge::Width, AnchorTarget{m_layout->m_container, Edge::Width, 0, points});
}
AnchorLayout::Placement &AnchorLayout::Placement::height(qreal points) {
    return set(Edge::Height, AnchorTarget{m_layout->m_container, Edge::Height, 0, points});
}

AnchorLayout::Placement &AnchorLayout::Placement::size(const QSizeF &points) {
    return width(points.width()).height(points.height());
}

AnchorLayout::Placement &AnchorLayout::Placement::center(const QWidget *view) {
    return centerX(anchors::centerXOf(view)).centerY(anchors::centerYOf(view));
}

AnchorLayout::Placement &AnchorLayout::Placement::edges(const QWidget *view, qreal inset) {
    return left(anchors::leftOf(view) + inset)
        .right(anchors::rightOf(view) - inset)
        .top(anchors::topOf(view) + inset)
        .bottom(anchors::bottomOf(view) - inset);
}

} // namespace kit
