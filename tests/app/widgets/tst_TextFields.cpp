/*
 * Widget tests for BaseTextField and LeftTitleTextField, each case building its own Form or bare
 * window so no focus, handler or style state carries from one case to the next. Most cases drive
 * the field through real focus changes, key clicks and mouse clicks with QTest. They then check
 * the padding, the text, the handler calls and whether the clear button, the picker and the
 * EndKeyboardView bar are visible. The placeholder case reads colours back from rendered grabs
 * through pixelsOfColor.
 */
#include "app/view/BaseTextField.h"
#include "app/view/EndKeyboardView.h"
#include "app/view/LeftTitleTextField.h"
#include "support/TestEnvironment.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
// A phone-sized top-level window holding the fields, active so that focus works.
struct Form {
    // Declared before field and other because members initialise in declaration order and both
    // take window.get() as their parent; the window owns them, so they are deleted with it.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    BaseTextField *field = new BaseTextField(window.get());
    QPushButton *other = new QPushButton(QStringLiteral("其他"), window.get());

    Form() {
        window->resize(375, 812);
        field->setObjectName(QStringLiteral("field"));
        field->setGeometry(20, 100, 300, 40);
        other->setGeometry(20, 200, 100, 40);
        other->setFocus(); // nothing starts in the field
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    // Returns true only when the window became active and focus really landed in the field, so
    // callers wrap it in QVERIFY rather than trusting setFocus.
    bool focusField() {
        field->setFocus();
        return QTest::qWaitForWindowActive(window.get()) && field->hasFocus();
    }
};

// Counts pixels whose red, green and blue each lie within 39 of the target, ignoring alpha, so
// antialiased text still counts. For red (255,0,0) a pixel (230,20,20) counts, with differences of
// 25, 20 and 20, while (200,10,10) does not, because its red differs by 55.
int pixelsOfColor(const QImage &image, const QColor &color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) < 40 && qAbs(c.green() - color.green()) < 40 &&
                qAbs(c.blue() - color.blue()) < 40)
                ++count;
        }
    return count;
}
} // namespace

class tst_TextFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void rightPaddingFollowsTextAndFocus_data();
    void rightPaddingFollowsTextAndFocus();
    void marginsApplyToTheTextArea();
    void editingChangedHandlerSeesEditsAndProgrammaticText();
    void editingDidBeginHandlerRunsOnFocus();
    void clearButtonEmptiesTheFieldAndKeepsFocus();
    void pickerFieldRefusesTypingAndPasting();
    void pickerFieldOpensItsPickerWithTheBar();
    void returnIsDoneAndEscapeIsCancel();
    void placeholderKeepsTheStyleItWasSetWith();
    void leftTitleFieldLayout();
    void leftTitleIsPlainText();
};

void tst_TextFields::initTestCase() {
    TestEnvironment::init();
}

// Expected right padding is 5, plus 20 while the clear button shows (focused, non-empty, not a
// picker), plus the right view's width. The row with text, focus and a 30-wide view gives 5 + 20 +
// 30 = 55. A picker field never shows the clear button, so its row stays at 5.
void tst_TextFields::rightPaddingFollowsTextAndFocus_data() {
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rightViewWidth");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("clearShown");
    QTest::newRow("no focus") << false << "abc" << 0 << false << 5 << false;
    QTest::newRow("focused with text") << true << "abc" << 0 << false << 25 << true;
    QTest::newRow("focused empty") << true << "" << 0 << false << 5 << false;
    QTest::newRow("no focus, right view") << false << "abc" << 30 << false << 35 << false;
    QTest::newRow("focused with text, right view") << true << "abc" << 30 << false << 55 << true;
    QTest::newRow("focused empty, right view") << true << "" << 30 << false << 35 << false;
    QTest::newRow("picker, focused with text") << true << "北京" << 0 << true << 5 << false;
}

