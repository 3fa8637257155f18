#include "BankScreens.h"

#include "support/KeyboardWalk.h"
#include "support/KitGestures.h"

#include "app/view/EndKeyboardView.h"
#include "app/view/SubmitHint.h"
#include "app/view/form/PickerWheel.h"
#include "app/viewmodel/LocalRequestable.h"
#include "funds/view/BankAccountController.h"
#include "funds/view/BankCardBodyCell.h"
#include "funds/view/BankCardController.h"
#include "funds/view/BankCardTextField.h"
#include "funds/viewmodel/BankCardBodyViewModel.h"
#include "platform/core/HttpClient.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

enum Row { Bank, Number, Holder, Province, City, Branch };

const QStringList bankLabels{u"中国工商银行"_s, u"招商银行"_s, u"中国建设银行"_s,     u"中国农业银行"_s,
                             u"中国银行"_s,     u"交通银行"_s, u"中国邮政储蓄银行"_s, QString()};

// One step of the member on a picker row: open its wheel, turn it to a row, then "完成" or "取消".
struct WheelStep {
    int row = Bank;
    int turnTo = 0;
    bool confirm = true;
};

// How the member opens a wheel and says "完成": with the pointer (a tap on the row, a tap on 完成), or with
// keys (Space on the focused row, Return on the wheel).
enum class Opener { Tap, Keys };

struct FormHost {
    ScreenHost &host;
    BankCardController *form;

    explicit FormHost(ScreenHost &screenHost) : host(screenHost), form(new BankCardController()) {
        host.show(new kit::ViewController());
        host.push(form);
    }
    // A form some other screen opened.
    FormHost(ScreenHost &screenHost, BankCardController *shown) : host(screenHost), form(shown) {}
    kit::TableView *table() const { return form->tableView(); }
    int rows() const { return table()->numberOfRows(0); }
    std::shared_ptr<BankCardBodyModel> row(int index) const {
        return form->bodyViewModel().modelData.at(index);
    }
    BankCardTextField *field(int index) const {
        return static_cast<BankCardBodyCell *>(table()->cellForRow({0, index}))->textField();
    }
    // Ready once the banks have arrived and the holder's name is filled.
    bool ready() const { return rows() == 6 && !row(Bank)->data.isEmpty() && !row(Holder)->value.isEmpty(); }

    PickerWheel *open(int index) const {
        BankCardTextField *rowField = field(index);
        QTest::mouseClick(rowField, Qt::LeftButton);
        rowField->setFocus(Qt::MouseFocusReason);
        return qobject_cast<PickerWheel *>(rowField->inputView());
    }
    void step(const WheelStep &step) const {
        PickerWheel *wheel = open(step.row);
        QVERIFY(wheel);
        QTRY_VERIFY(field(step.row)->isFirstResponder());
        wheel->selectIndex(step.turnTo);
        EndKeyboardView *bar = field(step.row)->endKeyboardView();
        QTest::mouseClick(step.confirm ? bar->doneButton() : bar->cancelButton(), Qt::LeftButton);
    }
    PickerWheel *openBy(int index, Opener opener) const {
        BankCardTextField *rowField = field(index);
        if (opener == Opener::Tap) {
            QTest::mouseClick(rowField, Qt::LeftButton);
        } else {
            if (!KeyboardWalk::activate(rowField->window()))
                return nullptr;
            rowField->setFocus(Qt::TabFocusReason);
            KeyboardWalk::press(Qt::Key_Space);
        }
        return rowField->isInputPanelOpen() ? qobject_cast<PickerWheel *>(rowField->inputView()) : nullptr;
    }
    void done(int index, Opener opener) const {
        BankCardTextField *rowField = field(index);
        if (opener == Opener::Tap)
            QTest::mouseClick(rowField->endKeyboardView()->doneButton(), Qt::LeftButton);
        else
            KeyboardWalk::press(Qt::Key_Return);
    }
    // Opens the row's wheel and says "完成" at once: the title the wheel showed, empty when it did not open.
    QString takeShown(int index, Opener opener) const {
        PickerWheel *wheel = openBy(index, opener);
        if (!wheel || wheel->selectedIndex() < 0)
            return QString();
        const QString shown = wheel->titles().at(wheel->selectedIndex());
        done(index, opener);
        return field(index)->isInputPanelOpen() ? QString() : shown;
    }
    void choose(int index, const QString &label) const {
        const int at = int(labelsOf(row(index)->data).indexOf(label));
        QVERIFY2(at >= 0, qPrintable(label));
        step({index, at, true});
        QCOMPARE(field(index)->text(), label);
    }
    void type(int index, const QString &text) const {
        BankCardTextField *rowField = field(index);
        rowField->setFocus(Qt::MouseFocusReason);
        // Chinese arrives whole, as from an input method.
        QTest::sendKeyEvent(QTest::Click, rowField, Qt::Key_unknown, text, Qt::NoModifier);
    }
    static QStringList labelsOf(const QList<BankCardPickerModel> &options) {
        QStringList labels;
        for (const BankCardPickerModel &option : options)
            labels << option.label;
        return labels;
    }
};

} // namespace

