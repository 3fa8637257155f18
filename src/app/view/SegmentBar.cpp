/*
 * A scrollable strip of SegmentButtons, horizontal or vertical, with one selected and, in the
 * underlined horizontal look, a rule under it. The button list m_segments runs in step with
 * m_keys; setTitles, setSegments and setKeyedSegments rebuild both. adopt wires each click to
 * pressSegment, and layoutSegments turns lengths into snapped geometry, m_extents and the content
 * size. setSelectedIndex then marks the pick, places the rule and scrolls to it. setKeyedSegments
 * also keeps the pick in m_choice and reuses buttons whose key and title survive.
 */
#include "SegmentBar.h"

#include "app/view/ScreenExtension.h"
#include "platform/core/ListItems.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/ViewStyle.h"

#include <QApplication>
#include <QFontMetricsF>

// Capsules with 15 before, between and after the segments; every other field keeps Look's default.
SegmentBar::Look SegmentBar::capsules() {
    Look look;
    look.style = SegmentButton::Style::Capsule;
    look.leading = look.spacing = look.trailing = 15;
    return look;
}

SegmentBar::Look SegmentBar::underlined() {
    return Look{};
}

// The underline is made once and stays hidden until a selection in the underlined horizontal look
// places it; laying out with no segments sets the content length to leading plus trailing.
SegmentBar::SegmentBar(const Look &look, QWidget *parent) : kit::ScrollView(parent), m_look(look) {
    setObjectName(QStringLiteral("segmentBar"));
    if (look.background.isValid())
        setScrollBackgroundColor(this, look.background);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    if (look.orientation == Qt::Horizontal)
        setFixedHeight(int(look.thickness));
    else
        setFixedWidth(int(look.thickness));
    m_underline = new QWidget(contentView());
    m_underline->setObjectName(QStringLiteral("segmentUnderline"));
    // Inside a scroll view, widgets inherit its Base role: the rule paints its own Window colour.
    m_underline->setBackgroundRole(QPalette::Window);
    m_underline->setAutoFillBackground(true);
    kit::ViewStyle::setBackgroundColor(m_underline, Theme::themeColor());
    m_underline->hide();
    layoutSegments();
}

QList<SegmentButton *> SegmentBar::segments() const {
    QList<SegmentButton *> all;
    for (const QPointer<SegmentButton> &segment : m_segments)
        if (segment)
            all.append(segment);
    return all;
}

// Null for an index outside the list and for a slot whose button has been deleted.
SegmentButton *SegmentBar::segment(int index) const {
    return index >= 0 && index < m_segments.size() ? m_segments.at(index).data() : nullptr;
}

int SegmentBar::selectedIndex() const {
    return m_selected ? int(m_segments.indexOf(m_selected)) : -1;
}

// The old segments go at once, so that a test or a screen reader never meets a left-over one; only the one
// whose press is running the rebuild goes a moment later.
void SegmentBar::discard(SegmentButton *segment) {
    if (!segment)
        return;
    // Deleting the button whose clicked signal is still being emitted would destroy the sender
    // mid-emission, so it leaves the bar at once and is deleted when control returns to the event
    // loop.
    if (segment != m_pressing) {
        delete segment;
        return;
    }
    segment->hide();
    segment->setParent(nullptr);
    segment->deleteLater();
}

void SegmentBar::clearSegments() {
    for (const QPointer<SegmentButton> &segment : std::as_const(m_segments))
        discard(segment);
    m_segments.clear();
    m_keys.clear();
    m_selected = nullptr;
    m_underline->hide();
}

void SegmentBar::setTitles(const QStringList &titles, int selected) {
    QList<SegmentButton *> made;
    for (const QString &title : titles)
        made.append(new SegmentButton(title, m_look.style, m_look.textStyle));
    setSegments(made, selected);
}

void SegmentBar::setSegments(const QList<SegmentButton *> &segments, int selected) {
    clearSegments();
    for (int i = 0; i < segments.size(); ++i)
        adopt(segments.at(i), i);
    layoutSegments();
    // An index outside the new list leaves nothing selected and scrolls back to the start.
    setSelectedIndex(selected);
}

