/*
 * Checks how the refreshing table and collection screens start, end and repeat their loads, along
 * with a few table defaults, on a fresh window for each test. CountingScreen replaces loadData
 * with a counter and lets the test finish a load through endRefresh, so the header can be checked
 * step by step between Refreshing and Idle. KeyedRows keys each row by its item so the table can
 * follow a focused row across a reload. findScrollView is checked on a bare widget tree with no
 * window.
 */
#include "ShellFixture.h"

#include "app/view/BaseTableController.h"
#include "app/view/NavigationController.h"
#include "app/view/RefreshCollectionController.h"
#include "app/view/RefreshTableController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewStyle.h"
#include "platform/ui/Window.h"
#include "support/KitGestures.h"
#include "support/OverlayProbe.h"

#include <QLabel>
#include <QtTest>

namespace {
// A refreshing screen whose request completes when the test says so.
template <class Base> class CountingScreen : public Base {
public:
    int loads = 0;
    void loadData() override { ++loads; }
    // The second argument is message.has_value(), so it is false only for nullopt and true for any
    // QString, an empty one included.
    void complete(const std::optional<QString> &message) { this->endRefresh(message, message.has_value()); }
};
// Counts how often the table asks for its rows, that is, how often it was reloaded.
class CountingTable : public CountingScreen<RefreshTableController> {
public:
    int rowQueries = 0;
    int numberOfRows(kit::TableView *, int) override {
        ++rowQueries;
        return 0;
    }
};
using CountingCollection = CountingScreen<RefreshCollectionController>;

// A screen's rows keyed by the item each shows.
class KeyedRows : public BaseTableController {
public:
    QStringList items{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    int numberOfRows(kit::TableView *, int) override { return int(items.size()); }
    kit::TableViewCell *cellForRow(kit::TableView *table, const kit::IndexPath &path) override {
        kit::TableViewCell *cell = kit::TableViewController::cellForRow(table, path);
        cell->textLabel()->setText(items.at(path.row));
        return cell;
    }
    // The key is the item text itself, so rows after a removed item shift up but keep their keys.
    // For example, removing 乙 from row 1 puts 丙 on row 1 under the key 丙.
    QString keyForRow(kit::TableView *, const kit::IndexPath &path) override { return items.at(path.row); }
};

// Used only on screens whose scroll view has a refresh header.
kit::RefreshHeader::State headerState(kit::ScrollView *scrollView) {
    return scrollView->refreshHeader()->state();
}
} // namespace

class TestRefreshScreens : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<kit::Window> m_window;

    // Makes the screen the root of a navigation controller in the test's window and shows it;
    // showing is what makes a refreshing screen start its first load.
    template <class Screen> Screen *show(Screen *screen) {
        m_window->setRootViewController(new NavigationController(screen));
        m_window->makeKeyAndVisible();
        return screen;
    }

private Q_SLOTS:
    void initTestCase() { ShellFixture::initProcess(); }
    // A new window for each test, so no screen carries presented or loading state from the test
    // before; cleanup drops it.
    void init() { m_window = std::make_unique<kit::Window>(); }
    void cleanup() { m_window.reset(); }

    void tableLoadsOnceWithoutAPullThenOnEachPullDown() {
        auto *screen = show(new CountingTable);
        kit::TableView *table = screen->tableView();
        // The first load comes from appearing alone, with no drag, and leaves the header
        // Refreshing with isDropDown set.
        QTRY_COMPARE(screen->loads, 1);
        QCOMPARE(headerState(table), kit::RefreshHeader::State::Refreshing);
        QVERIFY(screen->isDropDown());
        screen->complete(std::nullopt);
        QCOMPARE(headerState(table), kit::RefreshHeader::State::Idle);
        // The 50 ms wait gives an unwanted second load time to start; the count must still be 1.
        QTest::qWait(50);
        QCOMPARE(screen->loads, 1);

        // A 200-pixel drag downward from near the top is the pull that must start the second load.
        KitGestures::drag(table, QPoint(100, 60), QPoint(100, 260));
        QTRY_COMPARE(screen->loads, 2);
        QCOMPARE(headerState(table), kit::RefreshHeader::State::Refreshing);
    }

