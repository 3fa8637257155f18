/*
 * Checks a set of form widgets. FormColumn stacks rows with gaps and scrolls a focused field into
 * sight. TitledField shows a title or a left button in its place. AmountField keeps typed text and
 * states why it is not a usable amount. EditBurst gathers field edits into one deferred judgement.
 * PickerWheel and DatePanel attach to a BaseTextField as an input panel with cancel and done
 * buttons. Animations are off for the whole run, and the default locale is reset after each case
 * because the date case changes it.
 */
#include "app/view/EndKeyboardView.h"
#include "app/view/form/AmountField.h"
#include "app/view/form/DatePanel.h"
#include "app/view/form/EditBurst.h"
#include "app/view/form/FormColumn.h"
#include "app/view/form/PickerWheel.h"
#include "app/view/form/TitledField.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Window.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A phone-sized window with a form column filling it.
struct FormWindow {
    // The window is declared before the form, so the form is built with a live parent; the form
    // fills all 375x400 px of the window.
    QWidget window;
    FormColumn *form = new FormColumn(&window);
    FormWindow() {
        window.resize(375, 400);
        form->setGeometry(window.rect());
        window.show();
    }
};

// The opened panel under a window: the field's picker and bar.
QWidget *inputPanel(QWidget *window) {
    // Searches by object name at any depth under the window; null means no panel is open.
    return window->findChild<QWidget *>(u"inputPanel"_s);
}
} // namespace

class tst_FormKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { kit::Animations::setEnabled(false); }
    // cleanup runs after every case and undoes the QLocale::setDefault in the date-locale case, so
    // later cases format under one locale.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }

    void rowsStackWithTheirGapsAndSizeTheContent();
    void aGrowingRowMovesTheRowsBelow();
    void theFocusedFieldComesIntoSight();
    void titledFieldIsNamedByItsTitle();
    void leftButtonReplacesTheTitle();
    void amountFieldTakesOnlyAmounts();
    void amountFieldKeepsTheTextAndSaysWhy_data();
    void amountFieldKeepsTheTextAndSaysWhy();
    void editsOfABurstAreJudgedOnce();
    void wheelOpensOnItsIndexKeptWithinTheList_data();
    void wheelOpensOnItsIndexKeptWithinTheList();
    void wheelHandsOnOnlyWhenDone();
    void datesAreGregorianWhateverTheLocale_data();
    void datesAreGregorianWhateverTheLocale();
    void confirmingAtOnceGivesTodayForTheStart();
    void eachSideTurnsWithinItsBounds();
    void cancelChangesNothingButTheWheelRemembers();
    void panelBarByKeys();
    void everyControlHasAName();
};

void tst_FormKit::rowsStackWithTheirGapsAndSizeTheContent() {
    FormWindow host;
    // addRow takes the widget, the gap above it and its height. Each row spans the width with a 15
    // px inset on both sides, so the first row sits at (15, 10) and is 345 by 60.
    auto *first = host.form->addRow(new TitledField(u"卡号"_s), 10, TitledField::fieldHeight);
    auto *second = host.form->addRow(new TitledField(u"金额"_s), 5, TitledField::fieldHeight);
    auto *button = host.form->addCentredRow(new QPushButton(u"提交"_s), {245, 45}, 25);
    QCOMPARE(first->geometry(), QRect(15, 10, 375 - 30, 60));
    QCOMPARE(second->geometry().top(), 10 + 60 + 5);
    // Worked through, the button's top is 10 + 60 + 5 + 60 + 25 = 160 and its x is (375 - 245) / 2
    // = 65. The content height adds 10 px below the last row; QRect::bottom is inclusive, hence
    // the +1, giving 160 + 45 + 10 = 215.
    QCOMPARE(button->geometry(), QRect((375 - 245) / 2, 10 + 60 + 5 + 60 + 25, 245, 45));
    QCOMPARE(host.form->contentSize().height(), qreal(button->geometry().bottom() + 1 + 10));
    QCOMPARE(host.form->rows(), (QList<QWidget *>{first, second, button}));
}