void tst_TextFields::rightPaddingFollowsTextAndFocus() {
    QFETCH(bool, focused);
    QFETCH(QString, text);
    QFETCH(int, rightViewWidth);
    QFETCH(bool, picker);
    QFETCH(int, expected);
    QFETCH(bool, clearShown);
    Form form;
    if (rightViewWidth > 0) {
        auto *eye = new QToolButton;
        eye->setFixedSize(rightViewWidth, 20);
        form.field->setRightView(eye);
    }
    if (picker)
        form.field->setInputView(new QListWidget);
    form.field->setText(text);
    if (focused)
        QVERIFY(form.focusField());
    // Checks both the stored padding and the margins QLineEdit actually applies, so the two cannot
    // drift apart.
    QCOMPARE(form.field->padding().right, qreal(expected));
    QCOMPARE(form.field->textMargins().right(), expected);
    QCOMPARE(form.field->clearButton()->isVisible(), clearShown);
    // Losing the focus gives the clear-button room back.
    form.other->setFocus();
    QCOMPARE(form.field->padding().right, qreal(5 + rightViewWidth));
}

void tst_TextFields::marginsApplyToTheTextArea() {
    Form form;
    // The comparison shows that EdgeInsets lists top, left, bottom, right while QMargins lists
    // left, top, right, bottom, so {4, 12, 6, 0} becomes QMargins(12, 4, 0, 6).
    form.field->setPadding({4, 12, 6, 0});
    QCOMPARE(form.field->textMargins(), QMargins(12, 4, 0, 6));
    // paddingRight is the base right inset, 5 in a default Form; with no focus and no right view,
    // updatePaddingRight makes it the whole right inset, so 8 comes out unchanged.
    form.field->paddingRight = 8;
    form.field->updatePaddingRight();
    QCOMPARE(form.field->padding(), (EdgeInsets{4, 12, 6, 8}));
}

void tst_TextFields::editingChangedHandlerSeesEditsAndProgrammaticText() {
    Form form;
    QStringList seen;
    form.field->editingChangedHandler = [&](const QString &text) { seen << text; };
    // Programmatic text is reported too, so seen starts with 13800 before any key is pressed.
    form.field->setText(QStringLiteral("13800"));
    QVERIFY(form.focusField());
    // end(false) puts the cursor after the existing text without selecting it, so typing 1 and
    // then 2 gives 138001 and 1380012, and Backspace takes it back to 138001.
    form.field->end(false);
    QTest::keyClicks(form.field, QStringLiteral("12"));
    QTest::keyClick(form.field, Qt::Key_Backspace);
    QCOMPARE(seen, QStringList({"13800", "138001", "1380012", "138001"}));
}

void tst_TextFields::editingDidBeginHandlerRunsOnFocus() {
    Form form;
    BaseTextField *began = nullptr;
    form.field->editingDidBeginHandler = [&](BaseTextField *field) { began = field; };
    // Focus alone is enough to fire the handler, with no key press or click, and the handler
    // receives the field itself.
    QVERIFY(form.focusField());
    QCOMPARE(began, form.field);
}

void tst_TextFields::clearButtonEmptiesTheFieldAndKeepsFocus() {
    Form form;
    QStringList seen;
    form.field->editingChangedHandler = [&](const QString &text) { seen << text; };
    QVERIFY(form.focusField());
    QTest::keyClicks(form.field, QStringLiteral("ab"));
    QVERIFY(form.field->clearButton()->isVisible());
    // The click must empty the text, report the empty string through editingChangedHandler and
    // leave focus in the field; the button hides again because the field is now empty.
    QTest::mouseClick(form.field->clearButton(), Qt::LeftButton);
    QCOMPARE(form.field->text(), QString());
    QCOMPARE(seen.last(), QString());
    QVERIFY(form.field->hasFocus());
    QVERIFY(!form.field->clearButton()->isVisible());
}

