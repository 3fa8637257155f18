// A control in a list's row (a mark, 检视, 申请) acts only for the item its press, its keyboard focus or its
// screen reader's object was aimed at, across reloads that take that item away and give the row to another;
// and after the focus was moved off a gone item, the whole row waits to be seen before a key or a screen
// reader presses anything in it.
#include "platform/ui/Animations.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/Window.h"

#include "support/KeyedReloadChecks.h"
#include "support/ReloadChecks.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {
// A row with a button of its own, which acts for the item the row shows.
class ApplyCell : public TableViewCell {
    Q_OBJECT
public:
    QPushButton *button = new QPushButton(u"申请"_s, contentView());
    ApplyCell() {
        button->setObjectName(u"apply"_s);
        button->setGeometry(290, 7, 70, 30);
        connect(button, &QPushButton::clicked, this, [this] { Q_EMIT applied(textLabel()->text()); });
    }

Q_SIGNALS:
    void applied(const QString &item);
};

// Rows keyed by the item each shows; the items a row was selected for and a button applied for.
class ApplyRows : public TableViewController {
    Q_OBJECT
public:
    QStringList items;
    QStringList selected;
    QStringList applied;

    int numberOfRows(TableView *, int) override { return int(items.size()); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override {
        auto *cell = static_cast<ApplyCell *>(table->dequeueReusableCell(u"ApplyCell"_s, path));
        cell->textLabel()->setText(items.at(path.row));
        connect(cell, &ApplyCell::applied, this, &ApplyRows::onApplied, Qt::UniqueConnection);
        return cell;
    }
    QString keyForRow(TableView *, const IndexPath &path) override { return items.at(path.row); }
    void didSelectRow(TableView *, const IndexPath &path) override { selected.append(items.at(path.row)); }

    void reload(const QStringList &shown) {
        items = shown;
        tableView()->reloadData();
    }
    ApplyCell *cellOf(const QString &item) {
        const qsizetype row = items.indexOf(item);
        return row < 0 ? nullptr : static_cast<ApplyCell *>(tableView()->cellForRow({0, int(row)}));
    }

protected:
    void viewDidLoad() override { tableView()->registerCell<ApplyCell>(u"ApplyCell"_s); }

private:
    void onApplied(const QString &item) { applied.append(item); }
};

enum class AimedBy { Finger, Keyboard, ScreenReader };

const QString kWait = u"已改为「D」，请先核对"_s;
const QString kMoved = u"「C」已不在列表中，已改为「D」"_s;

QString lastTold(const QSignalSpy &told) {
    return told.isEmpty() ? QString() : told.last().at(0).toString();
}

void readerPress(QObject *object) {
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(object);
    QVERIFY(reader && reader->actionInterface());
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
} // namespace

Q_DECLARE_METATYPE(AimedBy)

class RowControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init() {
        Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
        m_window = std::make_unique<Window>();
        m_list = new ApplyRows;
        m_list->items = KeyedReloadChecks::kItems;
        m_window->setRootViewController(new NavigationController(m_list));
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_list->tableView()->reloadData();
    }
    void cleanup() { m_window.reset(); }

    // The button of C's row is aimed at C; C leaves, and a new item N takes C's widget. Whatever the aim,
    // nothing is applied for N: the press and the object tell that C is gone (the object, once the row shows
    // N, is dead), and the focus went to D's row, told so. The button then aims at N.
    void aControlsAimReachesNoNewItem_data() {
        QTest::addColumn<AimedBy>("aimedBy");
        QTest::newRow("a press held down") << AimedBy::Finger;
        QTest::newRow("the keyboard focus") << AimedBy::Keyboard;
        QTest::newRow("a screen reader's object") << AimedBy::ScreenReader;
    }
    void aControlsAimReachesNoNewItem() {
        QFETCH(const AimedBy, aimedBy);
        const QPointer<QPushButton> button = m_list->cellOf(u"C"_s)->button;
        QSignalSpy told(m_list->tableView(), &CellScrollView::told);
        QAccessible::Id readerId = 0;
        const QPoint at(10, 10);
        switch (aimedBy) {
        case AimedBy::Finger:
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QTest::mousePress(button, Qt::LeftButton, {}, at);
            QVERIFY(button->isDown());
            break;
        case AimedBy::Keyboard:
            QVERIFY(ReloadChecks::giveFocus(button));
            break;
        case AimedBy::ScreenReader: {
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
            QVERIFY(reader && reader->actionInterface());
            QCOMPARE(reader->text(QAccessible::Name), u"申请"_s);
            readerId = QAccessible::uniqueId(reader);
            break;
        }
        }

        m_list->reload({u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"F"_s});
        QVERIFY(!button->isVisible());
        if (aimedBy == AimedBy::ScreenReader) {
            // Pressed while its row holds no item: it tells.
            QAccessibleInterface *held = QAccessible::accessibleInterface(readerId);
            QVERIFY(held);
            held->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(lastTold(told), KeyedReloadChecks::goneText(u"C"_s));
        } else {
            QCOMPARE(lastTold(told), kMoved);
            QVERIFY(m_list->cellOf(u"D"_s)->hasFocus());
        }
        m_list->reload({u"A"_s, u"B"_s, u"N"_s, u"D"_s, u"E"_s, u"F"_s});
        QCOMPARE(m_list->cellOf(u"N"_s)->button, button.data());
        QVERIFY(button->isVisible());

        const qsizetype toldBefore = told.size();
        switch (aimedBy) {
        case AimedBy::Finger:
            QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            QVERIFY(!button->isDown());
            break;
        case AimedBy::Keyboard:
            // A key already on its way to the control it was aimed at.
            QTest::keyClick(button, Qt::Key_Space);
            break;
        case AimedBy::ScreenReader:
            QVERIFY(!QAccessible::accessibleInterface(readerId));
            break;
        }
        if (aimedBy != AimedBy::ScreenReader) {
            QCOMPARE(told.size(), toldBefore + 1);
            QCOMPARE(lastTold(told), KeyedReloadChecks::goneText(u"C"_s));
        }
        QVERIFY(m_list->applied.isEmpty());
        QVERIFY(m_list->selected.isEmpty());

        // Aimed anew at what it shows, it acts for N: by a tap, and by its new screen reader's object.
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QCOMPARE(m_list->applied, QStringList{u"N"_s});
        QAccessibleInterface *now = QAccessible::queryAccessibleInterface(button);
        QVERIFY(now && QAccessible::uniqueId(now) != readerId);
        readerPress(button);
        QCOMPARE(m_list->applied, (QStringList{u"N"_s, u"N"_s}));
    }