void tst_FormKit::aGrowingRowMovesTheRowsBelow() {
    FormWindow host;
    host.form->addRow(new TitledField(u"卡号"_s), 10, TitledField::fieldHeight);
    // A row may start at zero height. Growing it to 40 later must push the row below it and the
    // content height down by the same 40.
    auto *tips = host.form->addRow(new QLabel(u"提示"_s), 5, 0);
    auto *last = host.form->addRow(new TitledField(u"金额"_s), 5, TitledField::fieldHeight);
    const int before = last->geometry().top();
    const qreal contentBefore = host.form->contentSize().height();
    host.form->setRowHeight(tips, 40);
    QCOMPARE(last->geometry().top(), before + 40);
    QCOMPARE(host.form->contentSize().height(), contentBefore + 40);
}

void tst_FormKit::theFocusedFieldComesIntoSight() {
    FormWindow host;
    QList<TitledField *> fields;
    // Ten 60-px rows with 10-px gaps need 700 px, more than the 400-px window, so the last field
    // lies out of sight until the column scrolls.
    for (int i = 0; i < 10; ++i)
        fields.append(static_cast<TitledField *>(
            host.form->addRow(new TitledField(u"第%1行"_s.arg(i)), 10, TitledField::fieldHeight)));
    // Focus arrives only once the window is exposed and active, which is why the checks after each
    // setFocus wait with QTRY.
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    host.window.activateWindow();
    fields.last()->setFocus();
    QTRY_VERIFY(fields.last()->hasFocus());
    const qreal offset = host.form->contentOffset().y();
    QVERIFY(offset > 0);
    // After scrolling, the field's bottom plus focusMargin must lie within the viewport, with 1 px
    // of slack; focusing the first field must scroll back to 0.
    QVERIFY(fields.last()->geometry().bottom() + FormColumn::focusMargin <=
            offset + host.form->viewport()->height() + 1);
    fields.first()->setFocus();
    QTRY_COMPARE(host.form->contentOffset().y(), qreal(0));
}

void tst_FormKit::titledFieldIsNamedByItsTitle() {
    TitledField titled(u"持卡人"_s, u"请输入持卡人姓名"_s);
    QCOMPARE(titled.accessibleName(), u"持卡人"_s);
    QCOMPARE(titled.leftView()->text(), u"持卡人"_s);
    QCOMPARE(titled.placeholder(), u"请输入持卡人姓名"_s);
    // Without a title, the accessible name falls back to the placeholder.
    TitledField untitled(QString(), u"请输入验证码"_s);
    QCOMPARE(untitled.accessibleName(), u"请输入验证码"_s);
}

