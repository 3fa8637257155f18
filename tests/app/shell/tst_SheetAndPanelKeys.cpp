// Sheets, alerts and the panels of picker fields by keys, on the app's screens against the demo platform: the
// focus passing over an opener opens nothing, Space, Return or a press opens, Tab and Shift+Tab stay inside,
// Escape (or the panel's own buttons) closes and the focus is back on the opener. Space and Return on the
// carousel and the withdrawal's card strip do what a tap does, and a screen reader hears of one focus only. A
// navigation bar's button opens its screen by keys as a screen's own button does, and takes the focus back.
#include "support/KeyboardWalk.h"
#include "support/screen/ScreenHost.h"

#include "app/model/AccountInfoFillModel.h"
#include "app/view/BaseViewController.h"
#include "app/view/EndKeyboardView.h"
#include "app/view/ScreenExtension.h"
#include "app/view/TipsAlertController.h"
#include "app/view/form/DatePanel.h"
#include "app/view/form/TitledField.h"
#include "funds/view/BankCardBodyCell.h"
#include "funds/view/BankCardController.h"
#include "funds/view/BankCardTextField.h"
#include "funds/view/BankInfoController.h"
#include "funds/view/WithdrawalBankCardContainer.h"
#include "funds/view/WithdrawalController.h"
#include "funds/viewmodel/BankCardBodyViewModel.h"
#include "history/view/AccountHistoryController.h"
#include "history/view/AccountHistoryDateTextField.h"
#include "history/view/AccountHistoryHeaderView.h"
#include "history/view/SelectPlatformButton.h"
#include "history/view/TransferTypeController.h"
#include "home/view/HomeHeaderCell.h"
#include "home/view/HomeHeaderView.h"
#include "home/view/NoticeController.h"
#include "member/view/LoginController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PagingStrip.h"
#include "platform/ui/TableView.h"
#include "profile/view/ChangeInfoController.h"
#include "shell/TabBarController.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCalendarWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;
using KeyboardWalk::holdsFocus;

namespace {
// What opens a sheet, an alert or a panel, one of each kind the app has.
enum Kind {
    DateField,
    BankWheel,
    BirthDate,
    Menu,
    TypeSheet,
    PlatformSheet,
    ActionSheet,
    Alert,
    TipsAlert,
    PasswordChooser
};

const QList<std::pair<const char *, Kind>> kinds{
    {"history date field", DateField},        {"add-card bank wheel", BankWheel},
    {"profile birth date", BirthDate},        {"side menu", Menu},
    {"history type sheet", TypeSheet},        {"history platform sheet", PlatformSheet},
    {"picture action sheet", ActionSheet},    {"alert", Alert},
    {"alert with a close button", TipsAlert}, {"login's password chooser", PasswordChooser}};

bool isPanel(Kind kind) {
    return kind == DateField || kind == BankWheel || kind == BirthDate;
}

QWidget *focused() {
    return QApplication::focusWidget();
}

// Where the member's next key lands.
void press(Qt::Key key) {
    KeyboardWalk::press(key);
}

// A screen with one button that opens what `open` opens, as the app's own screens do.
kit::ViewController *screenWithButton(ScreenHost &host,
                                      const std::function<void(kit::ViewController *)> &open) {
    auto *screen = host.show(new BaseViewController);
    auto *button = new QPushButton(u"打开"_s, screen->view());
    button->setObjectName(u"opener"_s);
    button->setGeometry(20, 120, 200, 44);
    button->show();
    QObject::connect(button, &QPushButton::clicked, screen, [screen, open] { open(screen); });
    return screen;
}

// Every object the screen reader finds under `at` that says it has the keyboard focus.
void collectFocused(QAccessibleInterface *at, QStringList &found, int depth = 0) {
    if (!at || depth > 60)
        return;
    if (at->state().focused) {
        const QObject *object = at->object();
        found << (object
                      ? QString::fromLatin1(object->metaObject()->className()) + u' ' + object->objectName()
                      : QString(u"item "_s + at->text(QAccessible::Name)));
    }
    for (int i = 0; i < at->childCount(); ++i)
        collectFocused(at->child(i), found, depth + 1);
}
} // namespace