std::optional<kit::KeptChoice::Replaced> SegmentBar::setKeyedSegments(const QStringList &keys,
                                                                      const QStringList &titles,
                                                                      const QString &selectedKey,
                                                                      const MakeSegment &make) {
    // The selected segment itself, when it is the one named: its turn among segments of its key counts.
    const int selected = selectedIndex();
    // Before the items change, m_choice learns the current pick: by position when the selected
    // button carries the named key, so the right copy among duplicates counts, else by key alone;
    // if neither call takes, the choice is cleared.
    if (!(selected >= 0 && keyAt(selected) == selectedKey ? m_choice.chooseAt(selected)
                                                          : m_choice.choose(selectedKey)))
        m_choice.clear();
    QList<kit::KeptChoice::Item> items;
    for (qsizetype i = 0; i < keys.size(); ++i)
        items.append({keys.at(i), titles.value(i)});
    const std::optional<kit::KeptChoice::Replaced> replaced = m_choice.setItems(items);
    // Captured before any button is deleted; the QPointer reads null afterwards if the focused
    // button goes.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const bool focusInBar = focused && isAncestorOf(focused);
    QList<QPointer<SegmentButton>> old = std::exchange(m_segments, {});
    const QStringList oldKeys = std::exchange(m_keys, {});
    // Segments of one key are told apart only by their turn: when their number changes, none of their
    // buttons is kept, as the choice keeps none of them.
    const QSet<QString> retold = kit::copiesChanged(oldKeys, keys);
    m_selected = nullptr;
    for (int i = 0; i < keys.size(); ++i) {
        const QString title = titles.value(i);
        SegmentButton *kept = nullptr;
        // The first old button with the same key and title is reused and nulled in old, so it is
        // neither reused twice nor discarded. Example: old keys a, b and new keys b, c with b's
        // title unchanged keep b's button at index 0, make one for c and discard a's.
        for (qsizetype j = 0; j < old.size() && !kept && !retold.contains(keys.at(i)); ++j) {
            if (old.at(j) && oldKeys.at(j) == keys.at(i) && old.at(j)->title() == title)
                kept = std::exchange(old[j], nullptr);
        }
        if (kept) {
            // Object names carry the position, so a kept button is renamed to its new index.
            kept->setObjectName(m_namePrefix + QString::number(i));
            m_segments.append(kept);
            m_keys.append(keys.at(i));
        } else {
            // make receives the new index; without it a plain button with the title is made.
            adopt(make ? make(i) : new SegmentButton(title, m_look.style, m_look.textStyle), i, keys.at(i));
        }
    }
    for (const QPointer<SegmentButton> &segment : std::as_const(old))
        discard(segment);
    // Tab follows the segments as they now stand, kept ones and new ones alike.
    for (qsizetype i = 1; i < m_segments.size(); ++i)
        QWidget::setTabOrder(m_segments.at(i - 1), m_segments.at(i));
    layoutSegments();
    // The selection is whatever m_choice points at after setItems.
    setSelectedIndex(m_choice.index());
    // The focused segment's item is gone: the focus stays in the bar, on the selection.
    if (focusInBar && (!focused || QApplication::focusWidget() != focused) && m_selected)
        kit::FocusReturn(m_selected).giveBack();
    return replaced;
}

void SegmentBar::adopt(SegmentButton *segment, int index, const QString &key) {
    segment->setParent(contentView());
    segment->setObjectName(m_namePrefix + QString::number(index));
    // The bar is the connection's context, so the connection ends with the bar; pressSegment looks
    // the button up again and ignores one no longer listed.
    connect(segment, &QAbstractButton::clicked, this, [this, segment] { pressSegment(segment); });
    segment->show();
    m_segments.append(segment);
    m_keys.append(key);
}

qreal SegmentBar::lengthOf(SegmentButton *segment) const {
    const bool horizontal = m_look.orientation == Qt::Horizontal;
    // A fixed segmentLength wins, then an equal share when fillsLength is set, then the natural
    // length. Example: viewport 375, leading, trailing and spacing 15, three segments give gaps 60
    // and (375 - 60) / 3 = 105.
    if (m_look.segmentLength > 0)
        return m_look.segmentLength;
    if (m_look.fillsLength && !m_segments.isEmpty()) {
        const qreal whole = horizontal ? viewport()->width() : viewport()->height();
        const qreal gaps = m_look.leading + m_look.trailing + m_look.spacing * (m_segments.size() - 1);
        return (whole - gaps) / m_segments.size();
    }
    const QSize hint = segment->sizeHint();
    qreal natural = horizontal ? hint.width() : hint.height();
    // With title padding, the measured title width replaces the size hint and the padding goes on
    // both sides; minimumLength is a floor for every natural length.
    if (m_look.titlePadding > 0 && horizontal) {
        const QFontMetricsF metrics(segment->font());
        natural = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, segment->title()).width();
    }
    return qMax(m_look.minimumLength, natural + 2 * m_look.titlePadding);
}