void tst_FormKit::leftButtonReplacesTheTitle() {
    QWidget window;
    auto *field = new TitledField(u"验证码"_s, QString(), &window);
    field->resize(300, 60);
    window.show();
    field->setLeftButtonText(u"获取验证码"_s);
    QVERIFY(field->leftButton());
    QVERIFY(!field->leftView()->isVisible());
    // The button takes the title's place: 10 px from the left, 85 by 25, centred vertically in the
    // 60-px field, so y = (60 - 25) / 2 = 17.
    QCOMPARE(field->leftButton()->geometry(), QRect(10, (60 - 25) / 2, 85, 25));
    QSignalSpy clicked(field, &TitledField::leftButtonClicked);
    QTest::mouseClick(field->leftButton(), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    // An empty text removes the button again and shows the title label.
    field->setLeftButtonText(QString());
    QVERIFY(!field->leftButton());
    QVERIFY(field->leftView()->isVisible());
}

void tst_FormKit::amountFieldTakesOnlyAmounts() {
    AmountField field(u"金额"_s);
    QVERIFY(!field.amount());
    QVERIFY(field.problem().isEmpty());
    field.insert(u"100."_s);
    // Amounts count in millionths: "100." gives 100,000,000 units, and 5,500,000 units are written
    // as "5.50".
    QCOMPARE(field.amount()->units(), qint64(100'000'000));
    field.setAmount(kit::Money::fromUnits(5'500'000));
    QCOMPARE(field.text(), u"5.50"_s);
    // A hint that is invisible or has zero width both count as no hint showing.
    QVERIFY(!field.hintLabel()->isVisible() || field.hintLabel()->width() == 0);
}

void tst_FormKit::amountFieldKeepsTheTextAndSaysWhy_data() {
    // Each row gives whether only whole numbers are allowed, the text entered and the hint
    // expected; an empty hint means the text is accepted. A trailing point fails in whole-number
    // mode. Otherwise two decimals is the limit. Exponents, signs, grouping commas, inner blanks
    // and full-width digits are refused, outer blanks pass, and zero and thirty nines each have a
    // hint of their own.
    QTest::addColumn<bool>("wholeNumbers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint");
    QTest::newRow("digits") << true << u"500"_s << QString();
    QTest::newRow("leading zeros") << true << u"00100"_s << QString();
    QTest::newRow("a fraction of a whole amount") << true << u"100.29"_s << u"请输入整数金额"_s;
    QTest::newRow("a point alone") << true << u"100."_s << u"请输入整数金额"_s;
    QTest::newRow("a fraction") << false << u"100.29"_s << QString();
    QTest::newRow("three decimals") << false << u"12.345"_s << u"最多输入两位小数"_s;
    QTest::newRow("exponent") << true << u"1e3"_s << u"请输入正确的金额"_s;
    QTest::newRow("sign") << false << u"-5"_s << u"请输入正确的金额"_s;
    QTest::newRow("grouping") << false << u"1,000"_s << u"请输入正确的金额"_s;
    QTest::newRow("blanks around") << false << u" 5 "_s << QString();
    QTest::newRow("a blank inside") << false << u"5 0"_s << u"请输入正确的金额"_s;
    QTest::newRow("full-width digits") << true << u"１００"_s << u"请输入正确的金额"_s;
    QTest::newRow("zero") << false << u"0.00"_s << u"金额必须大于0"_s;
    QTest::newRow("beyond the range") << true << QString(30, u'9') << u"金额超出范围"_s;
}

// Typed key by key or pasted, the text stays as it was entered; what is no amount to send says why.
void tst_FormKit::amountFieldKeepsTheTextAndSaysWhy() {
    QFETCH(const bool, wholeNumbers);
    QFETCH(const QString, typed);
    QFETCH(const QString, hint);
    AmountField field(u"取款金额"_s);
    field.resize(300, 60);
    field.show();
    field.setWholeNumbers(wholeNumbers);
    QCOMPARE(field.isWholeNumbers(), wholeNumbers);
    // Key by key, with the key's text (keyClicks knows ASCII only).
    for (const QChar key : typed)
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(key), Qt::NoModifier);
    QCOMPARE(field.text(), typed);
    QCOMPARE(field.problem(), hint);
    QCOMPARE(field.hintLabel()->text(), hint);
    QCOMPARE(field.hintLabel()->width() > 0, !hint.isEmpty());
    QCOMPARE(field.accessibleDescription(), hint);
    // With no problem, amount and amountText must equal what kit::Money::fromTyped and
    // kit::readTyped make of the same text; with any problem, both are empty.
    QCOMPARE(field.amount(), hint.isEmpty() ? kit::Money::fromTyped(typed) : std::nullopt);
    QCOMPARE(field.amountText(), hint.isEmpty() ? kit::readTyped(typed).text : QString());
    // Clearing drops the problem and collapses the hint. Inserting the whole text at once must
    // then give the same text and hint as typing it key by key.
    field.clear();
    QVERIFY(field.problem().isEmpty());
    QCOMPARE(field.hintLabel()->width(), 0);
    field.insert(typed);
    QCOMPARE(field.text(), typed);
    QCOMPARE(field.problem(), hint);
}

void tst_FormKit::editsOfABurstAreJudgedOnce() {
    QList<int> judged;
    // The burst is sized for three fields, 0 to 2, and calls the judge once for each field noted.
    EditBurst burst(3, [&judged](int field) { judged << field; });
    burst.note(2);
    burst.note(0);
    burst.note(2);
    // The repeated 2 is judged once and 7 is dropped. Here the judgement comes out as {0, 2}, not
    // in noting order.
    burst.note(7); // no such field
    QVERIFY(burst.isPending());
    QVERIFY(judged.isEmpty());
    // Nothing is judged while notes arrive; the judgement waits for the event loop, which
    // QTRY_COMPARE spins.
    QTRY_COMPARE(judged, (QList<int>{0, 2}));
    QVERIFY(!burst.isPending());

    // Asked before sending: judged now, and not again when the window is free.
    burst.note(1);
    // judgeNow judges field 1 at once and clears the pending state, so the later event pass judges
    // nothing more.
    burst.judgeNow();
    QCOMPARE(judged, (QList<int>{0, 2, 1}));
    QCoreApplication::processEvents();
    QCOMPARE(judged.size(), 3);
}

