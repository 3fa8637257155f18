#include "platform/ui/AlertController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/FocusMark.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {
QWidget *focused() {
    return QApplication::focusWidget();
}

QString focusedName() {
    return focused() ? focused()->objectName() : u"(none)"_s;
}

// Presses the key where the focus is, as the keyboard does.
void press(Window *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused() ? focused() : window, Qt::Key(key), modifiers);
}

// The focused control is shown whole, inside every scroll view that holds it.
bool shownWhole(const QWidget *widget) {
    return widget && widget->isVisible() && widget->visibleRegion().boundingRect() == widget->rect();
}

// One key and the name of the control that has the focus after it.
struct Step {
    int key;
    QString focus;
};

void walk(Window *window, const QList<Step> &steps) {
    for (qsizetype i = 0; i < steps.size(); ++i) {
        press(window, steps.at(i).key);
        const QByteArray where =
            u"step %1: %2 instead of %3"_s.arg(i + 1).arg(focusedName(), steps.at(i).focus).toUtf8();
        QVERIFY2(focusedName() == steps.at(i).focus, where.constData());
        QVERIFY2(shownWhole(focused()), where.constData());
    }
}

// Presses `key` from where the focus is until the focus comes back to the first control it reached (at
// most 40 times): the names of the controls of one round, each once, and what went wrong when it never
// came back, a control came twice or the focus went to a hidden control.
QStringList round(Window *window, int key) {
    QStringList names;
    QWidget *first = nullptr;
    for (int i = 0; i < 40; ++i) {
        press(window, key);
        if (!focused() || !shownWhole(focused()))
            return {u"(hidden or none: %1)"_s.arg(focusedName())};
        if (focused() == first)
            return names;
        if (!first)
            first = focused();
        // Which row a list lands on is the list's business: a row is named "row" here.
        const QString name =
            focusedName().contains(QRegularExpression(u"^row\\d+$"_s)) ? u"row"_s : focusedName();
        if (names.contains(name))
            return names << u"(again: %1)"_s.arg(name);
        names << name;
    }
    return names << u"(never came back)"_s;
}

// A plain screen whose controls are named buttons at given places.
class Screen : public ViewController {
public:
    QPushButton *add(const QString &name, const QRect &geometry, QWidget *parent = nullptr) {
        auto *button = new QPushButton(name, parent ? parent : view());
        button->setObjectName(name);
        button->setGeometry(geometry);
        button->show();
        return button;
    }
};

// A row that may hold two buttons, "<row>.a" and "<row>.b".
class RowCell : public TableViewCell {
public:
    QPushButton *a = new QPushButton(u"a"_s, contentView());
    QPushButton *b = new QPushButton(u"b"_s, contentView());
    std::function<void(const QString &)> clicked;
    RowCell() {
        a->setGeometry(200, 7, 60, 30);
        b->setGeometry(280, 7, 60, 30);
        for (QPushButton *button : {a, b})
            QObject::connect(button, &QPushButton::clicked, [this, button] {
                if (clicked)
                    clicked(button->objectName());
            });
    }
    void show(int row, bool buttons) {
        setObjectName(u"row%1"_s.arg(row));
        a->setObjectName(u"%1.a"_s.arg(row));
        b->setObjectName(u"%1.b"_s.arg(row));
        a->setVisible(buttons);
        b->setVisible(buttons);
    }
};
} // namespace

// A row that only holds its buttons, as the member centre's are: a group with no press of its own.
class GroupCell : public RowCell {
    Q_OBJECT
public:
    GroupCell() {
        static const bool installed = (QAccessible::installFactory(&GroupCell::accessible), true);
        Q_UNUSED(installed)
    }

private:
    static QAccessibleInterface *accessible(const QString &className, QObject *object) {
        if (className != QLatin1String(staticMetaObject.className()))
            return nullptr;
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    }
};

namespace {
// A list shown at `geometry` with `source` as its data source and delegate, until the source goes.
template <typename List, typename Source> void attach(List *list, Source *source, const QRect &geometry) {
    list->setDataSource(source);
    list->setDelegate(source);
    list->setGeometry(geometry);
    list->show();
}
template <typename List> void detach(const QPointer<List> &list) {
    if (list) {
        list->setDataSource(nullptr);
        list->setDelegate(nullptr);
    }
}

// A table of `count` rows between a header holding "headerButton" and a footer holding "footerButton";
// rows in `withButtons` hold two buttons, and those in `groups` are groups.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    int count = 20;
    QSet<int> withButtons;
    QSet<int> groups;
    QSet<int> standIns; // rows whose first button stands for the row (its focus proxy), as a field does
    QList<int> selected;
    QStringList clicked;
    QPointer<TableView> table;