Q_DECLARE_METATYPE(Opener)

class tst_BankCardController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void formFromTheResourceAndThePlatform();
    void missingResourceGivesNoRowsAndNoSubmit();
    void pickerRowsRefuseTyping();
    void typedRowsStayTypeableWhenCellsAreReused();
    void provinceReplacesTheCities();
    void cityWheelOpensOnARowTheMemberSees();
    void onlyTheProvinceRowUpdatesTheCities();
    void wheelsTakeWhatTheyShowWhileTheBanksAreSlow_data();
    void wheelsTakeWhatTheyShowWhileTheBanksAreSlow();
    void failedBanksAreAskedForAgainFromTheWheel();
    void whatThePlatformReceives_data();
    void whatThePlatformReceives();
    void addedCardShowsInTheList();
    void refusalKeepsTheForm_data();
    void refusalKeepsTheForm();
    void doubleClickSendsOnce();
    void escapeLeavesTheWheelWhileTheAddIsOut();
    void unknownResultIsJudgedByTheCardsBefore_data();
    void unknownResultIsJudgedByTheCardsBefore();
    void cardIsRefusedOnlyOnProof_data();
    void cardIsRefusedOnlyOnProof();
    void nothingIsSentWithoutTheCardsBefore();
    void everyControlAnswersAccessibility();

private:
    int adds() const { return int(m_demo.requestsTo(u"addPlayerWithdrawAccount"_s).size()); }
    void fillValidCard(const FormHost &form);
    void useResourceRoot(const QByteArray &rows);

    ScreenHost m_host;
    DemoPlatform &m_demo = m_host.demo;
    QTemporaryDir m_resources;
};

void tst_BankCardController::initTestCase() {
    QVERIFY(BankScreens::start(m_host));
}

void tst_BankCardController::init() {
    QVERIFY(m_host.reset());
    QVERIFY(!m_host.logIn().isEmpty());
}

void tst_BankCardController::cleanup() {
    LocalBundle::setRoot({});
}

// Rows of the caller's making beside the app's own area file.
void tst_BankCardController::useResourceRoot(const QByteArray &rows) {
    QFile::remove(m_resources.filePath(u"BankCardAreaModel.json"_s));
    QVERIFY(QFile::copy(u":/BankCardAreaModel.json"_s, m_resources.filePath(u"BankCardAreaModel.json"_s)));
    QFile file(m_resources.filePath(u"BankCardBodyModel.json"_s));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(rows);
    file.close();
    LocalBundle::setRoot(m_resources.path());
}

void tst_BankCardController::fillValidCard(const FormHost &form) {
    form.choose(Bank, u"交通银行"_s);
    form.type(Number, u"6222600012345678"_s);
    form.choose(Province, u"广东省"_s);
    form.choose(City, u"深圳市"_s);
    form.type(Branch, u"福田支行"_s);
}

void tst_BankCardController::formFromTheResourceAndThePlatform() {
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    QCOMPARE(form.form->title(), u"新增取款银行卡"_s);
    QStringList titles;
    for (int index = 0; index < form.rows(); ++index)
        titles << form.field(index)->accessibleName();
    QCOMPARE(titles, QStringList({u"银行名称"_s, u"银行卡号"_s, u"开户姓名"_s, u"开户省"_s, u"开户市"_s,
                                  u"开户支行"_s}));
    QVERIFY(form.field(Bank)->leftView()->text().contains(u"*"));
    // Bank names in the "_json:" form show their Chinese text; a plain name shows empty.
    QCOMPARE(FormHost::labelsOf(form.row(Bank)->data), bankLabels);
    QCOMPARE(form.row(Bank)->data.at(5).value, u"6"_s);
    const QList<BankCardPickerModel> &provinces = form.row(Province)->data;
    QCOMPARE(provinces.size(), 31);
    QCOMPARE(provinces.first(), (BankCardPickerModel{u"北京市"_s, u"110000"_s}));
    QVERIFY(form.row(City)->data.isEmpty());
    // The holder comes from the profile and cannot be changed here.
    QCOMPARE(form.field(Holder)->text(), u"张伟"_s);
    QCOMPARE(form.field(Holder)->focusPolicy(), Qt::NoFocus);
    QVERIFY(form.field(Holder)->isReadOnly());
    QVERIFY(form.field(Bank)->isShowArrow() && !form.field(Number)->isShowArrow());
    QCOMPARE(form.form->submitBtn()->text(), u"提交"_s);
    QCOMPARE(form.form->closeBtn()->text(), u"关闭"_s);
}