class tst_SheetAndPanelKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void passingFocusOpensNothing_data() { kindRows(); }
    void passingFocusOpensNothing();
    void keysAndPressOpen_data();
    void keysAndPressOpen();
    void tabStaysInside_data() { kindRows(); }
    void tabStaysInside();
    void escapeClosesOntoTheOpener_data();
    void escapeClosesOntoTheOpener();
    void panelButtonsCloseOntoTheField_data();
    void panelButtonsCloseOntoTheField();
    void calendarButtonsByKeys_data();
    void calendarButtonsByKeys();
    void carouselKeysTapTheBannerShown_data() { tapKeyRows(); }
    void carouselKeysTapTheBannerShown();
    void cardStripKeysTapTheCardShown_data() { tapKeyRows(); }
    void cardStripKeysTapTheCardShown();
    void onlyTheFocusedControlSaysSo();
    void barButtonOpensItsScreenAndTakesTheFocusBack();

private:
    static void kindRows();
    static void tapKeyRows();
    // Shows the screen of `kind`, ready to open, and gives the control that opens it.
    QWidget *showOpener(Kind kind);
    // The open panel or sheet's view, or nullptr.
    QWidget *openScope() const {
        const auto panels =
            m_host.window()->findChildren<QWidget *>(u"inputPanel"_s, Qt::FindDirectChildrenOnly);
        for (QWidget *panel : panels)
            if (panel->isVisible())
                return panel;
        QWidget *scope = m_host.window()->focusScope();
        return scope == m_host.window() ? nullptr : scope;
    }
    // The opener focused as Tab lands on it, then opened by Space.
    QWidget *open(Kind kind);
    AccountHistoryController *showHistory() { return m_host.show(new AccountHistoryController); }

    ScreenHost m_host;
};

void tst_SheetAndPanelKeys::initTestCase() {
    QVERIFY(m_host.start());
}

void tst_SheetAndPanelKeys::init() {
    QVERIFY(m_host.reset());
    m_host.logIn();
}

void tst_SheetAndPanelKeys::kindRows() {
    QTest::addColumn<int>("kind");
    for (const auto &[name, kind] : kinds)
        QTest::newRow(name) << int(kind);
}

void tst_SheetAndPanelKeys::tapKeyRows() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

