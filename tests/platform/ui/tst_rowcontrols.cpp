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
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {
// A row whose controls each report the item the row showed when it acted.
class ActingCell : public TableViewCell {
    Q_OBJECT
Q_SIGNALS:
    void acted(const QString &item);

protected:
    void reports(QAbstractButton *control) {
        // A checkable control's screen reader press toggles it, which no click reports.
        if (control->isCheckable())
            connect(control, &QAbstractButton::toggled, this, [this] { Q_EMIT acted(textLabel()->text()); });
        else
            connect(control, &QAbstractButton::clicked, this, [this] { Q_EMIT acted(textLabel()->text()); });
    }
};

// A row with a button of its own, which acts for the item the row shows.
class ApplyCell : public ActingCell {
    Q_OBJECT
public:
    QPushButton *button = new QPushButton(u"申请"_s, contentView());
    ApplyCell() {
        button->setObjectName(u"apply"_s);
        button->setGeometry(290, 7, 70, 30);
        reports(button);
    }
};

// Rows keyed by the text each shows, copies and all; the items a row was selected for and a control acted
// for.
template <typename Cell> class Rows : public TableViewController {
public:
    QStringList items;
    QStringList selected;
    QStringList acted;

    int numberOfRows(TableView *, int) override { return int(items.size()); }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override {
        auto *cell = static_cast<Cell *>(table->dequeueReusableCell(identifier(), path));
        cell->textLabel()->setText(items.at(path.row));
        if (!cell->property("heard").toBool()) {
            connect(cell, &ActingCell::acted, this, [this](const QString &item) { acted.append(item); });
            cell->setProperty("heard", true);
        }
        return cell;
    }
    QString keyForRow(TableView *, const IndexPath &path) override { return items.at(path.row); }
    void didSelectRow(TableView *, const IndexPath &path) override { selected.append(items.at(path.row)); }

    void reload(const QStringList &shown) {
        items = shown;
        tableView()->reloadData();
    }
    Cell *cellOf(const QString &item) {
        const qsizetype row = items.indexOf(item);
        return row < 0 ? nullptr : static_cast<Cell *>(tableView()->cellForRow({0, int(row)}));
    }

protected:
    void viewDidLoad() override { tableView()->registerCell<Cell>(identifier()); }

private:
    static QString identifier() { return QString::fromLatin1(Cell::staticMetaObject.className()); }
};

using ApplyRows = Rows<ApplyCell>;

// A row with every kind of control; one more is made on demand once the row is placed, which no click
// focuses. Each reports the item its row showed when it acted.
enum class Control { Push, Tool, MenuTool, Checkable, MadeLater };

class ControlsCell : public ActingCell {
    Q_OBJECT
public:
    QList<QAbstractButton *> controls;
    ControlsCell() {
        auto *push = new QPushButton(u"申请"_s, contentView());
        auto *tool = new QToolButton(contentView());
        tool->setText(u"检视"_s);
        auto *menuTool = new QToolButton(contentView());
        menuTool->setText(u"更多"_s);
        menuTool->setMenu(new QMenu(menuTool));
        menuTool->menu()->addAction(u"详情"_s);
        auto *checkable = new QPushButton(u"设为默认"_s, contentView());
        checkable->setCheckable(true);
        controls = {push, tool, menuTool, checkable};
        for (int i = 0; i < controls.size(); ++i) {
            QAbstractButton *control = controls.at(i);
            control->setFocusPolicy(Qt::StrongFocus);
            control->setGeometry(310 - i * 60, 7, 55, 30);
            reports(control);
        }
    }
    QAbstractButton *control(Control which) {
        if (which != Control::MadeLater)
            return controls.at(int(which));
        if (controls.size() == 4) {
            auto *late = new QPushButton(u"稍后"_s, contentView());
            late->setFocusPolicy(Qt::NoFocus);
            late->setGeometry(60, 7, 55, 30);
            reports(late);
            controls.append(late);
            late->show();
        }
        return controls.at(4);
    }
};

using ControlRows = Rows<ControlsCell>;

enum class Way { Pointer, Space, Return, Enter, ShiftSpace, CtrlSpace, AltSpace, Reader };
// The key, and the modifiers held, of a way that is a key.
std::pair<Qt::Key, Qt::KeyboardModifiers> keyOf(Way way) {
    static const QList<std::tuple<Way, Qt::Key, Qt::KeyboardModifiers>> keys{
        {Way::Space, Qt::Key_Space, {}},
        {Way::Return, Qt::Key_Return, {}},
        {Way::Enter, Qt::Key_Enter, Qt::KeypadModifier},
        {Way::ShiftSpace, Qt::Key_Space, Qt::ShiftModifier},
        {Way::CtrlSpace, Qt::Key_Space, Qt::ControlModifier},
        {Way::AltSpace, Qt::Key_Space, Qt::AltModifier}};
    for (const auto &[each, key, modifiers] : keys)
        if (each == way)
            return {key, modifiers};
    return {Qt::Key_unknown, {}};
}

enum class Change { Leaves, AnotherTakesItsPlace, ScrollsAwayAndBack, CopyBefore, CopyAfter };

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
Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Change)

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
        QVERIFY(m_list->acted.isEmpty());
        QVERIFY(m_list->selected.isEmpty());

        // Aimed anew at what it shows, it acts for N: by a tap, and by its new screen reader's object.
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QCOMPARE(m_list->acted, QStringList{u"N"_s});
        QAccessibleInterface *now = QAccessible::queryAccessibleInterface(button);
        QVERIFY(now && QAccessible::uniqueId(now) != readerId);
        readerPress(button);
        QCOMPARE(m_list->acted, (QStringList{u"N"_s, u"N"_s}));
    }

    // Every kind of control in a row, aimed at I2 by every way a press comes, across every change that
    // takes I2 from its row: the press acts for I2 or for nothing; nothing done is told; a listed I2 is
    // never told gone.
    void everyPressActsForItsItemOrTells_data() {
        QTest::addColumn<Control>("control");
        QTest::addColumn<Way>("way");
        QTest::addColumn<Change>("change");
        const QList<std::pair<Control, const char *>> controls{{Control::Push, "push button"},
                                                               {Control::Tool, "tool button"},
                                                               {Control::MenuTool, "tool button with a menu"},
                                                               {Control::Checkable, "checkable button"},
                                                               {Control::MadeLater, "made after placing"}};
        const QList<std::pair<Way, const char *>> ways{{Way::Pointer, "a held pointer press"},
                                                       {Way::Space, "Space"},
                                                       {Way::Return, "Return"},
                                                       {Way::Enter, "Enter"},
                                                       {Way::ShiftSpace, "Shift+Space"},
                                                       {Way::CtrlSpace, "Ctrl+Space"},
                                                       {Way::AltSpace, "Alt+Space"},
                                                       {Way::Reader, "a screen reader's press"}};
        const QList<std::pair<Change, const char *>> changes{
            {Change::Leaves, "the item leaves"},
            {Change::AnotherTakesItsPlace, "another takes its place"},
            {Change::ScrollsAwayAndBack, "it scrolls out and back"},
            {Change::CopyBefore, "a copy comes before it"},
            {Change::CopyAfter, "a copy comes after it"}};
        for (const auto &[control, controlName] : controls)
            for (const auto &[way, wayName] : ways)
                for (const auto &[change, changeName] : changes) {
                    // A control no click focuses is reached by a pointer or a screen reader alone.
                    if (control == Control::MadeLater && way != Way::Pointer && way != Way::Reader)
                        continue;
                    QTest::addRow("%s, %s, %s", controlName, wayName, changeName) << control << way << change;
                }
    }
    void everyPressActsForItsItemOrTells() {
        QFETCH(const Control, control);
        QFETCH(const Way, way);
        QFETCH(const Change, change);
        auto *rows = new ControlRows;
        m_window->setRootViewController(new NavigationController(rows));
        QStringList items;
        for (int i = 0; i < 40; ++i)
            items.append(u"I%1"_s.arg(i));
        rows->reload(items);
        const QString aimed = u"I2"_s;
        TableView *table = rows->tableView();
        auto *row = static_cast<ControlsCell *>(table->cellForRow({0, 2}));
        QVERIFY(row);
        const QPointer<QAbstractButton> button = row->control(control);
        QSignalSpy told(table, &CellScrollView::told);

        QAccessible::Id readerId = 0;
        const QPoint at(5, 5);
        if (way == Way::Pointer) {
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QTest::mousePress(button, Qt::LeftButton, {}, at);
        } else if (way == Way::Reader) {
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
            QVERIFY(reader && reader->actionInterface());
            QVERIFY(!reader->text(QAccessible::Name).isEmpty());
            readerId = QAccessible::uniqueId(reader);
        } else {
            QVERIFY(ReloadChecks::giveFocus(button));
        }

        switch (change) {
        case Change::Leaves:
            items.removeAt(2);
            rows->reload(items);
            break;
        case Change::AnotherTakesItsPlace:
            items.removeAt(2);
            rows->reload(items);
            items.insert(2, u"N"_s);
            rows->reload(items);
            break;
        case Change::ScrollsAwayAndBack:
            for (int step = 1; step <= 20; ++step)
                table->setContentOffset(QPointF(0, step * 100));
            table->setContentOffset(QPointF(0, 0));
            break;
        case Change::CopyBefore:
            items.insert(2, aimed);
            rows->reload(items);
            break;
        case Change::CopyAfter:
            items.insert(3, aimed);
            rows->reload(items);
            break;
        }
        const bool listed = items.contains(aimed);
        const qsizetype toldBefore = told.size();

        QVERIFY(button);
        switch (way) {
        case Way::Pointer:
            QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            break;
        case Way::Reader:
            // A held object whose row was given another item is gone with it: nothing reaches a press.
            if (QAccessibleInterface *held = QAccessible::accessibleInterface(readerId)) {
                const QStringList actions = held->actionInterface()->actionNames();
                held->actionInterface()->doAction(actions.contains(QAccessibleActionInterface::toggleAction())
                                                      ? QAccessibleActionInterface::toggleAction()
                                                      : QAccessibleActionInterface::pressAction());
            } else {
                QVERIFY(rows->acted.isEmpty() && rows->selected.isEmpty());
                return;
            }
            break;
        default: {
            const auto [key, modifiers] = keyOf(way);
            QTest::keyClick(button, key, modifiers);
            break;
        }
        }

        const QStringList acted = rows->acted + rows->selected;
        for (const QString &item : acted)
            QCOMPARE(item, aimed);
        if (!listed)
            QVERIFY2(acted.isEmpty(), qPrintable(acted.join(u',')));
        if (acted.isEmpty())
            QVERIFY2(told.size() > toldBefore, "nothing done, and nothing told");
        if (listed)
            for (const QList<QVariant> &text : std::as_const(told))
                QVERIFY2(!text.at(0).toString().contains(KeyedReloadChecks::goneText(aimed)),
                         qPrintable(text.at(0).toString()));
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
        QVERIFY(m_list->acted.isEmpty());
        QVERIFY(m_list->selected.isEmpty());

        QTest::mouseClick(row->button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(m_list->acted, QStringList{u"D"_s});
        QCOMPARE(told.size(), 5);

        QVERIFY(row->button->hasFocus());
        QDeadlineTimer deadline(5000);
        while (m_list->acted.size() < 2 && !deadline.hasExpired()) {
            QTest::keyClick(row->button, Qt::Key_Space);
            QTest::qWait(50);
        }
        QCOMPARE(m_list->acted, (QStringList{u"D"_s, u"D"_s}));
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
        QVERIFY(m_list->acted.isEmpty());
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