    void endRefreshWithAMessageStillEndsTheRefresh() {
        auto *screen = show(new CountingTable);
        QTRY_COMPARE(screen->loads, 1);
        // A reload shows up as rowQueries growing past this baseline.
        const int queriesBefore = screen->rowQueries;
        screen->complete(QStringLiteral("服务器错误"));
        QVERIFY(screen->rowQueries > queriesBefore); // reloaded
        QCOMPARE(headerState(screen->tableView()), kit::RefreshHeader::State::Idle);
        screen->complete(QString()); // an empty failure text is a failure too
        QCOMPARE(headerState(screen->tableView()), kit::RefreshHeader::State::Idle);
    }

    void collectionLoadsOnceWithoutAPull() {
        auto *screen = show(new CountingCollection);
        QTRY_COMPARE(screen->loads, 1);
        screen->complete(std::nullopt);
        QCOMPARE(headerState(screen->collectionView()), kit::RefreshHeader::State::Idle);
        QTest::qWait(50);
        QCOMPARE(screen->loads, 1);
    }

    void screenLoadedButNotShownWaitsForItsFirstAppearance() {
        auto *shown = show(new BaseTableController);
        Q_UNUSED(shown)
        auto *hidden = new CountingTable;
        // This screen is never put in a window, so the scoped pointer owns it. Loading its view
        // alone must neither call loadData nor move the header out of Idle.
        QScopedPointer<CountingTable> owner(hidden);
        hidden->loadViewIfNeeded();
        QTest::qWait(50);
        QCOMPARE(hidden->loads, 0);
        QCOMPARE(headerState(hidden->tableView()), kit::RefreshHeader::State::Idle);
    }

    // Any list of the app's screens says where the focus went when its row's item left, as a toast.
    void focusedRowLeavingIsToldOnScreen() {
        auto *screen = show(new KeyedRows);
        kit::TableView *table = screen->tableView();
        table->reloadData();
        // The window must be active before a row can take the focus.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Section 0, row 1 is the row showing 乙.
        kit::TableViewCell *row = table->cellForRow({0, 1});
        QVERIFY(row);
        row->setFocus(Qt::TabFocusReason);
        QVERIFY(row->hasFocus());

        // Removing 乙 and reloading leaves 丙 on row 1, the item the expected text says the focus
        // moved to.
        screen->items.removeAt(1);
        table->reloadData();

        const QString told = QStringLiteral("「乙」已不在列表中，已改为「丙」");
        QTRY_VERIFY(OverlayProbe::overlayTexts(m_window.get()).contains(told));
        QCOMPARE(table->cellForRow({0, 1})->accessibleDescription(), told);
    }

    void tableDefaults() {
        auto *screen = show(new BaseTableController);
        kit::TableView *table = screen->tableView();
        QVERIFY(!table->showsVerticalScrollIndicator());
        QVERIFY(table->tableFooterView());
        // The footer view exists but has zero height.
        QCOMPARE(table->tableFooterView()->height(), 0);
        QCOMPARE(screen->preferredStatusBarStyle(), kit::StatusBarStyle::LightContent);
    }

    void findsTheScrollViewThroughFirstChildren() {
        QWidget outer;
        auto *inner = new QWidget(&outer);
        auto *table = new kit::TableView(kit::TableView::Style::Plain, inner);
        // This sibling is added after inner, so only the chain of first children, outer to inner
        // to table, is searched. The empty widget has no children and yields nullptr.
        new QWidget(&outer); // a later sibling is not searched
        QCOMPARE(RefreshDataable::findScrollView(&outer), table);
        QWidget empty;
        QCOMPARE(RefreshDataable::findScrollView(&empty), nullptr);
    }
};

QTEST_MAIN(TestRefreshScreens)
#include "tst_RefreshScreens.moc"