QWidget *tst_SheetAndPanelKeys::showOpener(Kind kind) {
    switch (kind) {
    case DateField:
        return showHistory()->headerView()->dateTextField();
    case TypeSheet:
        return showHistory()->headerView()->typeBtn();
    case PlatformSheet: {
        // The platform button shows over the game records.
        AccountHistoryController *screen = showHistory();
        QTest::mouseClick(screen->headerView()->typeBtn(), Qt::LeftButton);
        auto *types = qobject_cast<TransferTypeController *>(screen->presentedViewController());
        if (!types)
            return nullptr;
        for (int row = 0; row < types->items().size(); ++row)
            if (types->items().at(row).key == u"game")
                types->tableView()->selectRow(kit::IndexPath::forRow(row, 0));
        if (!QTest::qWaitFor([screen] {
                return !screen->presentedViewController() && !screen->platforms().isEmpty() &&
                       screen->selectPlatformBtn()->isVisible();
            }))
            return nullptr;
        return screen->selectPlatformBtn();
    }
    case BankWheel: {
        m_host.show(new kit::ViewController);
        auto *form = m_host.push(new BankCardController);
        const auto bankField = [form]() -> BankCardTextField * {
            auto *cell = static_cast<BankCardBodyCell *>(form->tableView()->cellForRow({0, 0}));
            return cell ? cell->textField() : nullptr;
        };
        if (!QTest::qWaitFor([&] {
                return form->tableView()->numberOfRows(0) == 6 &&
                       !form->bodyViewModel().modelData.at(0)->data.isEmpty() && bankField();
            }))
            return nullptr;
        return bankField();
    }
    case BirthDate: {
        m_host.show(new kit::ViewController);
        auto item = std::make_shared<AccountInfoFillModel>();
        item->title = u"生日"_s;
        item->key = u"birthday"_s;
        item->isPicker = true;
        auto *editor = new ChangeInfoController;
        editor->setItem(item);
        return m_host.push(editor)->textField();
    }
    case Menu: {
        m_host.showTabs(0);
        for (auto *button : m_host.window()->findChildren<QAbstractButton *>())
            if (button->isVisible() && button->accessibleName() == u"菜单")
                return button;
        return nullptr;
    }
    case ActionSheet:
        return screenWithButton(m_host, [](kit::ViewController *screen) { presentImagePicker(screen, {}); })
            ->view()
            ->findChild<QWidget *>(u"opener"_s);
    case Alert:
        return screenWithButton(m_host,
                                [](kit::ViewController *) {
                                    showAlert(u"退出登录"_s, u"确定要退出吗？"_s, u"确定"_s, true, {});
                                })
            ->view()
            ->findChild<QWidget *>(u"opener"_s);
    case TipsAlert:
        return screenWithButton(m_host,
                                [](kit::ViewController *screen) {
                                    screen->present(new TipsAlertController(u"提示"_s, u"存款是否成功？"_s,
                                                                            u"成功"_s, {}, u"失败"_s, {}),
                                                    true);
                                })
            ->view()
            ->findChild<QWidget *>(u"opener"_s);
    case PasswordChooser:
        return m_host.show(new LoginController)->view()->findChild<QWidget *>(u"forgetBtn"_s);
    }
    return nullptr;
}

QWidget *tst_SheetAndPanelKeys::open(Kind kind) {
    QWidget *opener = showOpener(kind);
    if (!opener || !KeyboardWalk::activate(m_host.window()))
        return nullptr;
    opener->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    if (!QTest::qWaitFor([this] { return openScope() && holdsFocus(openScope()); }))
        return nullptr;
    return opener;
}

// Tab, Shift+Tab and the focus set on the opener as Tab sets it: nothing opens.
void tst_SheetAndPanelKeys::passingFocusOpensNothing() {
    QFETCH(int, kind);
    QWidget *opener = showOpener(Kind(kind));
    QVERIFY(opener);
    QVERIFY(KeyboardWalk::activate(m_host.window()));
    opener->setFocus(Qt::TabFocusReason);
    QCOMPARE(focused(), opener);
    QVERIFY(!openScope());
    press(Qt::Key_Tab);
    QVERIFY(!openScope());
    press(Qt::Key_Backtab);
    QVERIFY(!openScope());
    opener->setFocus(Qt::BacktabFocusReason);
    QVERIFY(!openScope());
}

void tst_SheetAndPanelKeys::keysAndPressOpen_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key"); // 0: a press of the pointer
    for (const auto &[name, kind] : kinds)
        for (const auto &[way, key] : {std::pair{"Space", int(Qt::Key_Space)},
                                       std::pair{"Return", int(Qt::Key_Return)}, std::pair{"press", 0}})
            QTest::addRow("%s, %s", name, way) << int(kind) << key;
}

// The focus goes inside what opened: a sheet's first control, a panel's wheel.
void tst_SheetAndPanelKeys::keysAndPressOpen() {
    QFETCH(int, kind);
    QFETCH(int, key);
    QWidget *opener = showOpener(Kind(kind));
    QVERIFY(opener);
    QVERIFY(KeyboardWalk::activate(m_host.window()));
    opener->setFocus(Qt::TabFocusReason);
    if (key)
        press(Qt::Key(key));
    else
        QTest::mouseClick(opener, Qt::LeftButton);
    QTRY_VERIFY(openScope());
    QTRY_VERIFY(holdsFocus(openScope()));
    if (isPanel(Kind(kind)))
        QVERIFY(qobject_cast<BaseTextField *>(opener)->inputView()->isAncestorOf(focused()) ||
                focused() == qobject_cast<BaseTextField *>(opener)->inputView());
}

