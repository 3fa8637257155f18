/*
 * A pull-to-refresh header placed in the scroll view's viewport just above the content, and moved
 * with it as the offset changes. It replaces any header the scroll view had. It goes from Idle to
 * Pulling while the user drags past its height, to Refreshing when that drag ends, and back to
 * Idle on endRefreshing. Refreshing insets the content by the header's height so the header stays
 * in sight, and m_action runs on the next event-loop turn.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/ui/ScrollView.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kit {

RefreshHeader::RefreshHeader(ScrollView *scrollView)
    : QWidget(scrollView->viewport()), m_scrollView(scrollView) {
    setObjectName(QStringLiteral("refreshHeader"));
    // Deleting the old header runs its destructor, which clears the pointer before this one takes
    // its place.
    delete scrollView->m_refreshHeader;
    scrollView->m_refreshHeader = this;
    scrollView->setAlwaysBounceVertical(true);
    m_label = new QLabel(idleText(), this);
    m_label->setObjectName(QStringLiteral("refreshHeaderLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPixelSize(14);
    font.setBold(true);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(90, 90, 90));
    m_label->setPalette(palette);
    connect(scrollView, &ScrollView::contentOffsetChanged, this, &RefreshHeader::onOffsetChanged);
    connect(scrollView, &ScrollView::didEndDragging, this, &RefreshHeader::onDragEnded);
    place();
    show();
}

RefreshHeader::~RefreshHeader() {
    // Cleared only if the scroll view still points here, so a newer header isn't forgotten.
    if (m_scrollView && m_scrollView->m_refreshHeader == this)
        m_scrollView->m_refreshHeader = nullptr;
}

qreal RefreshHeader::height() {
    return 54;
}

QString RefreshHeader::idleText() {
    return QStringLiteral("下拉可以刷新");
}

QString RefreshHeader::pullingText() {
    return QStringLiteral("松开立即刷新");
}

QString RefreshHeader::refreshingText() {
    return QStringLiteral("正在刷新数据中...");
}

void RefreshHeader::place() {
    const int h = int(height());
    // At offset y −54 the header sits at y 0, fully shown; at offset 0 it sits at −54, out of
    // sight above.
    setGeometry(0, int(-m_scrollView->contentOffset().y()) - h, m_scrollView->viewport()->width(), h);
    m_label->setGeometry(rect());
}

void RefreshHeader::onOffsetChanged() {
    place();
    // Only a drag changes the state: a fling or an animated scroll past the top doesn't arm a
    // refresh, and a refresh underway keeps its state.
    if (m_state == State::Refreshing || !m_scrollView->isDragging())
        return;
    // A drag to −60 arms the refresh, and going back to −30 disarms it.
    setState(m_scrollView->contentOffset().y() <= -height() ? State::Pulling : State::Idle);
}

void RefreshHeader::onDragEnded() {
    if (m_state == State::Pulling)
        beginRefreshing();
}

void RefreshHeader::beginRefreshing() {
    if (m_state == State::Refreshing)
        return;
    showRefreshing();
    // The action runs once per refresh, after the caller (often a viewDidLoad) has finished.
    const int generation = m_actionGeneration;
    QPointer<RefreshHeader> self = this;
    QTimer::singleShot(0, this, [self, generation] {
        if (self && self->m_actionGeneration == generation && self->m_action)
            self->m_action();
    });
}

void RefreshHeader::showRefreshing() {
    // Bumped even when already refreshing, which drops an action that is still queued.
    ++m_actionGeneration;
    if (m_state == State::Refreshing)
        return;
    setState(State::Refreshing);
    m_scrollView->setContentInset(QMarginsF(0, height(), 0, 0));
    // Stops a bounce that would otherwise carry the header back out of sight.
    m_scrollView->setContentOffset(QPointF(m_scrollView->contentOffset().x(), -height()));
}

void RefreshHeader::endRefreshing() {
    if (m_state != State::Refreshing)
        return;
    setState(State::Idle);
    m_scrollView->setContentInset(QMarginsF());
    // Scrolls back only if the content was left above its top edge.
    if (m_scrollView->contentOffset().y() < 0)
        m_scrollView->setContentOffset(QPointF(m_scrollView->contentOffset().x(), 0), true);
}

void RefreshHeader::setState(State state) {
    if (m_state == state)
        return;
    m_state = state;
    m_label->setText(state == State::Idle      ? idleText()
                     : state == State::Pulling ? pullingText()
                                               : refreshingText());
    Q_EMIT stateChanged(state);
}

} // namespace kit