void tst_FormKit::wheelOpensOnItsIndexKeptWithinTheList_data() {
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("opened");
    // Each row gives the index passed to attach and the index the wheel opens on, clamped to 0..2
    // for three items: 9 opens on 2 and -3 opens on 0.
    QTest::newRow("inside") << 1 << 1;
    QTest::newRow("past the end") << 9 << 2;
    QTest::newRow("negative") << -3 << 0;
}

void tst_FormKit::wheelOpensOnItsIndexKeptWithinTheList() {
    QFETCH(int, given);
    QFETCH(int, opened);
    QWidget window;
    window.resize(375, 600);
    auto *field = new BaseTextField(&window);
    PickerWheel *wheel =
        PickerWheel::attach(field, {u"工商银行"_s, u"建设银行"_s, u"农业银行"_s}, given, [](int) {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Clicking the field opens the panel; QTRY waits until the panel widget can be found.
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(inputPanel(&window));
    QVERIFY(wheel->isVisible());
    QCOMPARE(wheel->selectedIndex(), opened);
    QVERIFY(field->isReadOnly()); // the wheel replaces typing
    // A wheel built without items reports -1.
    PickerWheel empty;
    QCOMPARE(empty.selectedIndex(), -1);
}

void tst_FormKit::wheelHandsOnOnlyWhenDone() {
    QWidget window;
    window.resize(375, 600);
    auto *field = new BaseTextField(&window);
    auto *other = new BaseTextField(&window);
    other->move(0, 100);
    QList<int> chosen;
    PickerWheel *wheel =
        PickerWheel::attach(field, {u"一"_s, u"二"_s, u"三"_s}, 0, [&](int index) { chosen.append(index); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->isInputPanelOpen());
    // Two Down keys in the list move the selection from 0 to 2 without touching the field or
    // calling back.
    QTest::keyClick(wheel->list(), Qt::Key_Down);
    QTest::keyClick(wheel->list(), Qt::Key_Down);
    QCOMPARE(wheel->selectedIndex(), 2);
    // Cancel hands nothing on and leaves the field empty.
    QTest::mouseClick(field->endKeyboardView()->cancelButton(), Qt::LeftButton);
    QVERIFY(chosen.isEmpty());
    QVERIFY(field->text().isEmpty());

    other->setFocus();
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->isInputPanelOpen());
    // Reopened after the cancel, the wheel stands on 0, the last confirmed choice, not on the
    // cancelled 2.
    QCOMPARE(wheel->selectedIndex(), 0); // cancelled: it opens where the last choice stands
    wheel->selectIndex(1);
    // Done hands on index 1 once, writes that item's text into the field, closes the panel and
    // gives focus back to the field.
    QTest::mouseClick(field->endKeyboardView()->doneButton(), Qt::LeftButton);
    QCOMPARE(chosen, QList<int>{1});
    QCOMPARE(field->text(), u"二"_s);
    QVERIFY(!field->isInputPanelOpen());
    QVERIFY(field->hasFocus()); // back where the member was

    // Space on the focused field also opens the panel on the last choice, and Return in the list
    // confirms like done, so index 1 is handed on a second time.
    QTest::keyClick(field, Qt::Key_Space);
    QVERIFY(field->isInputPanelOpen());
    QCOMPARE(wheel->selectedIndex(), 1);
    QTest::keyClick(wheel->list(), Qt::Key_Return); // the desktop's "完成"
    QCOMPARE(chosen, (QList<int>{1, 1}));
    QVERIFY(!field->isInputPanelOpen());
}

void tst_FormKit::datesAreGregorianWhateverTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    // These locales can format dates with other calendars or digits. dateText and the panel must
    // still give yyyy-MM-dd with ASCII digits.
    QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China);
    QTest::newRow("Thai") << QLocale(QLocale::Thai, QLocale::Thailand);
    QTest::newRow("Arabic digits") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran);
}