void tst_SheetAndPanelKeys::tabStaysInside() {
    QFETCH(int, kind);
    QVERIFY(open(Kind(kind)));
    QWidget *scope = openScope();
    // Each way round reaches every button the member sees in it (a 关闭 over the backdrop too).
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : scope->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->isEnabled())
            buttons << button;
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QSet<QWidget *> reached;
        for (int i = 0; i < 16; ++i) {
            press(key);
            QVERIFY2(holdsFocus(scope), focused() ? focused()->metaObject()->className() : "no focus");
            reached << focused();
        }
        for (QAbstractButton *button : std::as_const(buttons))
            QVERIFY2(reached.contains(button),
                     qPrintable(button->objectName() + u' ' + button->accessibleName() + u" not reached"_s));
    }
    QCOMPARE(openScope(), scope);
}

void tst_SheetAndPanelKeys::escapeClosesOntoTheOpener_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("pressed"); // opened by a press of the pointer, else by Space
    for (const auto &[name, kind] : kinds) {
        QTest::addRow("%s, Space", name) << int(kind) << false;
        // A press on a field hands the focus straight to its panel's wheel, a path of its own.
        if (isPanel(kind))
            QTest::addRow("%s, press", name) << int(kind) << true;
    }
}

// Escape closes only what is in front: the screen under it stays, the focus is back on the opener.
void tst_SheetAndPanelKeys::escapeClosesOntoTheOpener() {
    QFETCH(int, kind);
    QFETCH(bool, pressed);
    QWidget *opener = nullptr;
    if (pressed) {
        opener = showOpener(Kind(kind));
        QVERIFY(opener && KeyboardWalk::activate(m_host.window()));
        QTest::mouseClick(opener, Qt::LeftButton);
        QTRY_VERIFY(openScope() && holdsFocus(openScope()));
    } else {
        opener = open(Kind(kind));
    }
    QVERIFY(opener);
    kit::ViewController *screen = m_host.topScreen();
    const int depth = m_host.stackDepth();
    press(Qt::Key_Escape);
    QTRY_VERIFY(!openScope());
    QTRY_COMPARE(focused(), opener);
    QCOMPARE(m_host.topScreen(), screen);
    QCOMPARE(m_host.stackDepth(), depth);
    // Opened again, Escape from the sheet's or panel's last control too.
    press(Qt::Key_Return);
    QTRY_VERIFY(openScope() && holdsFocus(openScope()));
    press(Qt::Key_Backtab);
    QVERIFY(holdsFocus(openScope()));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!openScope());
    QTRY_COMPARE(focused(), opener);
}

void tst_SheetAndPanelKeys::panelButtonsCloseOntoTheField_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("confirm");
    for (const auto &[name, kind] : kinds) {
        if (!isPanel(kind))
            continue;
        QTest::addRow("%s, 取消", name) << int(kind) << false;
        QTest::addRow("%s, 确认", name) << int(kind) << true;
    }
}

// Space on the bar's button, reached by Tab, closes the panel as a tap does; the focus is back on the field.
void tst_SheetAndPanelKeys::panelButtonsCloseOntoTheField() {
    QFETCH(int, kind);
    QFETCH(bool, confirm);
    auto *field = qobject_cast<BaseTextField *>(open(Kind(kind)));
    QVERIFY(field);
    QAbstractButton *button = nullptr;
    if (auto *dates = qobject_cast<DatePanel *>(field->inputAccessoryView()))
        button = confirm ? dates->confirmButton() : dates->cancelButton();
    else
        button = confirm ? field->endKeyboardView()->doneButton() : field->endKeyboardView()->cancelButton();
    for (int i = 0; i < 16 && focused() != button; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focused(), button);
    press(Qt::Key_Space);
    QTRY_VERIFY(!openScope());
    QCOMPARE(focused(), field);
    QVERIFY(!field->isInputPanelOpen());
}