void tst_BankCardController::missingResourceGivesNoRowsAndNoSubmit() {
    LocalBundle::setRoot(m_resources.filePath(u"nowhere"_s));
    FormHost form(m_host);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"getPlayerProfile"_s).size(), 1, 20000);
    QTRY_VERIFY(m_host.waitForIdle());
    QCOMPARE(form.rows(), 0);
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QVERIFY(m_host.overlayTexts().isEmpty());
    QCOMPARE(adds(), 0);
}

void tst_BankCardController::pickerRowsRefuseTyping() {
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    form.open(Bank);
    QTRY_VERIFY(form.field(Bank)->isFirstResponder());
    QTest::keyClicks(form.field(Bank), u"abc"_s);
    QVERIFY(form.field(Bank)->text().isEmpty());
    QVERIFY(form.row(Bank)->value.isEmpty());
    form.type(Number, u"62226"_s);
    QCOMPARE(form.row(Number)->value, u"62226"_s);
}

// In a short window the form's cells are handed from row to row as it scrolls: the holder's cell must not
// leave its read-only state to a typed row, nor a picker's wheel behind its "完成".
void tst_BankCardController::typedRowsStayTypeableWhenCellsAreReused() {
    FormHost form(m_host);
    m_host.window()->setFixedSize(375, 300);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    kit::TableView *table = form.table();
    QTRY_VERIFY(table->maximumContentOffset().y() > 0);
    const kit::TableViewCell *holderCell = table->cellForRow({0, Holder});
    QVERIFY(holderCell);
    int typedInHolderCell = 0;
    int pass = 0;
    for (; pass < 4; ++pass) {
        const bool down = pass % 2 == 0;
        for (int index : down ? QList<int>{Number, Branch} : QList<int>{Branch, Number}) {
            table->scrollToRow(
                {0, index},
                down ? kit::TableView::ScrollPosition::Bottom : kit::TableView::ScrollPosition::Top, false);
            QTRY_VERIFY(table->cellForRow({0, index}));
            if (table->cellForRow({0, index}) == holderCell)
                ++typedInHolderCell;
            BankCardTextField *rowField = form.field(index);
            QVERIFY(!rowField->isReadOnly());
            QCOMPARE(rowField->focusPolicy(), Qt::StrongFocus);
            rowField->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(rowField->isFirstResponder());
            const QString before = form.row(index)->value;
            QTest::keyClicks(rowField, u"12"_s);
            QCOMPARE(form.row(index)->value, before + u"12"_s);
            QTest::keyClick(rowField, Qt::Key_Return); // "完成" by the keyboard
            QTRY_VERIFY(!rowField->isFirstResponder());
        }
    }
    // Which cell the table hands on is its own choice; where scrolling never gave the holder's cell to a
    // typed row, it is handed one as the table would, and must take typing.
    if (typedInHolderCell == 0) {
        auto *cell = const_cast<BankCardBodyCell *>(static_cast<const BankCardBodyCell *>(holderCell));
        cell->setItem(form.row(Number));
        QVERIFY(!cell->textField()->isReadOnly());
        QCOMPARE(cell->textField()->focusPolicy(), Qt::StrongFocus);
        cell->setItem(form.row(Holder));
    }
    QCOMPARE(form.row(Number)->value, u"12"_s.repeated(pass));
    QCOMPARE(form.row(Branch)->value, u"12"_s.repeated(pass));
    QCOMPARE(form.row(Holder)->value, u"张伟"_s);
}

void tst_BankCardController::provinceReplacesTheCities() {
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    form.choose(Province, u"广东省"_s);
    QCOMPARE(form.row(Province)->value, u"广东省"_s);
    QCOMPARE(form.row(City)->data.size(), 21);
    QCOMPARE(form.row(City)->data.at(2), (BankCardPickerModel{u"深圳市"_s, u"440300"_s}));
    form.choose(City, u"深圳市"_s);
    QCOMPARE(form.row(City)->value, u"深圳市"_s);
    // The same province confirmed again brings its cities again: the city chosen stays.
    form.choose(Province, u"广东省"_s);
    QCOMPARE(form.field(City)->text(), u"深圳市"_s);
    QCOMPARE(form.row(City)->value, u"深圳市"_s);
    QCOMPARE(form.row(City)->chosen, (BankCardPickerModel{u"深圳市"_s, u"440300"_s}));
    PickerWheel *wheel = form.open(City);
    QTRY_VERIFY(form.field(City)->isFirstResponder());
    QCOMPARE(wheel->titles().at(wheel->selectedIndex()), u"深圳市"_s);
    QTest::mouseClick(form.field(City)->endKeyboardView()->cancelButton(), Qt::LeftButton);

    form.choose(Province, u"北京市"_s);
    QVERIFY(form.field(City)->text().isEmpty());
    QVERIFY(form.row(City)->value.isEmpty());
    QCOMPARE(FormHost::labelsOf(form.row(City)->data), QStringList(u"北京市"_s));
}

