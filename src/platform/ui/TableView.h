#pragma once

#include "platform/ui/CellScrollView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReuseIdentifier.h"
#include "platform/ui/ReusePool.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVector>

#include <functional>

namespace kit {

class ReusableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A list of sections of rows that creates widgets only for what is visible and recycles them.
class TableView : public CellScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    using CellFactory = std::function<TableViewCell *()>;
    using ViewFactory = std::function<ReusableView *()>;

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }

    // Not owned; usually the controller that owns the table.
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }
    TableViewDelegate *delegate() const { return m_delegate; }

    // Registration by class name; dequeue hands out a recycled view or makes a new one.
    void registerCell(const QString &className, CellFactory factory);
    template <typename Cell> void registerCell(const QString &className) {
        registerCell(className, [] { return new Cell; });
    }
    TableViewCell *dequeueReusableCell(const QString &className, const IndexPath &indexPath);
    // Registration and dequeue by the cell's class, under its class name.
    template <typename Cell> void registerCell() { registerCell<Cell>(reuseIdentifier<Cell>()); }
    template <typename Cell> Cell *dequeueCell(const IndexPath &indexPath) {
        return asRegistered<Cell>(dequeueReusableCell(reuseIdentifier<Cell>(), indexPath));
    }
    void registerHeaderFooterView(const QString &className, ViewFactory factory);
    template <typename View> void registerHeaderFooterView(const QString &className) {
        registerHeaderFooterView(className, [] { return new View; });
    }
    // Asked from viewForHeader or viewForFooter, it hands back the view that section showed before a reload.
    ReusableView *dequeueReusableHeaderFooterView(const QString &className);

    // Asks for everything again. A row whose item (by the data source's keyForRow, or else its position)
    // is visible before and after keeps its widget when it asks for the same kind: the dequeue at the item's
    // new index path hands it back, with its keyboard focus (the row stays on screen), a press in progress
    // and its screen reader's object. Section headers and footers are kept by section in the same way. A
    // row whose item is gone gives its focus to the nearest row; only what comes or goes uses the pool.
    void reloadData();
    // Asks the delegate for every row's height again and moves the visible cells to their new frames,
    // keeping them as they are (the same number of rows; nothing is configured again).
    void reloadRowHeights();

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height) { m_rowHeight = height; }
    qreal sectionHeaderHeight() const { return m_headerHeight; }
    void setSectionHeaderHeight(qreal height) { m_headerHeight = height; }
    qreal sectionFooterHeight() const { return m_footerHeight; }
    void setSectionFooterHeight(qreal height) { m_footerHeight = height; }

    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    // Left and right insets of the separator lines.
    void setSeparatorInset(qreal left, qreal right = 0);

    // Views above the first and below the last section (owned; their height is kept).
    QWidget *tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget *view);

    int numberOfSections() const { return m_sections.size(); }
    int numberOfRows(int section) const;
    // Visible cell at that position, or nullptr.
    TableViewCell *cellForRow(const IndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    QRectF rectForRow(const IndexPath &indexPath) const;
    QRectF rectForHeader(int section) const;
    std::optional<IndexPath> indexPathForRowAt(const QPointF &contentPoint) const;
    enum class ScrollPosition { None, Top, Middle, Bottom };
    void scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated);

    // Selects as a tap does: tells the delegate and emits rowSelected.
    void selectRow(const IndexPath &indexPath);

Q_SIGNALS:
    void rowSelected(kit::IndexPath indexPath);

protected:
    void layoutContent() override;
    ReusableView *shownCell(const IndexPath &path) const override;
    std::optional<IndexPath> placeOfCell(const ReusableView *cell) const override;
    QRectF frameOf(const IndexPath &path) const override { return rectForRow(path); }
    QList<IndexPath> shownPlaces() const override { return indexPathsForVisibleRows(); }
    void select(const IndexPath &path) override { selectRow(path); }

private:
    struct Section {
        qreal top = 0;
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        QVector<qreal> rowTops; // content y of each row
        QVector<qreal> rowHeights;
        qreal bottom = 0;
    };

    // The sections' geometry from the data source and delegate, then the content size it makes.
    void measure();
    void applyContentSize();
    QVector<int> rowCounts() const;
    qreal sectionViewHeight(bool header, int section);
    std::optional<QString> sectionTitle(bool header, int section);
    QWidget *makeSectionView(bool header, int section);
    ReusableView *keptSectionView(const QString &className);
    VisibleViews<QWidget, int> &sectionViews(bool header) {
        return header ? m_visibleHeaders : m_visibleFooters;
    }
    void placeRows(qreal top, qreal bottom);
    // Where a section's header or footer stands now, when it is on screen.
    std::optional<QRectF> sectionViewFrame(bool header, int section, qreal top, qreal bottom) const;
    void placeSectionViews(qreal top, qreal bottom);
    void placeSectionView(bool header, int section, qreal top, qreal bottom);
    TableViewCell *makeCell(const IndexPath &indexPath);
    void placeTableViews();
    void replaceTableView(QPointer<QWidget> &slot, QWidget *view);
    void onCellTapped();
    int contentWidth() const;

    Style m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    QHash<QString, CellFactory> m_cellFactories;
    QHash<QString, ViewFactory> m_viewFactories;
    ReusePool m_pool;
    QVector<Section> m_sections;
    VisibleViews<TableViewCell> m_visibleCells;
    VisibleViews<QWidget, int> m_visibleHeaders;
    VisibleViews<QWidget, int> m_visibleFooters;
    // The section whose view the delegate is being asked for, so that its dequeue can hand back the kept one.
    std::optional<std::pair<bool, int>> m_askedSection;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    qreal m_rowHeight = 44;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    qreal m_sectionsTop = 0;
    qreal m_contentHeight = 0;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor = QColor(200, 199, 204);
    qreal m_separatorLeft = 15;
    qreal m_separatorRight = 0;
    bool m_inLayout = false;
};

} // namespace kit
