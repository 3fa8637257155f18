// A reload of a 1,000-row table and of a 1,000-tile grid whose items come back reversed with one removed,
// scrolled to the middle so that the rows on screen stay on screen (one of them goes): each data source
// once with its items' keys, so that a row's widget follows its item, and once without (plain, by position).
// One frame is a reload to the other order and a paint, in alternating blocks in one run; per side the mean
// and 95th-percentile frame and the instructions per frame (see FrameBench.h). Not a test: figures only.
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/bench_ListReload [--frames N] [--no-instructions]
//      [--list table|grid]
#include "support/FrameBench.h"

#include "platform/ui/Animations.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int itemCount = 1000;
const QSize screen(375, 812);

// The items in their first order and in the order of the other load: reversed, the middle one gone. Each
// item's key is made once, as a model holds its items' ids, so that the figures are the list's own.
struct Orders {
    QList<int> first;
    QList<int> second;
    QList<QString> keys; // by id

    Orders() {
        for (int id = 0; id < itemCount; ++id) {
            first << id;
            keys << u"item-%1"_s.arg(id);
        }
        second = first;
        std::reverse(second.begin(), second.end());
        second.removeOne(itemCount / 2);
    }
};

// The ids a list shows, the order changing with each frame, and whether it gives each item's key.
class Items {
public:
    Items(const Orders &orders, bool keyed) : m_orders(orders), m_keyed(keyed) {}

    void turn() { m_shown = m_shown == &m_orders.first ? &m_orders.second : &m_orders.first; }
    int count() const { return int(m_shown->size()); }
    int id(const kit::IndexPath &path) const { return m_shown->value(path.row, -1); }
    QString text(const kit::IndexPath &path) const { return u"记录 %1"_s.arg(id(path)); }
    QString key(const kit::IndexPath &path) const {
        return m_keyed ? m_orders.keys.value(id(path)) : QString();
    }

private:
    const Orders &m_orders;
    const QList<int> *m_shown = &m_orders.first;
    bool m_keyed;
};

// A list of the items at the screen's size, loaded and scrolled to the middle of its content; each frame
// reloads it in the other order. Its data source is the class that derives from it (a base before it, so
// that it outlives the list).
template <typename List> class ShownList {
public:
    ShownList(const Orders &orders, bool keyed) : m_items(orders, keyed) {}

    void show() {
        m_list.resize(screen);
        m_list.show();
        if (!QTest::qWaitForWindowExposed(&m_list))
            std::fprintf(stderr, "the list was never shown\n");
        m_list.reloadData();
        m_list.setContentOffset(QPointF(0, (m_list.contentSize().height() - screen.height()) / 2));
    }
    bench::Side reloads() {
        return {[this](int) {
                    m_items.turn();
                    m_list.reloadData();
                },
                m_list.viewport()};
    }

protected:
    Items m_items;
    List m_list;
};

class Rows : public kit::TableViewDataSource, public ShownList<kit::TableView> {
public:
    Rows(const Orders &orders, bool keyed) : ShownList(orders, keyed) {
        m_list.setDataSource(this);
        m_list.registerCell<kit::TableViewCell>();
    }

    int numberOfRows(kit::TableView *, int) override { return m_items.count(); }
    kit::TableViewCell *cellForRow(kit::TableView *table, const kit::IndexPath &path) override {
        auto *cell = table->dequeueCell<kit::TableViewCell>(path);
        cell->textLabel()->setText(m_items.text(path));
        return cell;
    }
    QString keyForRow(kit::TableView *, const kit::IndexPath &path) override { return m_items.key(path); }
};

class Tile : public kit::CollectionViewCell {
    Q_OBJECT
public:
    Tile() : m_label(new QLabel(contentView())) { m_label->setAlignment(Qt::AlignCenter); }
    void setText(const QString &text) { m_label->setText(text); }

protected:
    void layoutSubviews() override { m_label->setGeometry(contentView()->rect()); }

private:
    QLabel *m_label;
};

class Tiles : public kit::CollectionViewDataSource, public ShownList<kit::CollectionView> {
public:
    Tiles(const Orders &orders, bool keyed) : ShownList(orders, keyed) {
        m_list.collectionViewLayout()->setItemSize(QSizeF(110, 80));
        m_list.setDataSource(this);
        m_list.registerCell<Tile>();
    }

    int numberOfItems(kit::CollectionView *, int) override { return m_items.count(); }
    kit::CollectionViewCell *cellForItem(kit::CollectionView *grid, const kit::IndexPath &path) override {
        auto *tile = grid->dequeueCell<Tile>(path);
        tile->setText(m_items.text(path));
        return tile;
    }
    QString keyForItem(kit::CollectionView *, const kit::IndexPath &path) override {
        return m_items.key(path);
    }
};

// The list reloaded with its items' keys against the same without.
template <typename Shown>
void compareReloads(bench::FrameBench &bench, const QString &name, const Orders &orders) {
    if (!bench.measures(name))
        return;
    Shown keyed(orders, true);
    Shown plain(orders, false);
    keyed.show();
    plain.show();
    bench.compare(name, keyed.reloads(), plain.reloads());
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kit::Animations::setEnabled(false);
    bench::FrameBench bench(argc, argv);
    bench.setSideNames("keyed", "plain");
    const Orders orders;

    compareReloads<Rows>(bench, u"1,000-row table"_s, orders);
    compareReloads<Tiles>(bench, u"1,000-tile grid"_s, orders);
    return bench.finish();
}

#include "bench_ListReload.moc"