void tst_FormKit::datesAreGregorianWhateverTheLocale() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    QCOMPARE(DatePanel::dateText(QDate(2026, 3, 5)), u"2026-03-05"_s);
    // The panel takes a function that gives today's date, and its start shows that date before any
    // change.
    DatePanel panel([] { return QDate(2026, 3, 10); });
    QCOMPARE(panel.startText(), u"2026-03-10"_s);
    QCOMPARE(panel.startButton()->text(), u"2026-03-10"_s);
}

void tst_FormKit::confirmingAtOnceGivesTodayForTheStart() {
    DatePanel panel([] { return QDate(2026, 3, 10); });
    QList<std::pair<QString, bool>> confirmed;
    panel.confirmed = [&](const QString &text, bool isStart) { confirmed.append({text, isStart}); };
    panel.show();
    // Confirming without turning the wheel hands on today as the start, with isStart true.
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    QCOMPARE(confirmed, (QList<std::pair<QString, bool>>{{u"2026-03-10"_s, true}}));
}

void tst_FormKit::eachSideTurnsWithinItsBounds() {
    DatePanel panel([] { return QDate(2026, 3, 10); });
    QList<std::pair<QString, bool>> confirmed;
    panel.confirmed = [&](const QString &text, bool isStart) { confirmed.append({text, isStart}); };
    panel.show();
    // While the start is being edited, the wheel's upper bound is today.
    QCOMPARE(panel.wheel()->maximumDate(), QDate(2026, 3, 10));
    panel.setWheelDate(QDate(2026, 3, 1));
    QCOMPARE(panel.startText(), u"2026-03-01"_s);

    // Switching to the end side bounds the wheel from the start date up to today. A date before
    // the start is refused, so the wheel stays on or after 1 March.
    QTest::mouseClick(panel.endButton(), Qt::LeftButton);
    QVERIFY(!panel.isEditingStart());
    QCOMPARE(panel.wheel()->minimumDate(), QDate(2026, 3, 1));
    QCOMPARE(panel.wheel()->maximumDate(), QDate(2026, 3, 10));
    panel.setWheelDate(QDate(2026, 2, 20)); // before the start: the wheel cannot go there
    QVERIFY(panel.wheelDate() >= QDate(2026, 3, 1));
    panel.setWheelDate(QDate(2026, 3, 5));
    QCOMPARE(panel.endText(), u"2026-03-05"_s);
    QCOMPARE(panel.startText(), u"2026-03-01"_s);
    // Confirm hands on the side being edited: here the end date, with isStart false.
    QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
    QCOMPARE(confirmed, (QList<std::pair<QString, bool>>{{u"2026-03-05"_s, false}}));

    // Back on the start side, the upper bound becomes the chosen end date, 5 March, instead of
    // today.
    QTest::mouseClick(panel.startButton(), Qt::LeftButton);
    QVERIFY(panel.isEditingStart());
    QCOMPARE(panel.wheel()->maximumDate(), QDate(2026, 3, 5));
}

void tst_FormKit::cancelChangesNothingButTheWheelRemembers() {
    QWidget window;
    window.resize(375, 700);
    auto *field = new BaseTextField(&window);
    auto *panel = new DatePanel([] { return QDate(2026, 3, 10); });
    int confirmations = 0;
    panel->confirmed = [&](const QString &, bool) { ++confirmations; };
    // After attach, clicking the field opens this panel as its input panel.
    panel->attach(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(inputPanel(&window));
    QVERIFY(panel->isVisible() && panel->wheel()->isVisible());
    panel->setWheelDate(QDate(2026, 3, 2));
    // Cancel confirms nothing and closes the panel. Yet the wheel keeps 2 March, and the start
    // button shows it when the panel is reopened.
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    QCOMPARE(confirmations, 0);
    // Closed means either no panel container is found or the panel is hidden.
    QTRY_VERIFY(!inputPanel(&window) || !panel->isVisible());
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->wheelDate(), QDate(2026, 3, 2));
    QCOMPARE(panel->startButton()->text(), u"2026-03-02"_s);
}

