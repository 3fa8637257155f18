#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSizeF>

#include <array>
#include <optional>

class QWidget;

namespace kit {

// Placement declared once, in the words a screen's drawing uses, and resolved again on every resize and
// rotation of the container and whenever a content-sized view asks for a new size.
//
// How a constraint table reads in code. The table
//
//     | View      | Size                    | Position                                                  |
//     | `logo`    | natural                 | top = `container` bottom + 30, centred horizontally       |
//     | `nameFld` | height 50               | left 50 from the view's left; centred in the view         |
//     | `okBtn`   | left, right, height as `nameFld` | top 70 below `nameFld`'s bottom                  |
//     | `line`    | height 1                | from `nameFld`'s left to 10 before `logo`'s left          |
//
// becomes, in the screen's one building function (`using namespace kit::anchors;` at the top of the file):
//
//     kit::AnchorLayout *layout = kit::AnchorLayout::of(view());
//     layout->place(m_logo).top(bottomOf(m_container) + 30).centerX(centerXOf(view()));
//     layout->place(m_nameFld).height(50).left(leftOf(view()) + 50).center(view());
//     layout->place(m_okBtn).left(leftOf(m_nameFld)).right(rightOf(m_nameFld)).height(heightOf(m_nameFld))
//         .top(bottomOf(m_nameFld) + 70);
//     layout->place(m_line).height(1).left(leftOf(m_nameFld)).right(leftOf(m_logo) - 10);
//
// "below"/"right of" add the constant, "above"/"left of" subtract it; "half of the view's width" is
// `widthOf(view()) * 0.5`. A size that is neither given nor follows from two edges comes from the view's
// content (its size hint within its minimum and maximum, and its height for its width when it has one).
//
// Rules that keep this a resolver rather than a solver:
// - Views are placed in the order of their first `place()`; a view refers only to its container, to views
//   placed before it, or to views this layout does not place (read as they stand).
// - Per axis, a size and one position, or two positions, fix the frame; the first of left, right and centre
//   wins when more are given with a size. An axis without any position keeps its place.
// - Edges are worked out in points and each edge is snapped down to a whole pixel, so neighbours never
// overlap.
// - Each `place()` statement resolves the whole layout when it ends, so the views stand where they belong at
//   once; `setConstant()` is the way to move a view later (a dragged button, a page that takes the full
//   height).
enum class Edge { Left, Right, Top, Bottom, CenterX, CenterY, Width, Height };

// The right-hand side of a declaration: an edge or size of a view, scaled by a multiplier and moved by a
// constant.
struct AnchorTarget {
    QPointer<const QWidget> view;
    Edge edge = Edge::Left;
    qreal multiplier = 1;
    qreal constant = 0;
};

inline AnchorTarget operator+(AnchorTarget target, qreal constant) {
    target.constant += constant;
    return target;
}
inline AnchorTarget operator-(AnchorTarget target, qreal constant) {
    target.constant -= constant;
    return target;
}
inline AnchorTarget operator*(AnchorTarget target, qreal multiplier) {
    target.multiplier *= multiplier;
    target.constant *= multiplier;
    return target;
}

namespace anchors {
inline AnchorTarget leftOf(const QWidget *view) {
    return {view, Edge::Left};
}
inline AnchorTarget rightOf(const QWidget *view) {
    return {view, Edge::Right};
}
inline AnchorTarget topOf(const QWidget *view) {
    return {view, Edge::Top};
}
inline AnchorTarget bottomOf(const QWidget *view) {
    return {view, Edge::Bottom};
}
inline AnchorTarget centerXOf(const QWidget *view) {
    return {view, Edge::CenterX};
}
inline AnchorTarget centerYOf(const QWidget *view) {
    return {view, Edge::CenterY};
}
inline AnchorTarget widthOf(const QWidget *view) {
    return {view, Edge::Width};
}
inline AnchorTarget heightOf(const QWidget *view) {
    return {view, Edge::Height};
}
} // namespace anchors

class AnchorLayout : public QObject {
    Q_OBJECT
public:
    // The layout of `container` (created on first use and owned by it). Views it places may sit in the
    // container or deeper (a box's contents), so one screen has one layout.
    static AnchorLayout *of(QWidget *container);

    // Declarations for one view, chained; the whole layout is resolved when the statement ends.
    class Placement {
    public:
        Placement(const Placement &) = delete;
        Placement &operator=(const Placement &) = delete;
        ~Placement();

        Placement &left(const AnchorTarget &target);
        Placement &right(const AnchorTarget &target);
        Placement &top(const AnchorTarget &target);
        Placement &bottom(const AnchorTarget &target);
        Placement &centerX(const AnchorTarget &target);
        Placement &centerY(const AnchorTarget &target);
        Placement &width(const AnchorTarget &target);
        Placement &width(qreal points);
        Placement &height(const AnchorTarget &target);
        Placement &height(qreal points);

        Placement &size(const QSizeF &points);
        // Centred both ways on `view`.
        Placement &center(const QWidget *view);
        // All four edges on `view`'s, moved inwards by `inset`.
        Placement &edges(const QWidget *view, qreal inset = 0);

    private:
        friend class AnchorLayout;
        Placement(AnchorLayout *layout, int index) : m_layout(layout), m_index(index) {}
        Placement &set(Edge edge, const AnchorTarget &target);

        AnchorLayout *m_layout;
        int m_index;
    };

    // Declares (or adds to) the placement of `view`.
    Placement place(QWidget *view);
    // Moves a declared edge or size to a new constant and resolves; false when `view` has no such
    // declaration.
    bool setConstant(const QWidget *view, Edge edge, qreal constant);
    std::optional<qreal> constant(const QWidget *view, Edge edge) const;

    // Places every view now (the layout also does this by itself on resizes and content changes).
    void resolve();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AnchorLayout(QWidget *container);

    struct Entry {
        QPointer<QWidget> view;
        std::array<std::optional<AnchorTarget>, 8> targets;
    };
    struct Axis {
        qreal start;
        qreal length;
    };

    void watchParentOf(QWidget *view);
    QRect resolveEntry(int index) const;
    Axis resolveAxis(const Entry &entry, bool horizontal, qreal width) const;
    std::optional<qreal> value(const std::optional<AnchorTarget> &target, const QWidget *placed) const;
    QRectF rectInParentOf(const QWidget *target, const QWidget *placed) const;
    int indexOf(const QWidget *view) const;

    QWidget *m_container;
    QList<Entry> m_entries;
    QList<QPointer<QWidget>> m_watched;
    bool m_resolving = false;
};

} // namespace kit
