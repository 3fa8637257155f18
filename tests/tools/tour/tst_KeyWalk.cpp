#include "support/WebTest.h"

#include "KeyWalk.h"

#include "platform/ui/Animations.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A row with a mark to press, "row<i>.mark"; the row the test takes out keeps its mark out of the keys.
class MarkCell : public kit::TableViewCell {
public:
    QPushButton *mark = new QPushButton(u"设为默认"_s, contentView());
    MarkCell() { mark->setGeometry(250, 7, 100, 30); }
};

class Marks : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    int count = 30;
    QString takenOut;
    int numberOfRows(kit::TableView *, int) override { return count; }
    kit::TableViewCell *cellForRow(kit::TableView *view, const kit::IndexPath &path) override {
        auto *cell = static_cast<MarkCell *>(view->dequeueReusableCell(u"Mark"_s, path));
        cell->setObjectName(u"row%1"_s.arg(path.row));
        cell->mark->setObjectName(u"row%1.mark"_s.arg(path.row));
        cell->mark->setFocusPolicy(cell->mark->objectName() == takenOut ? Qt::NoFocus : Qt::StrongFocus);
        return cell;
    }
};

// What a walk found wrong, one "keys | control | what" line each.
QStringList lines(const KeyWalk &walk) {
    QStringList found;
    for (const KeyWalk::Failure &failure : walk.failures())
        found << u"%1 | %2 | %3"_s.arg(failure.keys, failure.control, failure.what);
    return found;
}

} // namespace

// The walk from outside the kit's keyboard order: a screen with a scroll view and a list that hold controls
// below the fold, and a screen with a web page between its navigation bar and a toolbar. With every control
// in the order it passes; with one taken out of it (no focus), it fails and names that control in the round
// that misses it, wherever the control lies.
class KeyWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { kit::Animations::setEnabled(false); }
    void cleanup() {
        m_window.reset();
        m_marks.reset();
    }

    void failsOnlyOnAControlOutOfTheKeys_data() {
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("takenOut"); // an object name, or an accessible name on the web screen
        QTest::addColumn<QStringList>("failures");
        const QString missed = u"not reached"_s;
        QTest::newRow("scroll and list, all in the keys") << false << QString() << QStringList();
        QTest::newRow("a button below the fold") << false << u"field6"_s
                                                 << QStringList{u"Tab | 按钮6 (field6) | "_s + missed,
                                                                u"Shift+Tab | 按钮6 (field6) | "_s + missed};
        QTest::newRow("a row's mark below the fold")
            << false << u"row25.mark"_s
            << QStringList{u"Tab | 0/25 设为默认 (row25.mark) | "_s + missed,
                           u"Shift+Tab | 0/25 设为默认 (row25.mark) | "_s + missed};
        QTest::newRow("a row's mark on screen")
            << false << u"row1.mark"_s
            << QStringList{u"Tab | 0/1 设为默认 (row1.mark) | "_s + missed,
                           u"Shift+Tab | 0/1 设为默认 (row1.mark) | "_s + missed};
        QTest::newRow("web page, all native controls in the keys") << true << QString() << QStringList();
        QTest::newRow("web page, a bar button before the page")
            << true << u"刷新"_s << QStringList{u"Tab, Shift+Tab | 刷新"_s};
        QTest::newRow("web page, a toolbar button after the page")
            << true << u"share"_s << QStringList{u"Tab, Shift+Tab | 分享 (share) | "_s + missed};
    }
    void failsOnlyOnAControlOutOfTheKeys() {
        QFETCH(bool, web);
        QFETCH(QString, takenOut);
        QFETCH(QStringList, failures);
        web ? showWebScreen(takenOut) : showScrollScreen(takenOut);
        KeyWalk walk(m_window.get());
        walk.walk(QTest::currentDataTag());
        QCOMPARE(walk.screensWalked(), 1);
        const QStringList found = lines(walk);
        QVERIFY2(found.size() == failures.size(), qPrintable(walk.report()));
        for (const QString &expected : failures)
            QVERIFY2(std::any_of(found.cbegin(), found.cend(),
                                 [&](const QString &line) { return line.startsWith(expected); }),
                     qPrintable(u"missing \"%1\" in:\n%2"_s.arg(expected, walk.report())));
    }

private:
    void showWindow(kit::ViewController *root) {
        m_window = std::make_unique<kit::Window>();
        m_window->setRootViewController(root);
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // A form in a scroll view, most of it below the fold, over a list of 30 rows with a mark each.
    void showScrollScreen(const QString &takenOut) {
        auto *screen = new kit::ViewController;
        QWidget *view = screen->view();
        auto *form = new kit::ScrollView(view);
        form->setGeometry(0, 0, 375, 300);
        form->setContentSize(QSizeF(375, 1000));
        for (int i = 0; i < 8; ++i) {
            auto *button = new QPushButton(u"按钮%1"_s.arg(i), form->contentView());
            button->setObjectName(u"field%1"_s.arg(i));
            button->setGeometry(20, 20 + i * 120, 200, 40);
            button->setFocusPolicy(button->objectName() == takenOut ? Qt::NoFocus : Qt::StrongFocus);
        }
        m_marks = std::make_unique<Marks>();
        m_marks->takenOut = takenOut;
        auto *list = new kit::TableView(kit::TableView::Style::Plain, view);
        list->registerCell<MarkCell>(u"Mark"_s);
        list->setDataSource(m_marks.get());
        list->setDelegate(m_marks.get());
        list->setGeometry(0, 320, 375, 300);
        list->reloadData();
        showWindow(screen);
    }

    // A page between the navigation bar (关闭, 刷新) and a toolbar (分享), in the window's order.
    void showWebScreen(const QString &takenOut) {
        auto *screen = new kit::ViewController;
        QWidget *view = screen->view();
        screen->navigationItem()->setLeftBarButtonItem(new kit::BarButtonItem(u"关闭"_s, [] {}));
        screen->navigationItem()->setRightBarButtonItem(new kit::BarButtonItem(u"刷新"_s, [] {}));
        auto *page = new kit::WebView(view);
        page->setGeometry(0, 0, 375, 500);
        auto *share = new QPushButton(u"分享"_s, view);
        share->setObjectName(u"share"_s);
        share->setGeometry(20, 520, 120, 40);
        QSignalSpy loaded(page, &kit::WebView::loadFinished);
        page->loadHtml(u"<html><body><a href='#a'>一</a> <a href='#b'>二</a></body></html>"_s);
        showWindow(new kit::NavigationController(screen));
        QVERIFY(WebTest::waitUntil([&] { return !loaded.isEmpty(); }));
        for (QWidget *widget : m_window->findChildren<QWidget *>())
            if (!takenOut.isEmpty() &&
                (widget->accessibleName() == takenOut || widget->objectName() == takenOut))
                widget->setFocusPolicy(Qt::NoFocus);
    }

    std::unique_ptr<Marks> m_marks;
    std::unique_ptr<kit::Window> m_window;
};

QTEST_MAIN(KeyWalkTest)
#include "tst_KeyWalk.moc"