// The city wheel keeps its last position, within the new province's cities.
void tst_BankCardController::cityWheelOpensOnARowTheMemberSees() {
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    form.choose(Province, u"广东省"_s);
    form.choose(City, u"云浮市"_s); // the last of 21
    form.choose(Province, u"浙江省"_s);
    PickerWheel *wheel = form.open(City);
    QTRY_VERIFY(form.field(City)->isFirstResponder());
    QCOMPARE(wheel->selectedIndex(), 10);
    QTest::mouseClick(form.field(City)->endKeyboardView()->doneButton(), Qt::LeftButton);
    QCOMPARE(form.row(City)->value, u"丽水市"_s);
}

void tst_BankCardController::onlyTheProvinceRowUpdatesTheCities() {
    useResourceRoot(R"([{"title":"银行名称","inputView":"picker"},{"title":"银行卡号"},
                        {"title":"开户姓名","isUserInteractionEnabled":false},
                        {"title":"开户省份","inputView":"picker"},{"title":"开户市","inputView":"picker"},
                        {"title":"开户支行"}])");
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    form.choose(Province, u"广东省"_s);
    QVERIFY(form.row(City)->data.isEmpty());
}

void tst_BankCardController::wheelsTakeWhatTheyShowWhileTheBanksAreSlow_data() {
    QTest::addColumn<int>("wheel"); // opened first, while the banks are on their way
    QTest::addColumn<Opener>("opener");
    for (const auto &[name, wheel] : {std::pair{"bank", Bank}, {"province", Province}, {"city", City}}) {
        QTest::addRow("%s, tap", name) << int(wheel) << Opener::Tap;
        QTest::addRow("%s, Space", name) << int(wheel) << Opener::Keys;
    }
}