    // The focus on C's button moves to D's row when C leaves. For a second of D's row in sight, Space on its
    // button and a screen reader's press on the button or the row only tell; a tap acts, the member sees what
    // is tapped. Then Space acts.
    void theWholeRowWaitsToBeSeen() {
        QVERIFY(ReloadChecks::giveFocus(m_list->cellOf(u"C"_s)->button));
        QSignalSpy told(m_list->tableView(), &CellScrollView::told);
        m_list->reload({u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"F"_s});
        ApplyCell *row = m_list->cellOf(u"D"_s);
        QVERIFY(row->hasFocus());
        QCOMPARE(lastTold(told), kMoved);
        QTest::keyClick(row, Qt::Key_Right);
        QVERIFY(row->button->hasFocus());

        QTest::keyClick(row->button, Qt::Key_Space);
        QCOMPARE(lastTold(told), kWait);
        QTest::keyClick(row->button, Qt::Key_Return);
        QCOMPARE(told.size(), 3);
        QCOMPARE(lastTold(told), kWait);
        readerPress(row->button);
        QCOMPARE(told.size(), 4);
        readerPress(row);
        QCOMPARE(told.size(), 5);
        QCOMPARE(lastTold(told), kWait);
        QVERIFY(m_list->applied.isEmpty());
        QVERIFY(m_list->selected.isEmpty());

        QTest::mouseClick(row->button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(m_list->applied, QStringList{u"D"_s});
        QCOMPARE(told.size(), 5);

        QVERIFY(row->button->hasFocus());
        QDeadlineTimer deadline(5000);
        while (m_list->applied.size() < 2 && !deadline.hasExpired()) {
            QTest::keyClick(row->button, Qt::Key_Space);
            QTest::qWait(50);
        }
        QCOMPARE(m_list->applied, (QStringList{u"D"_s, u"D"_s}));
    }

    // The second counts only while the list's screen is in front: a screen pushed over it for longer than
    // that leaves the wait whole, and it starts over when the list is seen again.
    void theWaitDoesNotCountWhileTheListIsCovered() {
        QVERIFY(ReloadChecks::giveFocus(m_list->cellOf(u"C"_s)->button));
        QSignalSpy told(m_list->tableView(), &CellScrollView::told);
        m_list->reload({u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"F"_s});
        QCOMPARE(lastTold(told), kMoved);
        ApplyCell *row = m_list->cellOf(u"D"_s);

        m_list->navigationController()->pushViewController(new ViewController, false);
        QVERIFY(!m_list->isFrontmost());
        QTest::qWait(1300);
        m_list->navigationController()->popViewControllerAnimated(false);
        QVERIFY(m_list->isFrontmost());
        readerPress(row->button);
        QCOMPARE(lastTold(told), kWait);
        QVERIFY(m_list->applied.isEmpty());
    }

    // The notice of the focus moved onto D's row is its description only while the row shows D: scrolled
    // away and given to another item, the widget says nothing of it.
    void aReusedRowSaysOnlyItsOwnNotice() {
        QStringList many;
        for (int i = 0; i < 60; ++i)
            many.append(u"I%1"_s.arg(i));
        m_list->reload(many);
        QVERIFY(ReloadChecks::giveFocus(m_list->cellOf(u"I2"_s)->button));
        many.removeAt(2);
        m_list->reload(many);
        const QPointer<ApplyCell> noticed = m_list->cellOf(u"I3"_s);
        QCOMPARE(noticed->accessibleDescription(), u"「I2」已不在列表中，已改为「I3」"_s);

        TableView *table = m_list->tableView();
        for (int step = 1; step <= 20 && !(noticed->isVisible() && noticed->textLabel()->text() != u"I3"_s);
             ++step)
            table->setContentOffset(QPointF(0, step * 100));
        QVERIFY(noticed->isVisible());
        QVERIFY(noticed->textLabel()->text() != u"I3"_s);
        QCOMPARE(noticed->accessibleDescription(), QString());
        for (TableViewCell *cell : table->visibleCells())
            QVERIFY2(!cell->accessibleDescription().contains(u"已改为"_s),
                     qPrintable(cell->textLabel()->text()));
    }

private:
    std::unique_ptr<Window> m_window;
    ApplyRows *m_list = nullptr;
};

QTEST_MAIN(RowControlsTest)
#include "tst_rowcontrols.moc"