// The focus passing opens nothing; Space opens the panel on its wheel, Tab goes round the panel alone, Escape
// (from a bar button too) closes it onto the field, Return on the wheel or on 确认 confirms as a tap does.
void tst_FormKit::panelBarByKeys() {
    kit::Window window;
    auto *page = new QWidget(&window);
    page->setGeometry(window.rect());
    auto *field = new BaseTextField(page);
    field->setGeometry(20, 100, 200, 40);
    auto *panel = new DatePanel([] { return QDate(2026, 3, 10); });
    QStringList confirmed;
    panel->confirmed = [&](const QString &text, bool) { confirmed << text; };
    panel->attach(field);
    window.makeKeyAndVisible();
    // Key handling needs real focus, so the case waits until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus arriving by Tab must not open the panel.
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(!panel->isVisible());

    // Space opens the panel and places focus inside the wheel.
    QTest::keyClick(field, Qt::Key_Space);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->wheel()->isAncestorOf(QApplication::focusWidget()));
    // Counts focus as inside when it lies under the panel's parent, the container that also holds
    // the bar.
    const auto inPanel = [&] { return panel->parentWidget()->isAncestorOf(QApplication::focusWidget()); };
    QList<QWidget *> round;
    // Twelve Tabs and then twelve Backtabs must never leave the panel, and the forward round must
    // reach both bar buttons.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(inPanel());
        round << QApplication::focusWidget();
    }
    QVERIFY(round.contains(panel->cancelButton()) && round.contains(panel->confirmButton()));
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(inPanel());
    }
    // Escape from a bar button closes the panel, returns focus to the field and confirms nothing.
    panel->cancelButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->cancelButton(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(confirmed.isEmpty());

    // Return on the field opens the panel as Space does. Return on the focused wheel then confirms
    // its date and returns focus to the field.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(panel->isVisible());
    panel->setWheelDate(QDate(2026, 3, 4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(confirmed, QStringList{u"2026-03-04"_s});
    QCOMPARE(QApplication::focusWidget(), field);

    QTest::keyClick(field, Qt::Key_Space);
    // With the confirm button focused, Return acts as a tap on it.
    panel->confirmButton()->setFocus(Qt::TabFocusReason);
    panel->setWheelDate(QDate(2026, 3, 2));
    QTest::keyClick(panel->confirmButton(), Qt::Key_Return);
    QCOMPARE(confirmed, (QStringList{u"2026-03-04"_s, u"2026-03-02"_s}));
    QCOMPARE(QApplication::focusWidget(), field);
}

void tst_FormKit::everyControlHasAName() {
    DatePanel panel([] { return QDate(2026, 3, 10); });
    // Gathers the bar buttons, the start and end buttons, the wheel, and the calendar's own
    // buttons, spin boxes and item views. isVisibleTo(&panel) keeps out parts hidden inside the
    // panel, even though the panel itself is never shown.
    QList<QWidget *> controls{panel.cancelButton(), panel.confirmButton(), panel.startButton(),
                              panel.endButton(), panel.wheel()};
    // The calendar's own arrows, year box and day table too (not its hidden headers).
    for (QWidget *inner : panel.wheel()->findChildren<QWidget *>())
        if (!inner->isVisibleTo(&panel))
            continue;
        else if (qobject_cast<QAbstractButton *>(inner) || qobject_cast<QAbstractSpinBox *>(inner) ||
                 qobject_cast<QAbstractItemView *>(inner))
            controls.append(inner);
    for (QWidget *control : controls) {
        // A control's name is its accessible name or, when that is empty, a button's text. A
        // failure names the control by its object name and class.
        const QString name = control->accessibleName().isEmpty()
                                 ? qobject_cast<QAbstractButton *>(control)
                                       ? qobject_cast<QAbstractButton *>(control)->text()
                                       : QString()
                                 : control->accessibleName();
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName() + u" "_s +
                                             QString::fromLatin1(control->metaObject()->className())));
    }
    // Even a one-item wheel's list must carry an accessible name.
    PickerWheel wheel({u"一"_s});
    QVERIFY(!wheel.list()->accessibleName().isEmpty());
}

QTEST_MAIN(tst_FormKit)
#include "tst_FormKit.moc"
