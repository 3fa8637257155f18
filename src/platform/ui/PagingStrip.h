#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kit {

class CollectionView;
class PageControl;

// A horizontal strip that shows one page at a time, with page dots over its bottom edge. The owner fills the
// pages through the collection's data source; the strip keeps every page as large as itself, tells which
// page the member settled on (after a drag, a fling or an animated scroll) and which page was tapped, turns
// pages with the arrow keys and taps the page shown with Space or Return. A screen reader hears the strip's
// name with the page shown, and the new page each time another one settles.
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

    // What a screen reader hears of the strip: `name` and the page shown, named by `pageName` as its cell
    // shows it ("银行卡，工商银行 尾号1234"). The accessible name of the widget that takes the focus for the
    // strip (the strip itself unless `speaker` is given) says it and changes, which the reader hears, when
    // another page settles or the pages change; its description stays free for what the owner tells.
    void setSpokenName(const QString &name, std::function<QString(int page)> pageName,
                       QWidget *speaker = nullptr);

Q_SIGNALS:
    void pageSettled(int page);
    void pageTapped(int page);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void settle();
    // Names the page the offset shows anew.
    void speak();

    CollectionView *m_collectionView;
    PageControl *m_pageControl;
    QString m_name;
    std::function<QString(int page)> m_pageName;
    QPointer<QWidget> m_speaker;
};

} // namespace kit