// Side by side (or stacked); both edges of a segment snapped the same way so that neighbours touch.
void SegmentBar::layoutSegments() {
    const bool horizontal = m_look.orientation == Qt::Horizontal;
    const bool capsule = m_look.style == SegmentButton::Style::Capsule;
    qreal at = m_look.leading;
    m_extents.clear();
    for (SegmentButton *segment : segments()) {
        const qreal length = lengthOf(segment);
        m_extents.append({at, length});
        // at stays fractional while start and end are both floored, so one segment's end is the
        // next one's start when spacing is 0. Example: at 10.5 and length 20.3 give start 10 and
        // extent 20; the next starts at 30.8, snapped to 30.
        const int start = qFloor(at);
        const int extent = qFloor(at + length) - start;
        const int across = int(m_look.thickness);
        if (!horizontal) {
            segment->setGeometry(0, start, across, extent);
        } else if (capsule) {
            const int height = segment->sizeHint().height();
            // A capsule keeps its own hint height, centred across the bar with integer division.
            segment->setGeometry(start, (across - height) / 2, extent, height);
        } else {
            segment->setGeometry(start, 0, extent, across);
        }
        at += length + m_look.spacing;
    }
    if (!m_extents.isEmpty())
        at += m_look.trailing - m_look.spacing;
    else
        at += m_look.trailing;
    const QSizeF size = horizontal ? QSizeF(at, m_look.thickness) : QSizeF(m_look.thickness, at);
    setContentSize(size);
    placeUnderline();
}

void SegmentBar::setSelectedIndex(int index, bool animated) {
    markSelected(index);
    scrollToSelected(animated);
}

void SegmentBar::pressSegment(SegmentButton *segment) {
    // Looked up at press time, since a rebuild may have moved the button.
    const int index = int(m_segments.indexOf(segment));
    if (index < 0)
        return;
    setSelectedIndex(index, true);
    // Saved and restored so that a press nested inside the callback still leaves the outer one
    // marked; the callback may rebuild the bar, which is why discard checks m_pressing.
    const QPointer<SegmentButton> previous = std::exchange(m_pressing, segment);
    if (m_pressed)
        m_pressed(index);
    m_pressing = previous;
}

void SegmentBar::markSelected(int index) {
    for (SegmentButton *each : segments())
        each->setSelected(false);
    // An invalid index leaves no selection and hides the underline.
    m_selected = segment(index);
    if (m_selected)
        m_selected->setSelected(true);
    placeUnderline();
}

void SegmentBar::placeUnderline() {
    const bool shown = m_selected && m_look.style == SegmentButton::Style::Underlined &&
                       m_look.orientation == Qt::Horizontal;
    m_underline->setVisible(shown);
    if (!shown)
        return;
    const QRect frame = m_selected->geometry();
    const int height = int(m_look.underlineHeight);
    const int y = int(m_look.thickness) - height;
    // Without an underline width the rule spans the button's frame; otherwise it is centred on the
    // unsnapped extent. Example: start 15, length 60 and width 20 give centre 45, left 35 and
    // width 20.
    if (m_look.underlineWidth <= 0) {
        m_underline->setGeometry(frame.x(), y, frame.width(), height);
    } else {
        // Centred on the segment as laid out, both edges snapped down like every other edge.
        const auto [start, length] = m_extents.value(selectedIndex());
        const qreal centre = start + length / 2;
        const int left = qFloor(centre - m_look.underlineWidth / 2);
        m_underline->setGeometry(left, y, qFloor(centre + m_look.underlineWidth / 2) - left, height);
    }
    m_underline->raise();
}

void SegmentBar::scrollToSelected(bool animated) {
    if (!m_selected) {
        // No selection scrolls back to the start without animation.
        setContentOffset(QPointF(0, 0));
        return;
    }
    if (!m_look.centresSelected)
        return;
    const QRectF frame(m_selected->geometry());
    if (m_look.orientation == Qt::Horizontal) {
        const qreal x = centredOffset(frame.center().x(), contentSize().width(), viewport()->width());
        setContentOffset(QPointF(x, 0), animated);
    } else {
        const qreal y = centredOffset(frame.center().y(), contentSize().height(), viewport()->height());
        setContentOffset(QPointF(0, y), animated);
    }
}

// Keeps the centre in the middle of the visible span where it can. Example with length 600 and
// visible 375: centre 100 gives 0, centre 300 gives 112.5, centre 500 gives 225; content shorter
// than the view always gives 0.
qreal SegmentBar::centredOffset(qreal centre, qreal length, qreal visible) {
    qreal offset = 0;
    if (centre < visible / 2)
        offset = 0;
    else if (length < centre + visible / 2)
        offset = length - visible;
    else
        offset = centre - visible / 2;
    return qBound<qreal>(0, offset, qMax<qreal>(0, length - visible));
}

void SegmentBar::resizeEvent(QResizeEvent *event) {
    kit::ScrollView::resizeEvent(event);
    // Only filled lengths depend on the viewport, so only they need a new layout.
    if (m_look.fillsLength)
        layoutSegments();
}
