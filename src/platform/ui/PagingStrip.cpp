/*
 * Builds a horizontal, paging collection view that fills the widget, with a page control anchored
 * to its bottom centre, and turns its scroll events into a settled page. The ends of a drag, a
 * deceleration and a scroll animation all call settle, which renames the page for the screen
 * reader, moves the dot and emits pageSettled. Keys and taps are handled here rather than by the
 * collection. speak builds the accessible name from the owner's name and page-naming function, on
 * the strip or on a given speaker widget.
 */
#include "PagingStrip.h"

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/PageControl.h"

#include <QKeyEvent>

namespace kit {

PagingStrip::PagingStrip(QWidget *parent)
    : QWidget(parent), m_collectionView(new CollectionView(nullptr, this)),
      m_pageControl(new PageControl(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // The strip takes the keys for its pages as a whole.
    m_collectionView->setKeyboardNavigation(false);
    CollectionViewFlowLayout *layout = m_collectionView->collectionViewLayout();
    layout->setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
    // With no spacing and items as large as the strip (set in resizeEvent), one page is one
    // viewport width, which the offset arithmetic below relies on.
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_collectionView->setPagingEnabled(true);
    m_collectionView->setBounces(false);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setShowsVerticalScrollIndicator(false);
    using namespace anchors;
    AnchorLayout *anchors = AnchorLayout::of(this);
    anchors->place(m_collectionView)
        .left(leftOf(this))
        .right(rightOf(this))
        .top(topOf(this))
        .bottom(bottomOf(this));
    anchors->place(m_pageControl).bottom(bottomOf(m_collectionView)).centerX(centerXOf(m_collectionView));
    connect(m_collectionView, &ScrollView::didEndDecelerating, this, &PagingStrip::settle);
    connect(m_collectionView, &ScrollView::didEndDragging, this, &PagingStrip::settle);
    connect(m_collectionView, &ScrollView::didEndScrollingAnimation, this, &PagingStrip::settle);
    // Pages that came or went (a reload to none among them) may change the page shown; said once the owner
    // has put its page on screen, never a page the reload passed through.
    connect(m_collectionView, &ScrollView::contentSizeChanged, this, &PagingStrip::speak,
            Qt::QueuedConnection);
    connect(m_collectionView, &CollectionView::itemSelected, this,
            [this](const IndexPath &indexPath) { Q_EMIT pageTapped(indexPath.item()); });
}

int PagingStrip::pageAtOffset() const {
    const int width = m_collectionView->viewport()->width();
    // An offset of 750 with width 300 gives page 2: truncation counts a half-turned page as the
    // one it left.
    if (width <= 0 || m_collectionView->numberOfItems(0) == 0)
        return -1;
    return int(m_collectionView->contentOffset().x() / width);
}

void PagingStrip::setNumberOfDots(int dots) {
    m_pageControl->setNumberOfPages(dots);
}

void PagingStrip::showPage(int page, bool animated) {
    const int count = m_collectionView->numberOfItems(0);
    if (count == 0)
        return;
    // Clamped first: with 5 pages, page 7 goes to page 4 at 4 × width, and page −1 goes to 0.
    const qreal x = qreal(qBound(0, page, count - 1)) * m_collectionView->viewport()->width();
    m_collectionView->setContentOffset(QPointF(x, 0), animated);
    // An animated scroll reports its own end.
    if (m_collectionView->contentOffset().x() == x)
        settle();
}

bool PagingStrip::tapShownPage() {
    const int width = m_collectionView->viewport()->width();
    if (width <= 0 || m_collectionView->numberOfItems(0) == 0)
        return false;
    // Rounded, unlike pageAtOffset: at offset 800 with width 300 this taps page 3, while
    // pageAtOffset says 2.
    const int page = qRound(m_collectionView->contentOffset().x() / width);
    CollectionViewCell *cell = m_collectionView->cellForItem(IndexPath::forItem(page, 0));
    if (!cell)
        return false;
    Q_EMIT cell->tapped();
    return true;
}

void PagingStrip::setSpokenName(const QString &name, std::function<QString(int page)> pageName,
                                QWidget *speaker) {
    m_name = name;
    m_pageName = std::move(pageName);
    m_speaker = speaker;
    speak();
}

void PagingStrip::speak() {
    // Falls back to the strip itself when no speaker was given or the speaker has been deleted.
    QWidget *speaker = m_speaker ? m_speaker.data() : this;
    // Nothing is named until setSpokenName has given a page-naming function.
    if (!m_pageName)
        return;
    const int page = pageAtOffset();
    // With no page, or a page whose name is empty, the name is m_name alone.
    const QString shown = page < 0 ? QString() : m_pageName(page);
    // Qt tells the screen reader of every name set, the same one too: a page said again is said only once.
    const QString name = shown.isEmpty() ? m_name : m_name + u'，' + shown;
    if (speaker->accessibleName() != name)
        speaker->setAccessibleName(name);
}

void PagingStrip::settle() {
    // Spoken before the page check, so a strip emptied of pages drops the page from its name.
    speak();
    const int page = pageAtOffset();
    if (page < 0)
        return;
    if (m_pageControl->numberOfPages() > 0)
        m_pageControl->setCurrentPage(page % m_pageControl->numberOfPages());
    Q_EMIT pageSettled(page);
}

void PagingStrip::keyPressEvent(QKeyEvent *event) {
    // A strip without pages counts as page 0; Left on the first page asks for −1, which showPage
    // clamps back to 0.
    const int page = qMax(0, pageAtOffset());
    if (event->key() == Qt::Key_Left)
        return showPage(page - 1, true);
    if (event->key() == Qt::Key_Right)
        return showPage(page + 1, true);
    if (focusorder::isPressKey(event)) {
        // A held key taps once, not with every repeat.
        if (!event->isAutoRepeat())
            tapShownPage();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PagingStrip::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Read before the item size changes, while the offset still matches the old width.
    const int page = qMax(0, pageAtOffset());
    m_collectionView->collectionViewLayout()->setItemSize(QSizeF(size()));
    // A new width moves every page: the page shown stays.
    if (m_collectionView->numberOfItems(0) > 0)
        m_collectionView->setContentOffset(QPointF(qreal(page) * width(), 0), false);
    speak();
}

} // namespace kit