void tst_SheetAndPanelKeys::calendarButtonsByKeys_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("history date field") << int(DateField);
    QTest::newRow("profile birth date") << int(BirthDate);
}

// The calendar's month arrows and year button, reached by Tab inside the panel, act on Space as a tap does;
// the year box they open closes on Return with the focus back on the year button and the panel still open.
void tst_SheetAndPanelKeys::calendarButtonsByKeys() {
    QFETCH(int, kind);
    auto *field = qobject_cast<BaseTextField *>(open(Kind(kind)));
    QVERIFY(field);
    auto *calendar = qobject_cast<QCalendarWidget *>(field->inputView());
    QVERIFY(calendar);
    const auto tabTo = [&](const char *objectName) {
        auto *target = calendar->findChild<QWidget *>(QString::fromLatin1(objectName));
        for (int i = 0; i < 16 && target && focused() != target; ++i)
            press(Qt::Key_Tab);
        return target && focused() == target;
    };
    const int month = calendar->yearShown() * 12 + calendar->monthShown();
    QVERIFY(tabTo("qt_calendar_prevmonth"));
    press(Qt::Key_Space);
    QCOMPARE(calendar->yearShown() * 12 + calendar->monthShown(), month - 1);
    QVERIFY(tabTo("qt_calendar_nextmonth"));
    press(Qt::Key_Space);
    QCOMPARE(calendar->yearShown() * 12 + calendar->monthShown(), month);
    QVERIFY(tabTo("qt_calendar_yearbutton"));
    QWidget *yearButton = focused();
    press(Qt::Key_Space);
    auto *yearBox = calendar->findChild<QSpinBox *>(u"qt_calendar_yearedit"_s);
    QTRY_VERIFY(yearBox->isVisible() && yearBox->hasFocus());
    yearBox->selectAll();
    QTest::keyClicks(yearBox, QString::number(calendar->yearShown() - 1));
    press(Qt::Key_Return);
    QTRY_VERIFY(!yearBox->isVisible());
    QCOMPARE(calendar->yearShown() * 12 + calendar->monthShown(), month - 12);
    QTRY_COMPARE(focused(), yearButton);
    QVERIFY(field->isInputPanelOpen());
}

void tst_SheetAndPanelKeys::carouselKeysTapTheBannerShown() {
    QFETCH(int, key);
    HomeHeaderView carousel;
    QList<qint64> tapped;
    carousel.resize(375, 225);
    carousel.setItemClicked([&](const HomeBannerModel &banner) { tapped.append(banner.id); });
    QList<HomeBannerModel> banners;
    for (int i = 0; i < 3; ++i) {
        HomeBannerModel banner;
        banner.id = 700 + i;
        banners.append(banner);
    }
    carousel.setItems(banners);
    carousel.reload();
    carousel.show();
    QVERIFY(KeyboardWalk::activate(&carousel));
    carousel.setFocus(Qt::TabFocusReason);
    kit::CollectionView *pages = carousel.collectView();
    const int shown = int(pages->contentOffset().x()) / 375 + 1;
    QTest::keyClick(&carousel, Qt::Key_Right);
    QTRY_COMPARE(pages->contentOffset().x(), qreal(shown * 375));
    QTest::keyClick(&carousel, Qt::Key(key));
    QCOMPARE(tapped, QList<qint64>{banners.at(shown % 3).id});
    // The same as a tap on the page.
    QTest::mouseClick(pages->cellForItem(kit::IndexPath::forItem(shown, 0)), Qt::LeftButton, {}, {180, 90});
    QCOMPARE(tapped, QList<qint64>(2, banners.at(shown % 3).id));
    // A key held down taps once.
    QTest::keyEvent(QTest::Press, &carousel, Qt::Key(key), Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&carousel, &repeat);
    QTest::keyEvent(QTest::Release, &carousel, Qt::Key(key), Qt::NoModifier);
    QCOMPARE(tapped.size(), 3);
}