// The bank field takes the focus as the form slides in, long before the banks come (1.5 s): each wheel,
// opened by a tap or by Space, shows its options, a bank wheel opened early says it waits and takes the
// banks when they come, and "完成" at once takes the option shown, which the platform receives.
void tst_BankCardController::wheelsTakeWhatTheyShowWhileTheBanksAreSlow() {
    QFETCH(const int, wheel);
    QFETCH(const Opener, opener);
    QVERIFY(m_demo.setFault(u"queryDepositWithdrawalAvailableBank"_s, u"slow"_s, 1, 1500));
    FormHost form(m_host);
    QTRY_COMPARE(form.rows(), 6);
    QTRY_VERIFY(form.field(wheel)->isVisible());
    QVERIFY(form.row(Bank)->data.isEmpty());

    if (wheel == City) {
        // Before a province, the city wheel says what it waits for and "完成" takes nothing.
        PickerWheel *cities = form.openBy(City, opener);
        QVERIFY(cities);
        QCOMPARE(cities->waitReason(), u"请先选择开户省"_s);
        form.done(City, opener);
        QVERIFY(form.field(City)->isInputPanelOpen());
        QTest::keyClick(cities->list(), Qt::Key_Escape);
        QVERIFY(!form.field(City)->isInputPanelOpen());
        QCOMPARE(form.takeShown(Province, opener), u"北京市"_s);
    }
    PickerWheel *opened = form.openBy(wheel, opener);
    QVERIFY(opened);
    if (wheel == Bank) {
        QVERIFY(opened->waitLabel()->isVisible());
        QCOMPARE(opened->waitReason(), u"正在获取银行列表，请稍候"_s);
        QCOMPARE(opened->list()->accessibleDescription(), opened->waitReason());
        form.done(Bank, opener);
        QVERIFY(m_host.overlayTexts().contains(u"正在获取银行列表，请稍候"_s));
        QVERIFY(form.field(Bank)->isInputPanelOpen());
        QVERIFY(form.field(Bank)->text().isEmpty());
        // The banks reach the wheel that is open, on the first of them.
        QTRY_COMPARE_WITH_TIMEOUT(opened->titles(), bankLabels, 20000);
        QVERIFY(form.field(Bank)->isInputPanelOpen());
        QVERIFY(!opened->waitLabel()->isVisible());
        QCOMPARE(opened->selectedIndex(), 0);
        form.done(Bank, opener);
        QVERIFY(!form.field(Bank)->isInputPanelOpen());
        QCOMPARE(form.field(Bank)->text(), u"中国工商银行"_s);
    } else {
        QVERIFY(form.row(Bank)->data.isEmpty()); // the banks are still on their way
        const QString shown = opened->titles().value(opened->selectedIndex());
        QCOMPARE(shown, u"北京市"_s);
        form.done(wheel, opener);
        QVERIFY(!form.field(wheel)->isInputPanelOpen());
        QCOMPARE(form.field(wheel)->text(), shown);
    }
    // The rest of the form as the member fills it, each wheel taken at once.
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    for (int other : {Bank, Province, City})
        if (form.field(other)->text().isEmpty())
            QVERIFY(!form.takeShown(other, opener).isEmpty());
    form.type(Number, u"6222600012345678"_s);
    form.type(Branch, u"王府井支行"_s);
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(adds(), 1, 20000);
    const QJsonObject sent = m_demo.lastRequest(u"addPlayerWithdrawAccount"_s).value(u"fields").toObject();
    const QStringList taken{sent.value(u"bankTypeId").toString(), sent.value(u"province").toString(),
                            sent.value(u"city").toString()};
    QCOMPARE(taken, QStringList({u"1"_s, u"北京市"_s, u"北京市"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.form, 20000);
}

// Banks that could not be had leave the wheel saying so, with "重新获取", which brings them into the wheel.
void tst_BankCardController::failedBanksAreAskedForAgainFromTheWheel() {
    QVERIFY(m_demo.setFault(u"queryDepositWithdrawalAvailableBank"_s, u"http500env"_s, 1));
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(!form.row(Holder)->value.isEmpty(), 20000);
    QTRY_COMPARE(form.row(Bank)->waitReason, u"未能获取银行列表"_s);
    PickerWheel *wheel = form.openBy(Bank, Opener::Keys);
    QVERIFY(wheel);
    QCOMPARE(wheel->waitReason(), u"未能获取银行列表"_s);
    QVERIFY(wheel->waitAction()->isVisible());
    QCOMPARE(wheel->waitAction()->text(), u"重新获取"_s);
    for (int stop = 0; stop < 4 && QApplication::focusWidget() != wheel->waitAction(); ++stop)
        KeyboardWalk::press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), wheel->waitAction());
    KeyboardWalk::press(Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(wheel->titles(), bankLabels, 20000);
    QVERIFY(form.field(Bank)->isInputPanelOpen());
    QVERIFY(wheel->list()->hasFocus());
    QCOMPARE(m_demo.requestsTo(u"queryDepositWithdrawalAvailableBank"_s).size(), 2);
    form.done(Bank, Opener::Keys);
    QCOMPARE(form.field(Bank)->text(), u"中国工商银行"_s);
    QCOMPARE(form.row(Bank)->chosen->value, u"1"_s);
}

void tst_BankCardController::whatThePlatformReceives_data() {
    QTest::addColumn<QList<WheelStep>>("bankSteps");
    QTest::addColumn<bool>("typed");         // number, province, city and branch filled in
    QTest::addColumn<QString>("bankTypeId"); // empty: nothing is sent
    QTest::newRow("confirmed bank") << QList<WheelStep>{{Bank, 2, true}} << true << u"3"_s;
    QTest::newRow("moved, then 取消")
        << QList<WheelStep>{{Bank, 2, true}, {Bank, 5, false}} << true << u"3"_s;
    QTest::newRow("confirmed again") << QList<WheelStep>{{Bank, 2, true}, {Bank, 5, true}} << true << u"6"_s;
    QTest::newRow("plain-named bank") << QList<WheelStep>{{Bank, 7, true}} << true << u"8"_s;
    QTest::newRow("only moved") << QList<WheelStep>{{Bank, 4, false}} << true << QString();
    QTest::newRow("untouched") << QList<WheelStep>{} << true << QString();
    QTest::newRow("empty typed rows") << QList<WheelStep>{{Bank, 0, true}} << false << u"1"_s;
}

void tst_BankCardController::whatThePlatformReceives() {
    QFETCH(const QList<WheelStep>, bankSteps);
    QFETCH(const bool, typed);
    QFETCH(const QString, bankTypeId);
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    for (const WheelStep &step : bankSteps)
        form.step(step);
    if (typed) {
        form.type(Number, u"6222600012345678"_s);
        form.choose(Province, u"湖北省"_s);
        form.choose(City, u"仙桃市"_s);
        form.type(Branch, u"仙桃支行"_s);
    }
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    if (bankTypeId.isEmpty()) {
        QCOMPARE(m_host.overlayTexts(), QStringList(u"请选择银行"_s));
        QTRY_VERIFY(m_host.waitForIdle());
        QCOMPARE(adds(), 0);
        QCOMPARE(m_host.topScreen(), form.form);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(adds(), 1, 20000);
    QTRY_VERIFY(m_host.waitForIdle());
    const QJsonObject sent = m_demo.lastRequest(u"addPlayerWithdrawAccount"_s).value(u"fields").toObject();
    QCOMPARE(sent.value(u"bankTypeId").toString(), bankTypeId);
    QCOMPARE(sent.value(u"bankAccName").toString(), u"张伟"_s);
    const QStringList places{sent.value(u"province").toString(), sent.value(u"city").toString(),
                             sent.value(u"branch").toString()};
    QCOMPARE(places,
             typed ? QStringList({u"湖北省"_s, u"仙桃市"_s, u"仙桃支行"_s}) : QStringList(3, QString()));
    QVERIFY(sent.contains(u"bankAccNum"));
    if (typed) {
        // The log masks card numbers: the member's state shows what arrived.
        QTRY_COMPARE(m_host.topScreen() != form.form, true);
        const QJsonArray accounts = m_demo.member().value(u"bank_accounts").toArray();
        QCOMPARE(accounts.last().toObject().value(u"bankAccountNumber").toString(), u"6222600012345678"_s);
    } else {
        QCOMPARE(sent.value(u"bankAccNum").toString(), QString());
        QCOMPARE(m_host.topScreen(), form.form);
    }
}

void tst_BankCardController::addedCardShowsInTheList() {
    m_host.show(new kit::ViewController());
    auto *list = m_host.push(new BankAccountController());
    QTRY_VERIFY_WITH_TIMEOUT(list->tableView()->numberOfRows(0) == 3 &&
                                 !list->tableView()->refreshHeader()->isRefreshing(),
                             20000);
    QTest::mouseClick(list->headerView(), Qt::LeftButton);
    auto *added = qobject_cast<BankCardController *>(m_host.topScreen());
    QVERIFY(added);
    FormHost form(m_host, added);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    fillValidCard(form);
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.topScreen(), list, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(list->tableView()->numberOfRows(0), 4, 20000);
    QVERIFY(m_host.overlayTexts().contains(u"银行卡添加成功"_s));

    // "关闭" leaves without sending; the list still loads again.
    const qsizetype loads = m_demo.requestsTo(u"listPlayerWithdrawAccounts"_s).size();
    QTRY_VERIFY(!list->tableView()->refreshHeader()->isRefreshing());
    QTest::mouseClick(list->headerView(), Qt::LeftButton);
    auto *closed = qobject_cast<BankCardController *>(m_host.topScreen());
    QVERIFY(closed);
    QTest::mouseClick(closed->closeBtn(), Qt::LeftButton);
    QTRY_COMPARE(m_host.topScreen(), list);
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.requestsTo(u"listPlayerWithdrawAccounts"_s).size(), loads + 1, 20000);
    QCOMPARE(adds(), 1);
}

void tst_BankCardController::refusalKeepsTheForm_data() {
    QTest::addColumn<QString>("refusal"); // empty: the platform's own check refuses
    QTest::addColumn<QString>("toast");
    QTest::newRow("no branch") << QString() << u"请输入开户支行名称"_s;
    QTest::newRow("without a text") << u" "_s << QString();
}

void tst_BankCardController::refusalKeepsTheForm() {
    QFETCH(const QString, refusal);
    QFETCH(const QString, toast);
    if (!refusal.isEmpty())
        QVERIFY(m_demo.setFailure(u"addPlayerWithdrawAccount"_s, 101, QString()));
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    form.choose(Bank, u"交通银行"_s);
    form.type(Number, u"6222600012345678"_s);
    form.choose(Province, u"广东省"_s);
    form.choose(City, u"广州市"_s);
    if (!refusal.isEmpty())
        form.type(Branch, u"天河支行"_s);
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(adds(), 1, 20000);
    QTRY_VERIFY(!m_host.waitOverlayShown());
    QCOMPARE(m_host.overlayTexts(), toast.isEmpty() ? QStringList() : QStringList(toast));
    QCOMPARE(m_host.topScreen(), form.form);
    QCOMPARE(form.field(Number)->text(), u"6222600012345678"_s);
    QCOMPARE(form.field(City)->text(), u"广州市"_s);
    QVERIFY(form.form->submitBtn()->isEnabled());
}

void tst_BankCardController::doubleClickSendsOnce() {
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    fillValidCard(form);
    QVERIFY(m_demo.setFault(u"addPlayerWithdrawAccount"_s, u"slow"_s, 1, 500));
    QTest::mouseDClick(form.form->submitBtn(), Qt::LeftButton);
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.form, 20000);
    QCOMPARE(adds(), 1);
}

