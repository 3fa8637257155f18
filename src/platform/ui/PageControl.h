#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace kit {

// A row of page dots, the current page's in its own colour. It only shows; its owner sets the page.
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    // Clamped to the pages there are.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

    void setPageIndicatorTintColor(const QColor &color);
    void setCurrentPageIndicatorTintColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateDescription();
    // Forgets the drawn dots and paints them anew.
    void redraw();
    QPixmap drawDots(qreal ratio) const;

    int m_pages = 0;
    int m_current = 0;
    QColor m_tint = Qt::lightGray;
    QColor m_currentTint = Qt::white;
    QPixmap m_dots; // as drawn for the pages, colours, size and pixel ratio shown
};

} // namespace kit
