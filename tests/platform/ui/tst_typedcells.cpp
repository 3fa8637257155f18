/*
 * Checks that registering a cell type keys the table and collection views' reuse by the class's
 * own name, and that kit::itemAt gives an empty optional for any index outside a list. The three
 * local cell classes only take over their base constructors, so each has a distinct class name to
 * register and dequeue under.
 */
#include "platform/core/ListItems.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QTest>

namespace {
class NoteCell : public kit::TableViewCell {
    Q_OBJECT
public:
    using kit::TableViewCell::TableViewCell;
};
class TileCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    using kit::CollectionViewCell::CollectionViewCell;
};
class BandHeader : public kit::CollectionViewCell {
    Q_OBJECT
public:
    using kit::CollectionViewCell::CollectionViewCell;
};
} // namespace

// Cells registered and dequeued by their class, under their class name; the row's item or nothing.
class tst_TypedCells : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A class must be registered before it is dequeued; the cell that comes back carries the same
    // identifier that reuseIdentifier<NoteCell>() derives from the class, here exactly "NoteCell".
    void cellsGoByTheirClassName() {
        QCOMPARE(kit::reuseIdentifier<NoteCell>(), QStringLiteral("NoteCell"));
        kit::TableView table;
        table.registerCell<NoteCell>();
        NoteCell *cell = table.dequeueCell<NoteCell>(kit::IndexPath::forRow(0, 0));
        QVERIFY(cell);
        QCOMPARE(cell->reuseIdentifier(), QStringLiteral("NoteCell"));

        kit::CollectionView grid;
        grid.registerCell<TileCell>();
        // Supplementary views are registered per kind, so the header is dequeued with the same
        // headerKind() it was registered under.
        grid.registerSupplementaryView<BandHeader>(kit::CollectionView::headerKind());
        QVERIFY(grid.dequeueCell<TileCell>(kit::IndexPath::forRow(0, 0)));
        QVERIFY(grid.dequeueSupplementaryView<BandHeader>(kit::CollectionView::headerKind(),
                                                          kit::IndexPath::forRow(0, 0)));
    }

    // Against the three-item list below, indices 0 and 2 are the bounds and are found, while 3
    // (one past the end) and -1 are absent.
    void itemsOutsideTheListAreNothing_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("found");
        QTest::newRow("first") << 0 << true;
        QTest::newRow("last") << 2 << true;
        QTest::newRow("past the end") << 3 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void itemsOutsideTheListAreNothing() {
        QFETCH(int, index);
        QFETCH(bool, found);
        const QList<QString> items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        const std::optional<QString> item = kit::itemAt(items, index);
        QCOMPARE(item.has_value(), found);
        // The element is compared only when present, since dereferencing an empty optional is
        // undefined.
        if (found)
            QCOMPARE(*item, items.at(index));
        // An empty list has no valid index at all, so even 0 yields nothing.
        QVERIFY(!kit::itemAt(QList<int>(), 0));
    }
};

QTEST_MAIN(tst_TypedCells)
#include "tst_typedcells.moc"