// The wheel stands where the phone's keyboard would: the wait overlay of a send (pressed by a screen reader
// while the wheel is open) blocks the screen, never Escape in the wheel, and the focus is back on its field.
void tst_BankCardController::escapeLeavesTheWheelWhileTheAddIsOut() {
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    fillValidCard(form);
    PickerWheel *wheel = form.openBy(Bank, Opener::Keys);
    QVERIFY(wheel);
    QTRY_VERIFY(KeyboardWalk::holdsFocus(wheel));
    const QString add = u"addPlayerWithdrawAccount"_s;
    QVERIFY(m_demo.holdReplies(add, 1));
    QAccessibleInterface *submit = QAccessible::queryAccessibleInterface(form.form->submitBtn());
    QVERIFY(submit && submit->actionInterface());
    submit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE_WITH_TIMEOUT(m_demo.heldReplies(add), 1, 20000);
    QVERIFY(m_host.waitOverlayShown());
    QVERIFY(m_host.window()->isInputBlocked());
    QVERIFY(form.field(Bank)->isInputPanelOpen());

    KeyboardWalk::press(Qt::Key_Escape);
    QVERIFY(!form.field(Bank)->isInputPanelOpen());
    QCOMPARE(QApplication::focusWidget(), form.field(Bank));
    QCOMPARE(form.field(Bank)->text(), u"交通银行"_s);
    QCOMPARE(m_host.topScreen(), form.form); // the form under the wheel stays

    QCOMPARE(m_demo.releaseReplies(add), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.form, 20000);
    QCOMPARE(adds(), 1);
}