    explicit Rows(QWidget *parent, const QRect &geometry)
        : table(new TableView(TableView::Style::Plain, parent)) {
        table->registerCell<RowCell>(u"Row"_s);
        table->registerCell<GroupCell>(u"Group"_s);
        table->setTableHeaderView(holder(u"headerButton"_s));
        table->setTableFooterView(holder(u"footerButton"_s));
        attach(table.data(), this, geometry);
    }
    ~Rows() override { detach(table); }
    int numberOfRows(TableView *, int) override { return count; }
    TableViewCell *cellForRow(TableView *view, const IndexPath &path) override {
        auto *cell = static_cast<RowCell *>(
            view->dequeueReusableCell(groups.contains(path.row) ? u"Group"_s : u"Row"_s, path));
        cell->show(path.row, withButtons.contains(path.row) || groups.contains(path.row));
        cell->setFocusProxy(standIns.contains(path.row) ? cell->a : nullptr);
        cell->clicked = [this](const QString &name) { clicked << name; };
        return cell;
    }
    void didSelectRow(TableView *, const IndexPath &path) override { selected << path.row; }

private:
    static QWidget *holder(const QString &name) {
        auto *view = new QWidget;
        view->resize(375, 50);
        auto *button = new QPushButton(name, view);
        button->setObjectName(name);
        button->setGeometry(20, 5, 120, 40);
        return view;
    }
};

// A grid of `count` tiles "tile<i>", three to a line.
class Tiles : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int count = 12;
    QPointer<CollectionView> grid;

    explicit Tiles(QWidget *parent, const QRect &geometry) : grid(new CollectionView(nullptr, parent)) {
        grid->collectionViewLayout()->setItemSize(QSizeF(100, 60));
        grid->registerCell<CollectionViewCell>(u"Tile"_s);
        attach(grid.data(), this, geometry);
    }
    ~Tiles() override { detach(grid); }
    int numberOfItems(CollectionView *, int) override { return count; }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override {
        CollectionViewCell *cell = view->dequeueReusableCell(u"Tile"_s, path);
        cell->setObjectName(u"tile%1"_s.arg(path.item()));
        return cell;
    }
};

} // namespace

// A control that is no button but has a screen reader's press, as a banner is.
class Pressable : public QWidget {
    Q_OBJECT
public:
    int presses = 0;
    explicit Pressable(QWidget *parent) : QWidget(parent) {
        static const bool installed = (QAccessible::installFactory(&Pressable::accessible), true);
        Q_UNUSED(installed)
        setObjectName(u"pressable"_s);
        setFocusPolicy(Qt::TabFocus);
    }

private:
    class Accessible : public QAccessibleWidget {
    public:
        explicit Accessible(Pressable *widget) : QAccessibleWidget(widget, QAccessible::Button) {}
        QStringList actionNames() const override { return {pressAction()}; }
        void doAction(const QString &name) override {
            if (name == pressAction())
                ++static_cast<Pressable *>(widget())->presses;
        }
        QStringList keyBindingsForAction(const QString &) const override { return {}; }
    };
    static QAccessibleInterface *accessible(const QString &className, QObject *object) {
        if (className != QLatin1String(staticMetaObject.className()))
            return nullptr;
        return new Accessible(static_cast<Pressable *>(object));
    }
};

