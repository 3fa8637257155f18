/*
 * Turns a content size and offset into widget geometry. Every offset change, whether from a
 * QScroller drag or fling, a scroll bar, setContentOffset or a resize, ends in applyOffset. It
 * syncs the hidden bars, slides the content view and moves its window on long axes, then calls
 * layoutContent and redraws the indicators. Ranges come from content size, inset and viewport and
 * reach both the bars and, at each ScrollPrepare, the scroller. Scroller states become drag,
 * deceleration and animation phases, which also decide when indicators show.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Animations.h"
#include "platform/ui/ViewStyle.h"

#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>

namespace kit {

namespace {
constexpr qreal kIndicatorThickness = 3;

// Start of the content view's window along one axis: 0 when the content fits in one widget; else the
// window kept while the visible part (with a screen to spare on either side) stays inside it, or one
// centred on the visible part, within the content.
qreal windowStart(qreal current, qreal offset, qreal content, qreal viewport) {
    const qreal span = ScrollView::maximumContentViewSpan;
    if (content <= span)
        return 0;
    // Kept while one screen before the offset and two screens from it (the visible one plus one
    // more) lie inside the window, so small scrolls never move it.
    if (offset - viewport >= current && offset + 2 * viewport <= current + span)
        return current;
    // Otherwise centred on the visible middle: span 4,194,304, content 10,000,000, viewport 800
    // and offset 5,000,000 give 5,000,000 + 400 − 2,097,152 = 2,903,248, within 0..5,805,696;
    // qFloor keeps the origin whole.
    return qFloor(qBound<qreal>(0, offset + viewport / 2 - span / 2, content - span));
}

QWidget *makeIndicator(QWidget *parent) {
    auto *indicator = new QWidget(parent);
    indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 90); border-radius: 1px;"));
    indicator->hide();
    return indicator;
}
} // namespace

ScrollView::ScrollView(QWidget *parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The bars stay hidden but still hold the range and value, so wheel and key scrolling handled
    // by QAbstractScrollArea arrives through scrollContentsBy.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentView = new QWidget(viewport());
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_verticalIndicator = makeIndicator(viewport());
    m_horizontalIndicator = makeIndicator(viewport());
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    connect(scroller(), &QScroller::stateChanged, this,
            [this](QScroller::State state) { onScrollerStateChanged(int(state)); });
    updateScrollerProperties();
    updateScrollRanges();
}

ScrollView::~ScrollView() = default;

QScroller *ScrollView::scroller() const {
    return QScroller::scroller(viewport());
}

void ScrollView::setContentSize(const QSizeF &size) {
    if (m_contentSize == size)
        return;
    m_contentSize = size;
    updateScrollRanges();
    Q_EMIT contentSizeChanged(size);
    // Shrunk content must not leave the view scrolled past its end.
    QPointF offset = m_offset;
    // While the scroller drags, flings or bounces it owns the offset, and its next step would
    // overwrite a clamp made here.
    if (scroller()->state() == QScroller::Inactive) {
        offset.setX(qMin(offset.x(), maximumContentOffset().x()));
        offset.setY(qMin(offset.y(), maximumContentOffset().y()));
    }
    applyOffset(offset);
}

void ScrollView::setContentInset(const QMarginsF &inset) {
    m_inset = inset;
    updateScrollRanges();
}

QPointF ScrollView::minimumContentOffset() const {
    return QPointF(0.0 - m_inset.left(), 0.0 - m_inset.top()); // never -0, which compares badly
}

QPointF ScrollView::maximumContentOffset() const {
    const QPointF min = minimumContentOffset();
    const QSize viewportSize = viewport()->size();
    return QPointF(qMax(min.x(), m_contentSize.width() + m_inset.right() - viewportSize.width()),
                   qMax(min.y(), m_contentSize.height() + m_inset.bottom() - viewportSize.height()));
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated) {
    // The scroller knows only offsets within the range (see ScrollPrepare): from outside it, say a refresh
    // header that has just lost its inset, it would not move at all.
    const QRectF range(minimumContentOffset(), maximumContentOffset());
    const bool withinRange = m_offset.x() >= range.left() && m_offset.x() <= range.right() &&
                             m_offset.y() >= range.top() && m_offset.y() <= range.bottom();
    // Animation starts only from an offset inside the range; otherwise the jump below happens even
    // when animation was asked for.
    if (Animations::shouldAnimate(animated) && withinRange) {
        scroller()->scrollTo(offset, Animations::durationMs());
        return;
    }
    // A running drag or fling is stopped first, or its next Scroll event would replace the offset
    // just set.
    if (scroller()->state() != QScroller::Inactive)
        scroller()->stop();
    applyOffset(offset);
}

void ScrollView::scrollRectToVisible(const QRectF &contentRect) {
    if (contentRect.isNull())
        return;
    // Per axis: a rect starting before the view, or longer than it, is aligned to its start, and
    // one ending past the view to its end. Offset 0, view 600 and rect 500..700 give 100.
    const auto axis = [](qreal offset, qreal start, qreal end, qreal view) {
        if (start < offset || end - start > view)
            return start;
        return end > offset + view ? end - view : offset;
    };
    const QSizeF view = viewport()->size();
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    const QPointF offset(
        qBound(min.x(), axis(m_offset.x(), contentRect.left(), contentRect.right(), view.width()), max.x()),
        qBound(min.y(), axis(m_offset.y(), contentRect.top(), contentRect.bottom(), view.height()), max.y()));
    if (offset != m_offset)
        setContentOffset(offset, false);
}

void ScrollView::applyOffset(const QPointF &offset) {
    m_offset = offset;
    // Setting the bar values calls scrollContentsBy; the flag stops it from applying the rounded
    // bar values over the exact offset.
    m_syncingBars = true;
    horizontalScrollBar()->setValue(qRound(offset.x()));
    verticalScrollBar()->setValue(qRound(offset.y()));
    m_syncingBars = false;
    // The window moves before layoutContent, so subclasses place their content against the new
    // contentViewOrigin.
    moveContentWindow();
    layoutContent();
    updateIndicators();
    Q_EMIT contentOffsetChanged(offset);
}

void ScrollView::moveContentWindow() {
    const QSize viewportSize = viewport()->size();
    m_contentOrigin = QPointF(
        windowStart(m_contentOrigin.x(), m_offset.x(), m_contentSize.width(), viewportSize.width()),
        windowStart(m_contentOrigin.y(), m_offset.y(), m_contentSize.height(), viewportSize.height()));
    const auto extent = [](qreal content, qreal origin, int viewport) {
        // Covers the rest of the content from the origin, never less than the viewport nor more
        // than the span: content 300 and viewport 375 give 375.
        return qMin(qMax(qCeil(content - origin), viewport), maximumContentViewSpan);
    };
    // Placed at origin minus offset, so a content point p shows at p − offset in the viewport.
    m_contentView->setGeometry(qRound(m_contentOrigin.x() - m_offset.x()),
                               qRound(m_contentOrigin.y() - m_offset.y()),
                               extent(m_contentSize.width(), m_contentOrigin.x(), viewportSize.width()),
                               extent(m_contentSize.height(), m_contentOrigin.y(), viewportSize.height()));
}

QRect ScrollView::contentViewRect(const QRectF &contentFrame) const {
    return contentFrame.translated(-m_contentOrigin).toRect();
}

void ScrollView::updateScrollRanges() {
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    m_syncingBars = true;
    // Floor and ceil keep fractional limits inside the integer range; the flag stops value
    // clamping by setRange from reaching applyOffset.
    horizontalScrollBar()->setRange(qFloor(min.x()), qCeil(max.x()));
    verticalScrollBar()->setRange(qFloor(min.y()), qCeil(max.y()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    m_syncingBars = false;
    if (m_paging) {
        // Paging snaps at every multiple of the viewport size from 0; qMax keeps the interval at
        // least 1 while the viewport has no size yet.
        scroller()->setSnapPositionsX(0, qMax(1, viewport()->width()));
        scroller()->setSnapPositionsY(0, qMax(1, viewport()->height()));
    }
}

void ScrollView::updateScrollerProperties() {
    using P = QScrollerProperties;
    QScrollerProperties properties = scroller()->scrollerProperties();
    const auto policy = [](P::OvershootPolicy p) { return QVariant::fromValue(p); };
    properties.setScrollMetric(P::HorizontalOvershootPolicy,
                               policy(m_bounces ? P::OvershootWhenScrollable : P::OvershootAlwaysOff));
    // Vertically, no bouncing turns overshoot off and alwaysBounceVertical allows it even for
    // short content; otherwise overshoot happens only when the content scrolls. Horizontally there
    // is no always-on case.
    properties.setScrollMetric(P::VerticalOvershootPolicy,
                               policy(!m_bounces               ? P::OvershootAlwaysOff
                                      : m_alwaysBounceVertical ? P::OvershootAlwaysOn
                                                               : P::OvershootWhenScrollable));
    // Taps reach the cells at once; a drag that follows still scrolls.
    properties.setScrollMetric(P::MousePressEventDelay, 0);
    scroller()->setScrollerProperties(properties);
}

void ScrollView::setBounces(bool bounces) {
    m_bounces = bounces;
    updateScrollerProperties();
}

void ScrollView::setAlwaysBounceVertical(bool always) {
    m_alwaysBounceVertical = always;
    updateScrollerProperties();
}

void ScrollView::setPagingEnabled(bool enabled) {
    m_paging = enabled;
    if (!enabled) {
        scroller()->setSnapPositionsX({});
        scroller()->setSnapPositionsY({});
    }
    updateScrollRanges();
}

void ScrollView::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows) {
    m_showsVertical = shows;
    updateIndicators();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) {
    m_showsHorizontal = shows;
    updateIndicators();
}

void ScrollView::setBackgroundColor(const QColor &color) {
    ViewStyle::setBackgroundColor(this, color);
    ViewStyle::setBackgroundColor(viewport(), color);
}

void ScrollView::updateIndicators() {
    const bool moving = m_dragging || m_decelerating || m_animating;
    const QSizeF view = viewport()->size();
    // Shown only while a drag, fling or animation runs and the content is longer than the view on
    // that axis, so travel below is never zero.
    const bool vertical = m_showsVertical && moving && m_contentSize.height() > view.height();
    const bool horizontal = m_showsHorizontal && moving && m_contentSize.width() > view.width();
    m_verticalIndicator->setVisible(vertical);
    m_horizontalIndicator->setVisible(horizontal);
    if (vertical) {
        // Length follows the visible share with a floor of 20: view 800 and content 3200 give 200,
        // and offset 1200 of travel 2400 puts it at 0.5 × 600 = 300; the bound pins it to the ends
        // while bouncing.
        const qreal length = qMax<qreal>(20, view.height() * view.height() / m_contentSize.height());
        const qreal travel = m_contentSize.height() - view.height();
        const qreal y = qBound<qreal>(0, m_offset.y() / travel, 1) * (view.height() - length);
        m_verticalIndicator->setGeometry(
            QRectF(view.width() - kIndicatorThickness - 2, y, kIndicatorThickness, length).toRect());
        m_verticalIndicator->raise();
    }
    if (horizontal) {
        const qreal length = qMax<qreal>(20, view.width() * view.width() / m_contentSize.width());
        const qreal travel = m_contentSize.width() - view.width();
        const qreal x = qBound<qreal>(0, m_offset.x() / travel, 1) * (view.width() - length);
        m_horizontalIndicator->setGeometry(
            QRectF(x, view.height() - kIndicatorThickness - 2, length, kIndicatorThickness).toRect());
        m_horizontalIndicator->raise();
    }
}

void ScrollView::onScrollerStateChanged(int state) {
    switch (QScroller::State(state)) {
    case QScroller::Dragging:
        m_dragging = true;
        Q_EMIT willBeginDragging();
        break;
    case QScroller::Scrolling:
        // Scrolling right after a drag is the fling; without a drag and not already decelerating,
        // it is a scrollTo animation such as setContentOffset starts.
        if (m_dragging) {
            m_dragging = false;
            m_decelerating = true;
            Q_EMIT didEndDragging(true);
        } else if (!m_decelerating) {
            m_animating = true;
        }
        break;
    // Inactive ends every phase that was on, each with its own signal; a drag released without a
    // fling gets didEndDragging(false).
    case QScroller::Inactive:
        if (m_dragging) {
            m_dragging = false;
            Q_EMIT didEndDragging(false);
        }
        if (m_decelerating) {
            m_decelerating = false;
            Q_EMIT didEndDecelerating();
        }
        if (m_animating) {
            m_animating = false;
            Q_EMIT didEndScrollingAnimation();
        }
        break;
    case QScroller::Pressed:
        break;
    }
    updateIndicators();
}

bool ScrollView::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        // Ignoring the prepare event keeps the scroller from starting, so no drag begins while
        // scrolling is disabled.
        if (!m_scrollEnabled) {
            prepare->ignore();
            return true;
        }
        prepare->setViewportSize(viewport()->size());
        // The scroller's range is the unbounced one; going past it is reported separately as
        // overshoot in Scroll events.
        prepare->setContentPosRange(QRectF(minimumContentOffset(), maximumContentOffset()));
        const QPointF min = minimumContentOffset();
        const QPointF max = maximumContentOffset();
        // The start is clamped into that range, so an offset left outside it, as after an inset is
        // removed, starts from the nearest edge.
        prepare->setContentPos(
            QPointF(qBound(min.x(), m_offset.x(), max.x()), qBound(min.y(), m_offset.y(), max.y())));
        prepare->accept();
        return true;
    }
    case QEvent::Scroll: {
        auto *scroll = static_cast<QScrollEvent *>(event);
        // Overshoot is added, so content position 0 with overshoot −30 gives offset −30 and the
        // content visibly bounces.
        applyOffset(scroll->contentPos() + scroll->overshootDistance());
        return true;
    }
    default:
        return QAbstractScrollArea::event(event);
    }
}

bool ScrollView::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::ScrollPrepare || event->type() == QEvent::Scroll)
        return ScrollView::event(event);
    return QAbstractScrollArea::viewportEvent(event);
}

void ScrollView::scrollContentsBy(int, int) {
    // Reached from wheel, keys or a bar value change; during applyOffset and range updates the
    // flag makes it do nothing.
    if (!m_syncingBars)
        applyOffset(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void ScrollView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes the range, page steps and snap interval; reapplying the offset
    // refits the window, layout and indicators.
    updateScrollRanges();
    applyOffset(m_offset);
}

void ScrollView::layoutContent() {}

} // namespace kit