void tst_BankCardController::unknownResultIsJudgedByTheCardsBefore_data() {
    QTest::addColumn<bool>("withBranch"); // without, the platform refuses the card
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("number");
    // Ends as a bound card does, at another bank.
    const QString elsewhere = u"6222600012345678"_s;
    // Masked, the member's card at 招商银行 looks the same.
    const QString lookAlike = u"6214830099995678"_s;
    QTest::newRow("new, reply lost") << true << u"lost"_s << u"交通银行"_s << elsewhere;
    QTest::newRow("new, reply late") << true << u"late"_s << u"交通银行"_s << elsewhere;
    QTest::newRow("refused, reply lost") << false << u"lost"_s << u"交通银行"_s << elsewhere;
    QTest::newRow("refused, connection dropped") << false << u"drop"_s << u"交通银行"_s << elsewhere;
    QTest::newRow("new look-alike, reply lost") << true << u"lost"_s << u"招商银行"_s << lookAlike;
    QTest::newRow("refused look-alike, reply lost") << false << u"lost"_s << u"招商银行"_s << lookAlike;
}

// After a reply that never came, a card the list gained (shown masked here) is reported as added. A list
// without it is no proof of "not added", nor is a masked look-alike the member held before: the form stays
// spent with the unknown result and its retry, and a changed form is sent once the member presses again.
void tst_BankCardController::unknownResultIsJudgedByTheCardsBefore() {
    QFETCH(const bool, withBranch);
    QFETCH(const QString, fault);
    QFETCH(const QString, bank);
    QFETCH(const QString, number);
    const int timeoutMs = kit::HttpClient::shared().timeoutMs();
    const auto restoreTimeout =
        qScopeGuard([timeoutMs] { kit::HttpClient::shared().setTimeoutMs(timeoutMs); });
    QVERIFY(m_demo.maskCardNumbers());
    const qsizetype cardsBefore = m_demo.member().value(u"bank_accounts").toArray().size();
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    form.choose(Bank, bank);
    form.type(Number, number);
    form.choose(Province, u"广东省"_s);
    form.choose(City, u"广州市"_s);
    if (withBranch)
        form.type(Branch, u"天河支行"_s);
    if (fault == u"late") {
        // Past the time-out: carried out at once, answered after the app gave up.
        kit::HttpClient::shared().setTimeoutMs(1000);
        QVERIFY(m_demo.setFault(u"addPlayerWithdrawAccount"_s, fault, 1, 2500));
    } else {
        // Qt sends a dropped request once more by itself.
        QVERIFY(m_demo.setFault(u"addPlayerWithdrawAccount"_s, fault, fault == u"drop" ? -1 : 1));
    }
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    if (withBranch) {
        QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"银行卡已添加"_s), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.form, 20000);
        QCOMPARE(m_demo.member().value(u"bank_accounts").toArray().size(), cardsBefore + 1);
        QCOMPARE(adds(), 1);
        return;
    }
    SubmitHint *hint = form.form->view()->findChild<SubmitHint *>();
    QTRY_VERIFY_WITH_TIMEOUT(hint->retryButton()->isVisible(), 20000);
    QCOMPARE(hint->text(), u"提交结果未知，请先核对，修改资料后可再次提交"_s);
    QVERIFY(!m_host.overlayTexts().join(u' ').contains(u"未添加"));
    QCOMPARE(m_host.topScreen(), form.form);
    QVERIFY(!form.form->submitBtn()->isEnabled());
    QCOMPARE(m_demo.member().value(u"bank_accounts").toArray().size(), cardsBefore);

    // The branch it lacked, and this time the platform's answer arrives.
    QVERIFY(m_demo.clearFaults());
    kit::HttpClient::shared().setTimeoutMs(timeoutMs);
    const int sent = adds();
    form.type(Branch, u"天河支行"_s);
    QTRY_VERIFY(form.form->submitBtn()->isEnabled());
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.form, 20000);
    QCOMPARE(adds(), sent + 1);
    const QJsonArray accounts = m_demo.member().value(u"bank_accounts").toArray();
    QCOMPARE(accounts.size(), cardsBefore + 1);
    QCOMPARE(accounts.last().toObject().value(u"bankAccountNumber").toString(), number);
}