class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init() {
        m_window = std::make_unique<Window>();
        m_screen = new Screen;
        m_window->setRootViewController(m_screen);
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(1, 1)); // pointer last: no mark
    }
    void cleanup() { m_window.reset(); }

    // Tab walks the controls line by line from the top and left to right, whatever order they were made
    // in, and goes round; Shift+Tab walks back.
    void tabFollowsTheReadingOrder() {
        m_screen->add(u"bottom"_s, {20, 500, 100, 40});
        m_screen->add(u"topRight"_s, {200, 100, 100, 40});
        m_screen->add(u"middle"_s, {20, 300, 100, 40});
        m_screen->add(u"topLeft"_s, {20, 106, 100, 30}); // a little lower, on the same line
        QStringList walked;
        for (int i = 0; i < 5; ++i) {
            press(m_window.get(), Qt::Key_Tab);
            walked << focusedName();
        }
        QCOMPARE(walked, (QStringList{u"topLeft"_s, u"topRight"_s, u"middle"_s, u"bottom"_s, u"topLeft"_s}));
        press(m_window.get(), Qt::Key_Backtab);
        QCOMPARE(focusedName(), u"bottom"_s);
    }

    // From an empty focus, Tab and Shift+Tab go once round a screen whose list holds data and stands
    // between controls (made in another order than they stand): the list's header control, the list as one
    // stop landing on its current row, its footer control, each scrolled into view; a second round is the
    // same.
    void tabGoesOnceRoundAScreenWithAList_data() {
        addRounds({u"above"_s, u"headerButton"_s, u"row"_s, u"footerButton"_s, u"below"_s},
                  {u"below"_s, u"footerButton"_s, u"row"_s, u"headerButton"_s, u"above"_s});
    }
    void tabGoesOnceRoundAScreenWithAList() {
        QFETCH(int, key);
        QFETCH(QStringList, stops);
        m_screen->add(u"below"_s, {20, 560, 100, 40});
        Rows rows(m_screen->view(), {0, 150, 375, 300});
        rows.withButtons = {0, 1};
        rows.groups = {2};
        rows.table->reloadData();
        m_screen->add(u"above"_s, {20, 60, 100, 40});
        QCOMPARE(focused(), nullptr);
        QCOMPARE(round(m_window.get(), key), stops);
        // The next round goes on from the first stop.
        stops.move(0, stops.size() - 1);
        QCOMPARE(round(m_window.get(), key), stops);
    }

    // Tab from a row, or from a control in one, goes to the stop after the list, and Shift+Tab from there
    // comes back to that row's control; the arrows walk the rows and, within a row, the row itself (when it
    // has a press of its own) and its buttons; a group row offers only its buttons. Space and Return press
    // the focused button or select the focused row, as a tap does.
    void keysWalkTheRowsAndTheirButtons() {
        m_screen->add(u"above"_s, {20, 60, 100, 40});
        Rows rows(m_screen->view(), {0, 150, 375, 300});
        rows.withButtons = {1};
        rows.groups = {2};
        rows.table->reloadData();
        m_screen->add(u"below"_s, {20, 560, 100, 40});
        walk(m_window.get(), {{Qt::Key_Tab, u"above"_s},        {Qt::Key_Tab, u"headerButton"_s},
                              {Qt::Key_Tab, u"row0"_s},         {Qt::Key_Down, u"row1"_s},
                              {Qt::Key_Right, u"1.a"_s},        {Qt::Key_Right, u"1.b"_s},
                              {Qt::Key_Right, u"1.b"_s},        {Qt::Key_Down, u"2.b"_s},
                              {Qt::Key_Left, u"2.a"_s},         {Qt::Key_Left, u"2.a"_s},
                              {Qt::Key_Up, u"1.a"_s},           {Qt::Key_Space, u"1.a"_s},
                              {Qt::Key_Return, u"1.a"_s},       {Qt::Key_Left, u"row1"_s},
                              {Qt::Key_Return, u"row1"_s},      {Qt::Key_Down, u"2.a"_s},
                              {Qt::Key_Down, u"row3"_s},        {Qt::Key_Up, u"2.a"_s},
                              {Qt::Key_Right, u"2.b"_s},        {Qt::Key_Tab, u"footerButton"_s},
                              {Qt::Key_Backtab, u"2.b"_s},      {Qt::Key_Backtab, u"headerButton"_s},
                              {Qt::Key_Tab, u"2.b"_s},          {Qt::Key_End, u"row19"_s},
                              {Qt::Key_Tab, u"footerButton"_s}, {Qt::Key_Tab, u"below"_s}});
        QCOMPARE(rows.clicked, (QStringList{u"1.a"_s, u"1.a"_s}));
        QCOMPARE(rows.selected, QList<int>{1});

        // A group row that scrolled away while its button had the focus gives it back to that button.
        walk(m_window.get(), {{Qt::Key_Backtab, u"footerButton"_s},
                              {Qt::Key_Backtab, u"row19"_s},
                              {Qt::Key_Home, u"row0"_s},
                              {Qt::Key_Down, u"row1"_s},
                              {Qt::Key_Down, u"2.a"_s},
                              {Qt::Key_Right, u"2.b"_s}});
        rows.table->setContentOffset(QPointF(0, 44 * 15));
        QVERIFY(rows.table->hasFocus());
        rows.table->setContentOffset(QPointF(0, 0));
        QCOMPARE(focusedName(), u"2.b"_s);

        // After a tap, the arrows on a row's button show the mark where they take the focus.
        rows.table->scrollToRow({0, 0}, TableView::ScrollPosition::Top, false);
        QWidget *tapped = rows.table->cellForRow({0, 1})->findChild<QWidget *>(u"1.a"_s);
        QTest::mouseClick(tapped, Qt::LeftButton);
        QCOMPARE(FocusMark::shared()->markedWidget(), nullptr);
        walk(m_window.get(), {{Qt::Key_Right, u"1.b"_s}});
        QCOMPARE(FocusMark::shared()->markedWidget(), focused());
    }

    // A row whose control stands for it (its focus proxy, as a form row's field) is one stop with that
    // control: the keys land on the control, never on the row beside it.
    void aRowsFocusProxyStandsForTheRow() {
        Rows rows(m_screen->view(), {0, 150, 375, 300});
        rows.withButtons = {1, 2};
        rows.standIns = {1};
        rows.table->reloadData();
        walk(m_window.get(), {{Qt::Key_Tab, u"headerButton"_s},
                              {Qt::Key_Tab, u"row0"_s},
                              {Qt::Key_Down, u"1.a"_s},
                              {Qt::Key_Left, u"1.a"_s},
                              {Qt::Key_Right, u"1.b"_s},
                              {Qt::Key_Down, u"2.b"_s},
                              {Qt::Key_Left, u"2.a"_s},
                              {Qt::Key_Left, u"row2"_s},
                              {Qt::Key_Up, u"1.a"_s},
                              {Qt::Key_Tab, u"footerButton"_s},
                              {Qt::Key_Backtab, u"1.a"_s}});
    }

    // A presented sheet keeps Tab and Shift+Tab going round its own controls and its list's one stop (which
    // lands on the row's button last focused), never the screen it covers.
    void sheetKeepsTabRoundItsList_data() {
        addRounds({u"headerButton"_s, u"0.a"_s, u"footerButton"_s, u"sheetBottom"_s, u"sheetTop"_s},
                  {u"sheetBottom"_s, u"footerButton"_s, u"0.a"_s, u"headerButton"_s, u"sheetTop"_s});
    }
    void sheetKeepsTabRoundItsList() {
        QFETCH(int, key);
        QFETCH(QStringList, stops);
        m_screen->add(u"screenTop"_s, {20, 60, 100, 40});
        m_screen->add(u"screenBottom"_s, {20, 700, 100, 40});
        auto *sheet = new Screen;
        sheet->setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
        sheet->add(u"sheetTop"_s, {20, 100, 100, 40});
        Rows rows(sheet->view(), {0, 200, 375, 300});
        rows.withButtons = {0};
        rows.table->reloadData();
        sheet->add(u"sheetBottom"_s, {20, 600, 100, 40});
        m_screen->present(sheet, false);
        QTRY_COMPARE(focusedName(), u"sheetTop"_s);
        // From a row, and from a button in one.
        walk(m_window.get(), {{Qt::Key_Tab, u"headerButton"_s},
                              {Qt::Key_Tab, u"row0"_s},
                              {Qt::Key_Tab, u"footerButton"_s},
                              {Qt::Key_Backtab, u"row0"_s},
                              {Qt::Key_Right, u"0.a"_s},
                              {Qt::Key_Tab, u"footerButton"_s},
                              {Qt::Key_Backtab, u"0.a"_s},
                              {Qt::Key_Backtab, u"headerButton"_s},
                              {Qt::Key_Backtab, u"sheetTop"_s}});
        QCOMPARE(round(m_window.get(), key), stops);
    }

    // Controls a scroll view holds are read in the content's order wherever it is scrolled, and the one
    // that takes the focus is scrolled into view.
    void scrolledContentKeepsItsPlaceInTheRound() {
        m_screen->add(u"title"_s, {20, 60, 100, 40});
        auto *scroll = new ScrollView(m_screen->view());
        scroll->setGeometry(0, 120, 375, 400);
        scroll->setContentSize(QSizeF(375, 2000));
        for (const int y : {1800, 900, 100})
            m_screen->add(u"at%1"_s.arg(y), {20, y, 100, 40}, scroll->contentView());
        scroll->show();
        m_screen->add(u"after"_s, {20, 600, 100, 40});
        const QStringList stops{u"title"_s, u"at100"_s, u"at900"_s, u"at1800"_s, u"after"_s};
        QCOMPARE(round(m_window.get(), Qt::Key_Tab), stops);
        QStringList again = stops;
        again.move(0, again.size() - 1); // the next round goes on from "title"
        QCOMPARE(round(m_window.get(), Qt::Key_Tab), again);
        QStringList back = again;
        std::reverse(back.begin(), back.end());
        QCOMPARE(round(m_window.get(), Qt::Key_Backtab), back);
    }

    // Space and Return do what a tap does on a control that has a screen reader's press and is no button; a
    // text field keeps them.
    void spaceAndReturnPressAControlWithAPressAction_data() { addPressKeys(); }
    void spaceAndReturnPressAControlWithAPressAction() {
        QFETCH(int, key);
        auto *control = new Pressable(m_screen->view());
        control->setGeometry(20, 100, 100, 40);
        control->show();
        auto *field = new QLineEdit(m_screen->view());
        field->setObjectName(u"field"_s);
        field->setGeometry(20, 200, 200, 40);
        field->show();
        QPushButton *button = m_screen->add(u"button"_s, {20, 300, 100, 40});
        QSignalSpy clicked(button, &QPushButton::clicked);
        walk(m_window.get(), {{Qt::Key_Tab, u"pressable"_s}, {key, u"pressable"_s}});
        QCOMPARE(control->presses, 1);
        walk(m_window.get(), {{Qt::Key_Tab, u"field"_s}, {key, u"field"_s}});
        QCOMPARE(control->presses, 1);
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(field->text(), key == Qt::Key_Space ? u" "_s : QString());
    }

    // Only the control with the keyboard focus tells a screen reader it has it: not a row waiting hidden for
    // another item after it scrolled away, nor a hidden control given the focus.
    void onlyTheFocusedControlSaysItHasTheFocus() {
        m_screen->add(u"above"_s, {20, 60, 100, 40});
        Rows rows(m_screen->view(), {0, 150, 375, 300});
        rows.table->reloadData();
        walk(m_window.get(),
             {{Qt::Key_Tab, u"above"_s}, {Qt::Key_Tab, u"headerButton"_s}, {Qt::Key_Tab, u"row0"_s}});
        QCOMPARE(sayingFocused(), QList<QObject *>{focused()});

        rows.table->setContentOffset(QPointF(0, 44 * 15));
        QVERIFY(rows.table->hasFocus());
        QCOMPARE(sayingFocused(), QList<QObject *>{rows.table});

        auto *closedPanel = new QWidget(m_screen->view()); // as a panel that closed is
        closedPanel->setGeometry(0, 460, 375, 100);
        QPushButton *hidden = m_screen->add(u"hidden"_s, {20, 10, 100, 40}, closedPanel);
        closedPanel->hide();
        hidden->setFocus(Qt::OtherFocusReason);
        QVERIFY(hidden->hasFocus());
        QTRY_VERIFY(!hidden->hasFocus());
        QCOMPARE(focusedName(), u"above"_s);
        QCOMPARE(sayingFocused(), QList<QObject *>{focused()});
    }

    void returnAndSpacePressTheFocusedButton_data() { addPressKeys(); }
    void returnAndSpacePressTheFocusedButton() {
        QFETCH(int, key);
        QPushButton *button = m_screen->add(u"button"_s, {20, 100, 100, 40});
        QSignalSpy clicked(button, &QPushButton::clicked);
        press(m_window.get(), Qt::Key_Tab);
        QCOMPARE(focused(), button);
        press(m_window.get(), key);
        QCOMPARE(clicked.size(), 1);
    }

    // The mark rings the focused control above its siblings, follows it, lets the pointer through, is left
    // out of what a screen reader walks, and hides once the pointer is used.
    void focusMarkFollowsTheKeyboardFocus() {
        QPushButton *first = m_screen->add(u"first"_s, {20, 100, 100, 40});
        QPushButton *second = m_screen->add(u"second"_s, {20, 200, 100, 40});
        FocusMark *mark = FocusMark::shared();
        QVERIFY(mark);
        first->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(focused(), first);
        QCOMPARE(mark->markedWidget(), nullptr); // nothing typed yet: no mark

        press(m_window.get(), Qt::Key_Tab);
        QCOMPARE(mark->markedWidget(), second);
        QWidget *ring = mark->ring();
        QCOMPARE(ring->parentWidget(), second->parentWidget());
        QCOMPARE(second->parentWidget()->children().constLast(), ring);
        QVERIFY(ring->geometry().contains(second->geometry()));

        second->move(40, 260);
        QVERIFY(ring->geometry().contains(second->geometry()));
        QCOMPARE(ring->geometry().center(), second->geometry().center());

        QAccessibleInterface *parent = QAccessible::queryAccessibleInterface(second->parentWidget());
        for (int i = 0; i < parent->childCount(); ++i)
            QVERIFY(parent->child(i)->object() != ring);

        // The ring's band lies over the button's edge: a press there reaches the button.
        const QPoint onTheBand = second->mapTo(m_window.get(), QPoint(0, second->height() / 2));
        QCOMPARE(m_window->childAt(onTheBand), second);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, onTheBand);
        QCOMPARE(mark->markedWidget(), nullptr);

        press(m_window.get(), Qt::Key_Backtab);
        QCOMPARE(mark->markedWidget(), first);
        QCOMPARE(mark->ring()->parentWidget(), first->parentWidget());
    }

    // A sheet takes the focus when it arrives, keeps Tab among its buttons, answers Space, Return and
    // Escape, and gives the focus back to where it was when it closes.
    void sheetByKeys_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("answered");
        QTest::newRow("Space on the first action") << 0 << int(Qt::Key_Space) << u"设置"_s;
        QTest::newRow("Return on the second action") << 1 << int(Qt::Key_Return) << u"删除"_s;
        QTest::newRow("Return on cancel, reached backwards") << -1 << int(Qt::Key_Return) << u"取消"_s;
        QTest::newRow("Escape") << 1 << int(Qt::Key_Escape) << u"取消"_s;
    }
    void sheetByKeys() {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(QString, answered);
        QPushButton *opener = m_screen->add(u"opener"_s, {20, 100, 100, 40});
        press(m_window.get(), Qt::Key_Tab);
        QCOMPARE(focused(), opener);

        QStringList answers;
        auto *sheet = new AlertController(QString(), u"选择"_s, AlertController::Style::ActionSheet);
        for (const auto &[title, style] : {std::pair{u"取消"_s, AlertAction::Style::Cancel},
                                           std::pair{u"设置"_s, AlertAction::Style::Default},
                                           std::pair{u"删除"_s, AlertAction::Style::Destructive}})
            sheet->addAction({title, style, [&answers, title] { answers << title; }});
        m_screen->present(sheet, false);
        QTRY_COMPARE(focused(), sheet->button(u"设置"_s));
        QCOMPARE(FocusMark::shared()->markedWidget(), focused());

        QStringList walked;
        for (int i = 0; i < 3; ++i) {
            press(m_window.get(), Qt::Key_Tab);
            walked << focusedName();
        }
        QCOMPARE(walked, (QStringList{u"删除"_s, u"取消"_s, u"设置"_s})); // round the sheet, never the screen
        for (int i = 0; i < qAbs(tabs); ++i)
            press(m_window.get(), tabs > 0 ? Qt::Key_Tab : Qt::Key_Backtab);
        press(m_window.get(), key);
        QTRY_COMPARE(answers, QStringList{answered});
        QTRY_COMPARE(focused(), opener);
        QVERIFY(!m_screen->presentedViewController());
    }

    // The tab bar is one Tab stop, reached past a grid that holds tiles from every tab, in both directions;
    // the arrows, Home and End walk it without switching; Space and Return switch as a tap does, through the
    // controller's guard.
    void tabBarByKeys() {
        auto *tabs = new GuardedTabs;
        QList<ViewController *> screens;
        std::vector<std::unique_ptr<Tiles>> grids;
        for (const QString &title : {u"首页"_s, u"优惠"_s, u"存款"_s}) {
            auto *screen = new Screen;
            screen->add(title + u"Content"_s, {20, 100, 100, 40});
            grids.push_back(std::make_unique<Tiles>(screen->view(), QRect(0, 160, 375, 300)));
            screen->tabBarItem()->setTitle(title);
            screens << screen;
        }
        tabs->setViewControllers(screens);
        m_window->setRootViewController(tabs);
        for (const auto &grid : grids)
            grid->grid->reloadData();
        TabBar *bar = tabs->tabBar();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        for (int i = 0; i < bar->count(); ++i)
            QCOMPARE(QAccessible::queryAccessibleInterface(bar->button(i))->text(QAccessible::Name),
                     screens.at(i)->tabBarItem()->title());

        QCOMPARE(round(m_window.get(), Qt::Key_Tab), (QStringList{u"首页Content"_s, u"tile0"_s, u"tab0"_s}));
        walk(m_window.get(),
             {{Qt::Key_Tab, u"tile0"_s}, {Qt::Key_Right, u"tile1"_s}, {Qt::Key_Tab, u"tab0"_s}});
        QCOMPARE(FocusMark::shared()->markedWidget(), bar->button(0));
        QCOMPARE(round(m_window.get(), Qt::Key_Backtab),
                 (QStringList{u"tile1"_s, u"首页Content"_s, u"tab0"_s}));
        walk(m_window.get(), {{Qt::Key_Backtab, u"首页Content"_s}, {Qt::Key_Backtab, u"tab0"_s}});
        press(m_window.get(), Qt::Key_Right);
        QCOMPARE(focused(), bar->button(1));
        press(m_window.get(), Qt::Key_End);
        QCOMPARE(focused(), bar->button(2));
        press(m_window.get(), Qt::Key_Right);
        QCOMPARE(focused(), bar->button(2));
        QCOMPARE(tabs->selectedIndex(), 0);

        tabs->refused = 2; // a tab that says no, as one asking for a login first does
        press(m_window.get(), Qt::Key_Return);
        QCOMPARE(tabs->selectedIndex(), 0);
        QCOMPARE(tabs->asked, QList<int>{2});

        press(m_window.get(), Qt::Key_Home);
        QCOMPARE(focused(), bar->button(0));
        press(m_window.get(), Qt::Key_Right);
        press(m_window.get(), Qt::Key_Space);
        QCOMPARE(tabs->selectedIndex(), 1);
        QCOMPARE(tabs->asked, (QList<int>{2, 1}));

        // Tab leaves the bar from the tab it is on and comes round to that tab again, on the new tab's
        // screen.
        QCOMPARE(round(m_window.get(), Qt::Key_Tab), (QStringList{u"优惠Content"_s, u"tile0"_s, u"tab1"_s}));
        QCOMPARE(round(m_window.get(), Qt::Key_Backtab),
                 (QStringList{u"tab1"_s, u"tile0"_s, u"优惠Content"_s}));
    }

private:
    // The stops of a round by Tab, and by Shift+Tab.
    static void addRounds(const QStringList &forward, const QStringList &backward) {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << forward;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << backward;
    }

    static void addPressKeys() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // Every widget of the window whose screen reader object says it has the focus, hidden ones included; a
    // widget that stands in for another (a list's viewport) is that one.
    QList<QObject *> sayingFocused() const {
        QList<QObject *> saying;
        for (QWidget *widget : m_window->findChildren<QWidget *>())
            if (QAccessibleInterface *accessible =
                    widget->focusProxy() ? nullptr : QAccessible::queryAccessibleInterface(widget))
                if (accessible->state().focused)
                    saying << widget;
        return saying;
    }

    class GuardedTabs : public TabBarController {
    public:
        int refused = -1;
        QList<int> asked;

    protected:
        bool shouldSelectViewController(ViewController *controller) override {
            const int index = int(viewControllers().indexOf(controller));
            asked << index;
            return index != refused;
        }
    };

    std::unique_ptr<Window> m_window;
    Screen *m_screen = nullptr;
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
