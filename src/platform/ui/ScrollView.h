#pragma once

#include <QAbstractScrollArea>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

class QScroller;

namespace kit {

class RefreshHeader;

// A phone-style scroll view: content of `contentSize` moved by `contentOffset`, kinetic dragging with the
// left mouse button, optional bouncing past the edges and paging. Plain screens put their widgets into
// contentView() at content coordinates; table and collection views manage it themselves.
//
// A widget can be no larger than 16,777,215 pixels, and a long list (an endless carousel) is longer than
// that. So along an axis where the content is longer than maximumContentViewSpan, the content view covers
// only a window of that length around the visible part, which moves along as the view scrolls: its
// top-left corner lies at contentViewOrigin() in content coordinates, and contentViewRect() maps a content
// frame into it. Shorter content is covered whole, from the origin (0, 0).
class ScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int maximumContentViewSpan = 1 << 22;

    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    QWidget *contentView() const { return m_contentView; }
    QPointF contentViewOrigin() const { return m_contentOrigin; }
    // A frame in content coordinates as the content view's own; after the window moves, layoutContent()
    // runs and places the content again.
    QRect contentViewRect(const QRectF &contentFrame) const;

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const { return m_offset; }
    // Clamped to the scrollable range unless bouncing is in progress; animated uses a short scroll.
    void setContentOffset(const QPointF &offset, bool animated = false);
    // Scrolls as little as it takes to show a rectangle of the content whole (its start when it is larger
    // than the view), at once.
    void scrollRectToVisible(const QRectF &contentRect);
    // Extra scrollable space around the content (the refresh header uses the top).
    QMarginsF contentInset() const { return m_inset; }
    void setContentInset(const QMarginsF &inset);
    // Smallest and largest offsets reachable without bouncing.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces);
    // Lets the content bounce vertically even when it is shorter than the view (pull-to-refresh).
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool always);
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows);

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    QScroller *scroller() const;

    void setBackgroundColor(const QColor &color);

    // The refresh header installed on this view (owned by the view), or nullptr.
    RefreshHeader *refreshHeader() const { return m_refreshHeader; }

Q_SIGNALS:
    void contentOffsetChanged(QPointF offset);
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();
    void contentSizeChanged(QSizeF size);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    // Called whenever the offset or the viewport size changes; subclasses lay out visible content here.
    virtual void layoutContent();

private:
    friend class RefreshHeader;
    void applyOffset(const QPointF &offset);
    void updateScrollRanges();
    void updateScrollerProperties();
    void onScrollerStateChanged(int state);
    void updateIndicators();
    void moveContentWindow();

    QWidget *m_contentView = nullptr;
    QWidget *m_verticalIndicator = nullptr;
    QWidget *m_horizontalIndicator = nullptr;
    RefreshHeader *m_refreshHeader = nullptr;
    QSizeF m_contentSize;
    QPointF m_offset;
    QPointF m_contentOrigin;
    QMarginsF m_inset;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_syncingBars = false;
    bool m_animating = false;
};

} // namespace kit
