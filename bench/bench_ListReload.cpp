// A reload of a table and of a grid of 1,000 items (--rows N) whose items come back reversed with one
// removed, scrolled to the middle so that the rows on screen stay on screen (one of them goes): each data
// source once with its items' keys, so that a row's widget follows its item, and once without (plain, by
// position). The keys are the items' ids as a screen gives them, a third of the ids held by two items each,
// which the list tells apart. One frame is a reload to the other order and a paint, in alternating blocks
// in one run; per side the mean and 95th-percentile frame and the instructions per frame (see
// FrameBench.h). Not a test: figures only.
// --colliding: a table of 8,192 items keyed by keys alike but for the top bits of some eight-byte steps
// beside one keyed by ordinary keys as long, both reloaded the same way (a hash that lets such keys collide
// makes the first quadratic).
// Run: QT_QPA_PLATFORM=offscreen build-release/bench/bench_ListReload [--rows N] [--frames N]
//      [--no-instructions] [--list table|grid] [--colliding]
#include "support/FrameBench.h"

#include "platform/core/ListItems.h"
#include "platform/ui/Animations.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "support/CollidingKeys.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QSize screen(375, 812);

struct Item {
    int number = 0;
    QString id;
};

// Ids as the screens give them: of every four items the last shares the third's id.
QStringList screenIds(int count) {
    QStringList ids;
    for (int number = 0; number < count; ++number)
        ids << u"item-%1"_s.arg(number % 4 == 3 ? number - 1 : number);
    return ids;
}

// The items in their first order and in the order of the other load: reversed, the middle one gone. Each
// item's id is made once, as a model holds it, so that the figures are the list's own.
struct Orders {
    QList<Item> first;
    QList<Item> second;

    explicit Orders(const QStringList &ids) {
        const int count = int(ids.size());
        for (int number = 0; number < count; ++number)
            first << Item{number, ids.at(number)};
        second = first;
        std::reverse(second.begin(), second.end());
        second.removeIf([count](const Item &item) { return item.number == count / 2; });
    }
};

// The ids a list shows, the order changing with each frame, and whether it gives each item's key.
class Items {
public:
    Items(const Orders &orders, bool keyed) : m_orders(orders), m_keyed(keyed) {}

    void turn() { m_shown = m_shown == &m_orders.first ? &m_orders.second : &m_orders.first; }
    int count() const { return int(m_shown->size()); }
    QString text(const kit::IndexPath &path) const {
        return u"记录 %1"_s.arg(path.row < count() ? m_shown->at(path.row).number : -1);
    }
    // The screens' way: the item's own id, copies told apart by the list.
    QString key(const kit::IndexPath &path) const {
        return m_keyed ? kit::keyAt(*m_shown, path.row, &Item::id) : QString();
    }

private:
    const Orders &m_orders;
    const QList<Item> *m_shown = &m_orders.first;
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

// Two lists of the same kind reloaded in turn: with the items' keys against the same without, or keyed by
// one set of keys against another.
template <typename Shown>
void compare(bench::FrameBench &bench, const QString &name, std::pair<const Orders &, bool> first,
             std::pair<const Orders &, bool> second) {
    if (!bench.measures(name))
        return;
    Shown one(first.first, first.second);
    Shown other(second.first, second.second);
    one.show();
    other.show();
    bench.compare(name, one.reloads(), other.reloads());
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kit::Animations::setEnabled(false);
    bench::FrameBench bench(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.contains(u"--colliding"_s)) {
        constexpr int count = 8192;
        bench.setSideNames("colliding", "ordinary");
        const Orders colliding(testkeys::colliding(count));
        const Orders ordinary(testkeys::ordinary(count));
        compare<Rows>(bench, u"8,192-row table"_s, {colliding, true}, {ordinary, true});
        return bench.finish();
    }
    bench.setSideNames("keyed", "plain");
    const qsizetype rowsAt = arguments.indexOf(u"--rows"_s);
    const int rows = rowsAt >= 0 ? arguments.value(rowsAt + 1).toInt() : 1000;
    if (rows < 3) {
        std::fprintf(stderr, "--rows takes a number of items from 3\n");
        return 2;
    }
    const Orders orders(screenIds(rows));
    const QString count = QLocale(QLocale::English).toString(rows);

    compare<Rows>(bench, count + u"-row table"_s, {orders, true}, {orders, false});
    compare<Tiles>(bench, count + u"-tile grid"_s, {orders, true}, {orders, false});
    return bench.finish();
}

#include "bench_ListReload.moc"
