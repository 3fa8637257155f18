#pragma once

#include <QWidget>

namespace kit {

class CollectionView;
class PageControl;

// A horizontal strip that shows one page at a time, with page dots over its bottom edge. The owner fills the
// pages through the collection's data source; the strip keeps every page as large as itself, tells which
// page the member settled on (after a drag, a fling or an animated scroll) and which page was tapped, turns
// pages with the arrow keys and taps the page shown with Space or Return.
class PagingStrip : public QWidget {
    Q_OBJECT
public:
    explicit PagingStrip(QWidget *parent = nullptr);

    CollectionView *collectionView() const { return m_collectionView; }
    PageControl *pageControl() const { return m_pageControl; }

    // The page the offset shows, truncated; -1 while the strip has no width or no pages.
    int pageAtOffset() const;
    // The dots: page p lights dot p % dots.
    void setNumberOfDots(int dots);
    // Scrolls to the page (clamped to the pages there are); an unanimated move settles at once.
    void showPage(int page, bool animated);
    // What a tap on the page mostly in view does, through the page's own cell; false when none is shown.
    bool tapShownPage();

Q_SIGNALS:
    void pageSettled(int page);
    void pageTapped(int page);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void settle();

    CollectionView *m_collectionView;
    PageControl *m_pageControl;
};

} // namespace kit
