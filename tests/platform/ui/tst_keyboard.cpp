#include "platform/ui/AlertController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/FocusMark.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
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

// A plain screen whose controls are named buttons at given places.
class Screen : public ViewController {
public:
    QPushButton *add(const QString &name, const QRect &geometry) {
        auto *button = new QPushButton(name, view());
        button->setObjectName(name);
        button->setGeometry(geometry);
        button->show();
        return button;
    }
};
} // namespace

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

    void returnAndSpacePressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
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

    // The tab bar is one Tab stop; the arrows, Home and End walk it without switching; Space and Return
    // switch as a tap does, through the controller's guard.
    void tabBarByKeys() {
        auto *tabs = new GuardedTabs;
        QList<ViewController *> screens;
        for (const QString &title : {u"首页"_s, u"优惠"_s, u"存款"_s}) {
            auto *screen = new Screen;
            screen->add(title + u"Content"_s, {20, 100, 100, 40});
            screen->tabBarItem()->setTitle(title);
            screens << screen;
        }
        tabs->setViewControllers(screens);
        m_window->setRootViewController(tabs);
        TabBar *bar = tabs->tabBar();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        for (int i = 0; i < bar->count(); ++i)
            QCOMPARE(QAccessible::queryAccessibleInterface(bar->button(i))->text(QAccessible::Name),
                     screens.at(i)->tabBarItem()->title());

        press(m_window.get(), Qt::Key_Tab);
        QCOMPARE(focusedName(), u"首页Content"_s);
        press(m_window.get(), Qt::Key_Tab);
        QCOMPARE(focused(), bar->button(0));
        QCOMPARE(FocusMark::shared()->markedWidget(), bar->button(0));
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

        // Tab leaves the bar from the tab it is on; coming back lands on that tab again.
        press(m_window.get(), Qt::Key_Tab);
        QCOMPARE(focusedName(), u"优惠Content"_s);
        press(m_window.get(), Qt::Key_Tab);
        QCOMPARE(focused(), bar->button(1));
    }

private:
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