void tst_TextFields::pickerFieldRefusesTypingAndPasting() {
    Form form;
    // With an input view set, keys, deletion, paste and cut must all leave the text unchanged.
    form.field->setInputView(new QListWidget);
    form.field->setText(QStringLiteral("广东"));
    QVERIFY(form.focusField());
    QTest::keyClicks(form.field, QStringLiteral("x1"));
    QTest::keyClick(form.field, Qt::Key_Backspace);
    QTest::keyClick(form.field, Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(form.field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.field, Qt::Key_X, Qt::ControlModifier);
    // createStandardContextMenu hands ownership to the caller, hence the unique_ptr; an action
    // missing from the menu passes just as a disabled one does.
    const std::unique_ptr<QMenu> menu(form.field->createStandardContextMenu());
    for (const char *name : {"edit-paste", "edit-cut", "edit-delete"}) {
        auto *action = menu->findChild<QAction *>(QString::fromLatin1(name));
        QVERIFY2(!action || !action->isEnabled(), name);
    }
    QCOMPARE(form.field->text(), QStringLiteral("广东"));
    // The picker's owner still sets the chosen value.
    form.field->setText(QStringLiteral("北京"));
    QCOMPARE(form.field->text(), QStringLiteral("北京"));
}

void tst_TextFields::pickerFieldOpensItsPickerWithTheBar() {
    Form form;
    auto *picker = new QListWidget;
    picker->setObjectName(QStringLiteral("provincePicker"));
    picker->addItems({QStringLiteral("北京"), QStringLiteral("上海")});
    picker->setFixedHeight(180);
    form.field->setInputView(picker);
    QStringList events;
    form.field->endKeyboardView()->doneClicked = [&] {
        // Reads the picker's current row at the moment Done is clicked, so the choice is made in
        // the picker and only handed to the field here.
        events << QStringLiteral("done:") + picker->currentItem()->text();
        form.field->setText(picker->currentItem()->text());
    };
    QVERIFY(!picker->isVisible());
    QVERIFY(form.focusField());
    QVERIFY(!picker->isVisible()); // the focus alone opens nothing
    // Only a click on the field opens the picker, and QTRY_VERIFY polls because it may appear
    // after the click returns.
    QTest::mouseClick(form.field, Qt::LeftButton);
    QTRY_VERIFY(picker->isVisible());
    EndKeyboardView *bar = form.field->endKeyboardView();
    QVERIFY(bar->isVisible());
    // The picker ends up inside the form's window, with the bar wholly above it and the picker's
    // bottom edge flush with the window's bottom edge.
    QCOMPARE(picker->window(), form.window.get());
    QVERIFY(bar->mapTo(form.window.get(), QPoint()).y() + bar->height() <=
            picker->mapTo(form.window.get(), QPoint()).y());
    QCOMPARE(picker->mapTo(form.window.get(), QPoint(0, picker->height())).y(), form.window->height());

    // Choosing in the picker keeps it open; "完成" hands the choice over and closes it.
    picker->setCurrentRow(1);
    picker->setFocus();
    QVERIFY(picker->isVisible());
    // Moving focus into the picker does not end the field's editing, so Done still applies to this
    // field.
    QVERIFY(form.field->isFirstResponder());
    QTest::mouseClick(bar->doneButton(), Qt::LeftButton);
    QCOMPARE(events, QStringList{"done:上海"});
    QCOMPARE(form.field->text(), QStringLiteral("上海"));
    QTRY_VERIFY(!picker->isVisible());
    QVERIFY(form.field->hasFocus()); // back on the field it was opened from

    // "取消" closes it without handing anything over.
    QTest::mouseClick(form.field, Qt::LeftButton);
    QTRY_VERIFY(picker->isVisible());
    QTest::mouseClick(form.field->endKeyboardView()->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!picker->isVisible());
    // Still one event, because Cancel did not call doneClicked.
    QCOMPARE(events.size(), 1);
}

void tst_TextFields::returnIsDoneAndEscapeIsCancel() {
    Form form;
    QStringList events;
    form.field->endKeyboardView()->doneClicked = [&] {
        events << (form.field->hasFocus() ? QStringLiteral("done with focus")
                                          : QStringLiteral("done without"));
    };
    connect(form.field, &QLineEdit::returnPressed, this, [&] { events << QStringLiteral("return"); });
    QVERIFY(form.focusField());
    QTest::keyClick(form.field, Qt::Key_Return);
    // Order matters: returnPressed fires first, then doneClicked while the field still has focus,
    // and only afterwards does the field lose focus.
    QCOMPARE(events, QStringList({"return", "done with focus"}));
    QVERIFY(!form.field->hasFocus());

    QVERIFY(form.focusField());
    // Escape drops focus like Return but calls neither handler, so events stays at two.
    QTest::keyClick(form.field, Qt::Key_Escape);
    QVERIFY(!form.field->hasFocus());
    QCOMPARE(events.size(), 2);
}

void tst_TextFields::placeholderKeepsTheStyleItWasSetWith() {
    Form form;
    // placeholderStyle is read when setPlaceholder runs, not on every paint.
    form.field->placeholderStyle = {QColor(Qt::red), form.field->font()};
    form.field->setPlaceholder(QStringLiteral("请输入手机号码"));
    // The placeholder text also becomes the accessible name.
    QCOMPARE(form.field->accessibleName(), QStringLiteral("请输入手机号码"));
    QVERIFY(pixelsOfColor(form.field->grab().toImage(), Qt::red) > 0);

    form.field->placeholderStyle.color = QColor(Qt::blue);
    // A repaint alone keeps the red captured earlier; only calling setPlaceholder again picks up
    // the blue.
    form.field->update();
    const QImage unchanged = form.field->grab().toImage();
    QVERIFY(pixelsOfColor(unchanged, Qt::red) > 0);
    QCOMPARE(pixelsOfColor(unchanged, Qt::blue), 0);

    form.field->setPlaceholder(QStringLiteral("请输入手机号码"));
    const QImage restyled = form.field->grab().toImage();
    QVERIFY(pixelsOfColor(restyled, Qt::blue) > 0);
    QCOMPARE(pixelsOfColor(restyled, Qt::red), 0);

    // Once the field has text, the placeholder is no longer drawn.
    form.field->setText(QStringLiteral("1"));
    QCOMPARE(pixelsOfColor(form.field->grab().toImage(), Qt::blue), 0);
}

void tst_TextFields::leftTitleFieldLayout() {
    QWidget window;
    auto *field = new LeftTitleTextField(&window);
    field->setLeftText(QStringLiteral("用户名"));
    field->setGeometry(0, 0, 300, 44);
    window.show();
    // The left text margin is two fifths of the field width in both checked cases: 300 gives 120
    // and, after the resize, 200 gives 80. The title label keeps a fixed 150 width starting 10
    // pixels in, and the typed text is right-aligned.
    QCOMPARE(field->textMargins().left(), 120);
    QCOMPARE(field->leftView()->geometry(), QRect(10, 0, 150, 44));
    QCOMPARE(field->leftView()->text(), QStringLiteral("用户名"));
    QCOMPARE(field->accessibleName(), QStringLiteral("用户名"));
    QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // A null title leaves the current one.
    field->setLeftText(QString());
    QCOMPARE(field->leftView()->text(), QStringLiteral("用户名"));
    field->resize(200, 44);
    QCOMPARE(field->textMargins().left(), 80);
}

void tst_TextFields::leftTitleIsPlainText() {
    LeftTitleTextField field;
    field.setLeftText(QStringLiteral("<b>真实姓名</b>"));
    // Markup in a title is shown literally, not rendered.
    QCOMPARE(field.leftView()->textFormat(), Qt::PlainText);
}

QTEST_MAIN(tst_TextFields)
#include "tst_TextFields.moc"