// The card shown opens its details, as a tap on it does.
void tst_SheetAndPanelKeys::cardStripKeysTapTheCardShown() {
    QFETCH(int, key);
    m_host.show(new kit::ViewController);
    auto *screen = m_host.push(new WithdrawalController);
    WithdrawalBankCardContainer *cards = screen->bankCardContainer();
    QTRY_VERIFY_WITH_TIMEOUT(cards->items().size() == 3 && cards->isVisible(), 10000);
    QVERIFY(KeyboardWalk::activate(m_host.window()));
    cards->strip()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    QTRY_COMPARE(cards->selectedIndex(), 1);
    press(Qt::Key(key));
    QTRY_COMPARE(m_host.stackDepth(), 3);
    auto *info = qobject_cast<BankInfoController *>(m_host.topScreen());
    QVERIFY(info && info->item());
    QCOMPARE(info->item()->playerBankDetailsId, cards->items().at(1)->playerBankDetailsId);
}

// On the history, with its date panel never opened and then opened and closed: one object has the focus.
void tst_SheetAndPanelKeys::onlyTheFocusedControlSaysSo() {
    AccountHistoryController *screen = showHistory();
    QVERIFY(KeyboardWalk::activate(m_host.window()));
    QWidget *window = m_host.window();
    const auto saysFocused = [window] {
        QStringList found;
        collectFocused(QAccessible::queryAccessibleInterface(window), found);
        return found;
    };
    const auto named = [](QWidget *widget) {
        return QStringList{QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                           widget->objectName()};
    };
    screen->headerView()->typeBtn()->setFocus(Qt::TabFocusReason);
    QCOMPARE(saysFocused(), named(screen->headerView()->typeBtn()));
    AccountHistoryDateTextField *dates = screen->headerView()->dateTextField();
    dates->setFocus(Qt::TabFocusReason);
    QCOMPARE(saysFocused(), named(dates));
    press(Qt::Key_Space);
    QVERIFY(dates->isInputPanelOpen());
    press(Qt::Key_Escape);
    QVERIFY(!dates->isInputPanelOpen());
    QCOMPARE(saysFocused(), named(dates));
}

QTEST_MAIN(tst_SheetAndPanelKeys)
#include "tst_SheetAndPanelKeys.moc"

// 公告 on the home page, reached by Tab: Space opens 最新公告 with the focus on its first stop, and 返回 by
// keys comes back onto 公告, a new button the bar made for the same item, where Space opens it again.
void tst_SheetAndPanelKeys::barButtonOpensItsScreenAndTakesTheFocusBack() {
    m_host.showTabs(0);
    kit::ViewController *home = m_host.topScreen();
    const auto barButton = [this](const QString &name) -> QWidget * {
        for (auto *button : m_host.window()->findChildren<QAbstractButton *>())
            if (button->isVisible() && button->accessibleName() == name &&
                m_host.navigation()->navigationBar()->isAncestorOf(button))
                return button;
        return nullptr;
    };
    QTRY_VERIFY(barButton(u"公告"_s));
    kit::BarButtonItem *notice = kit::NavigationBar::itemOf(barButton(u"公告"_s));
    QVERIFY(notice);
    const auto onNotice = [&] { return focused() && kit::NavigationBar::itemOf(focused()) == notice; };
    QVERIFY(KeyboardWalk::tabUntil(barButton(u"菜单"_s), onNotice));
    for (int round = 0; round < 2; ++round) {
        press(Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<NoticeController *>(m_host.topScreen()));
        QTRY_VERIFY(focused() && focused()->isVisible());
        QCOMPARE(focused(), kit::focusorder::nextTabStop(m_host.window()->focusScope(), nullptr, true));
        QCOMPARE(focused()->accessibleName(), u"返回"_s);
        press(Qt::Key_Space);
        QTRY_COMPARE(m_host.topScreen(), home);
        QTRY_VERIFY(onNotice());
        QCOMPARE(focused(), barButton(u"公告"_s));
    }
}