void tst_BankCardController::cardIsRefusedOnlyOnProof_data() {
    QTest::addColumn<bool>("masked"); // the platform lists numbers as "************5678"
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("added");
    const QString held = u"6214830012345678"_s;      // the demo member's card at 招商银行
    const QString lookAlike = u"6214830099995678"_s; // another card there, alike when masked
    const QString alreadyHeld = u"银行卡未添加：您的银行卡中已有此卡"_s;
    QTest::newRow("held, listed in full") << false << held << 0 << alreadyHeld << false;
    // Masked, the list cannot tell the card from another: the platform refuses it.
    QTest::newRow("held, listed masked") << true << held << 1 << u"该银行卡已绑定"_s << false;
    QTest::newRow("look-alike, listed in full") << false << lookAlike << 1 << u"银行卡添加成功"_s << true;
    QTest::newRow("look-alike, listed masked") << true << lookAlike << 1 << u"银行卡添加成功"_s << true;
}

// Only a listed number that is the typed one digit for digit keeps the card from being sent: the member is
// told the card is bound, and may send another. A masked card of the bank that looks alike is no proof.
void tst_BankCardController::cardIsRefusedOnlyOnProof() {
    QFETCH(const bool, masked);
    QFETCH(const QString, number);
    QFETCH(const int, sends);
    QFETCH(const QString, toast);
    QFETCH(const bool, added);
    if (masked)
        QVERIFY(m_demo.maskCardNumbers());
    const qsizetype cardsBefore = m_demo.member().value(u"bank_accounts").toArray().size();
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    form.choose(Bank, u"招商银行"_s);
    form.type(Number, number);
    form.choose(Province, u"广东省"_s);
    form.choose(City, u"广州市"_s);
    form.type(Branch, u"天河支行"_s);
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(toast), 20000);
    QTRY_VERIFY(m_host.waitForIdle());
    QCOMPARE(adds(), sends);
    const QJsonArray accounts = m_demo.member().value(u"bank_accounts").toArray();
    if (added) {
        QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.form, 20000);
        QCOMPARE(accounts.size(), cardsBefore + 1);
        QCOMPARE(accounts.last().toObject().value(u"bankAccountNumber").toString(), number);
        QCOMPARE(accounts.last().toObject().value(u"bankTypeId").toString(), u"2"_s);
        return;
    }
    QCOMPARE(accounts.size(), cardsBefore);
    QCOMPARE(m_host.topScreen(), form.form);
    QVERIFY(form.form->submitBtn()->isEnabled());
    QVERIFY(!m_host.overlayTexts().contains(u"银行卡已添加"_s));
}

// A submit first lists the member's cards; when they cannot be had, nothing is sent and the member can try
// again.
void tst_BankCardController::nothingIsSentWithoutTheCardsBefore() {
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    fillValidCard(form);
    QVERIFY(m_demo.setFault(u"listPlayerWithdrawAccounts"_s, u"http500env"_s, 1));
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_host.overlayTexts().contains(u"未能获取您已绑定的银行卡，银行卡未提交，请稍后重试"_s), 20000);
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(adds(), 0);
    QCOMPARE(m_host.topScreen(), form.form);
    QVERIFY(form.form->submitBtn()->isEnabled());
    QTest::mouseClick(form.form->submitBtn(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.topScreen() != form.form, 20000);
    QCOMPARE(adds(), 1);
}

void tst_BankCardController::everyControlAnswersAccessibility() {
    FormHost form(m_host);
    QTRY_VERIFY_WITH_TIMEOUT(form.ready(), 20000);
    for (int index = 0; index < form.rows(); ++index)
        QVERIFY(!BankScreens::accessibleText(form.field(index)).isEmpty());
    QCOMPARE(BankScreens::accessibleText(form.form->submitBtn()), u"提交"_s);
    QCOMPARE(BankScreens::accessibleText(form.form->closeBtn()), u"关闭"_s);
    // Pressed through the interface, "提交" does what a tap does: here, no bank chosen.
    KitGestures::press(form.form->submitBtn());
    QTRY_COMPARE(m_host.overlayTexts(), QStringList(u"请选择银行"_s));
    KitGestures::press(form.form->closeBtn());
    QTRY_VERIFY(m_host.topScreen() != form.form);
}

QTEST_MAIN(tst_BankCardController)
#include "tst_BankCardController.moc"
