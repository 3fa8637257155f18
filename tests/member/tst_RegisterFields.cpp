/*
 * Checks the registration form's widgets under Qt Test: the tip containers, which show or hide a
 * characters row, a length row and (in the user variant) a name-availability row according to the
 * flags set on them; the text field, whose left side holds either a title or a button; how that
 * field reports focus and button taps to a delegate; and the ForgetPwdTextField. Each test builds
 * its widgets and shows them so that their layout runs. It then compares visibility, geometry and
 * texts with fixed numbers. TestEnvironment::init runs once before all of them.
 */
#include "support/TestEnvironment.h"

#include "app/model/Theme.h"
#include "app/view/ForgetPwdTextField.h"
#include "member/view/RegisterBaseTipsContainer.h"
#include "member/view/RegisterTextField.h"
#include "member/view/RegisterTextFieldDelegate.h"
#include "member/view/RegisterTipsView.h"
#include "member/view/RegisterUserTipsContainer.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Counts what a field tells its delegate.
class RecordingDelegate : public QObject, public RegisterTextFieldDelegate {
public:
    // Every line edit that reported the start of editing, in order. It is compared whole against
    // the expected list, so a second report for the same field fails the test.
    QList<QLineEdit *> began;
    // Every button the field reported as tapped, in order.
    QList<QPushButton *> tapped;
    void didBeginEditing(QLineEdit *textField) override { began << textField; }
    void leftBtnClicked(QPushButton *btn) override { tapped << btn; }
};

// A container as the form shows it: 345 wide and as high as its owner makes it.
template <typename Container> std::unique_ptr<Container> shownContainer(int height) {
    // Both container types are built from the same two texts. The second is the length rule's
    // text, which the tip test expects back from lengthView()->content().
    auto container = std::make_unique<Container>(u"由小写字母和数字组成"_s, u"用户名 长度必须为6-12之间"_s);
    // 345 is the width that every row geometry in the tip tests is checked against.
    container->resize(345, height);
    // Shown because isVisible() is false for any widget whose window is hidden. Without this, no
    // row could ever be seen as visible, and the geometry checks would run before any layout.
    container->show();
    return container;
}
} // namespace

class tst_RegisterFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test function.
    void initTestCase() { TestEnvironment::init(); }

    void tipRowsFollowTheFlags_data();
    void tipRowsFollowTheFlags();
    void existenceRowTellsTakenOrFree_data();
    void existenceRowTellsTakenOrFree();
    void leftButtonStandsInPlaceOfTheTitle();
    void fieldTellsItsDelegate();
    void buttonWithoutDelegateDoesNothing();
    void underlinedField();
};

// Rows are 30 high and 345 wide. If both rules fail, the container is 60 high, with the characters
// row at 0 and the length row at 30. If one rule fails, the 30-high container shows just that row
// at top 0. The existence row shows only when both rules pass.
void tst_RegisterFields::tipRowsFollowTheFlags_data() {
    QTest::addColumn<bool>("charsFit");
    QTest::addColumn<bool>("lengthFit");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("charsTop"); // -1: hidden
    QTest::addColumn<int>("lengthTop");
    QTest::addColumn<bool>("existenceShown");
    QTest::newRow("both fail") << false << false << 60 << 0 << 30 << false;
    QTest::newRow("characters fail") << false << true << 30 << 0 << -1 << false;
    // In a 30-high container, a 30-high row held to the bottom starts at 30 − 30 = 0.
    QTest::newRow("length fails, pinned to the bottom") << true << false << 30 << -1 << 0 << false;
    QTest::newRow("both pass") << true << true << 30 << -1 << -1 << true;
}

void tst_RegisterFields::tipRowsFollowTheFlags() {
    QFETCH(bool, charsFit);
    QFETCH(bool, lengthFit);
    QFETCH(int, height);
    QFETCH(int, charsTop);
    QFETCH(int, lengthTop);
    QFETCH(bool, existenceShown);
    const auto base = shownContainer<RegisterBaseTipsContainer>(height);
    const auto user = shownContainer<RegisterUserTipsContainer>(height);
    // The same checks run on the base container and on the user container through its base type,
    // so the user variant must lay out the two rule rows exactly as the base one does.
    for (RegisterBaseTipsContainer *container :
         {base.get(), static_cast<RegisterBaseTipsContainer *>(user.get())}) {
        container->setCharsFit(charsFit);
        container->setLengthFit(lengthFit);
        // A top of -1 means the row must be hidden; any other value means it is visible at that
        // top.
        QCOMPARE(container->charsView()->isVisible(), charsTop >= 0);
        QCOMPARE(container->lengthView()->isVisible(), lengthTop >= 0);
        if (charsTop >= 0)
            QCOMPARE(container->charsView()->geometry(), QRect(0, charsTop, 345, 30));
        if (lengthTop >= 0)
            QCOMPARE(container->lengthView()->geometry(), QRect(0, lengthTop, 345, 30));
        // Failed rules always show the failure icon and their fixed text.
        QCOMPARE(container->charsView()->statusImageName(), u"MineRegisterFailure"_s);
        QCOMPARE(container->lengthView()->content(), u"用户名 长度必须为6-12之间"_s);
    }
    // Only the user container has this row. It is visible only in the row where both flags are
    // true.
    QCOMPARE(user->fillView()->isVisible(), existenceShown);
    // The full container rectangle is expected even in rows where this row is hidden.
    QCOMPARE(user->fillView()->geometry(), QRect(0, 0, 345, height));
}

void tst_RegisterFields::existenceRowTellsTakenOrFree_data() {
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("image");
    QTest::newRow("taken") << true << u"该用户名已被使用"_s << u"MineRegisterFailure"_s;
    QTest::newRow("free") << false << u"该用户名可以使用"_s << u"MineRegisterSuccess"_s;
}

void tst_RegisterFields::existenceRowTellsTakenOrFree() {
    QFETCH(bool, used);
    QFETCH(QString, text);
    QFETCH(QString, image);
    // Built without setting either flag; only setUsed is exercised here.
    const auto user = shownContainer<RegisterUserTipsContainer>(30);
    // Before any answer: the success icon and no text.
    QCOMPARE(user->fillView()->statusImageName(), u"MineRegisterSuccess"_s);
    QCOMPARE(user->fillView()->content(), QString());
    // setUsed decides the text and the icon together.
    user->setUsed(used);
    QCOMPARE(user->fillView()->content(), text);
    // content() and the label's own text must agree, so the row's text cannot drift from what the
    // label shows.
    QCOMPARE(user->fillView()->contentLbl()->text(), text);
    QCOMPARE(user->fillView()->statusImageName(), image);
}

void tst_RegisterFields::leftButtonStandsInPlaceOfTheTitle() {
    // A field with a title and no button text: leftBtn() stays null and the title view takes the
    // rectangle leftViewRect() reports.
    RegisterTextField titled;
    titled.setLeftText(u"用户名"_s);
    titled.resize(345, 60);
    titled.show();
    QVERIFY(!titled.leftBtn());
    QCOMPARE(titled.leftView()->geometry(), titled.leftViewRect());

    RegisterTextField code;
    code.setPlaceholder(u"请输入您的验证码"_s);
    // Giving button text makes the field create a left button in place of the title.
    code.setLeftBtnText(u"获取验证码"_s);
    code.resize(345, 60);
    code.show();
    QVERIFY(code.leftBtn());
    QCOMPARE(code.leftBtn()->text(), u"获取验证码"_s);
    // Button frame in a 60-high field: x 10, 85×25, with 17 pixels above and 18 below.
    QCOMPARE(code.leftBtn()->geometry(), QRect(10, 17, 85, 25));
    code.setLeftBtnText(std::nullopt); // absent changes nothing
    QCOMPARE(code.leftBtnText(), std::optional<QString>(u"获取验证码"_s));
    // isFit is false on a new field, and setting texts does not turn it true.
    QVERIFY(!code.isFit);
}

void tst_RegisterFields::fieldTellsItsDelegate() {
    RecordingDelegate delegate;
    QWidget window;
    // Parented to the window, so the window deletes it. Focus can only reach it once that window
    // is shown, exposed and active.
    auto *field = new RegisterTextField(&window);
    field->setLeftBtnText(u"获取验证码"_s);
    field->setCustomDelegate(&delegate);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // activateWindow and setFocus move keyboard focus only in an active window; the focus event
    // then arrives through the event loop, hence the polling QTRY_COMPARE.
    window.activateWindow();
    field->setFocus();
    // Exactly one report, naming the field itself. Comparing against a QList<QLineEdit *> built
    // from field compiles only because RegisterTextField converts to QLineEdit *.
    QTRY_COMPARE(delegate.began, QList<QLineEdit *>{field});
    QTest::mouseClick(field->leftBtn(), Qt::LeftButton);
    // QTest::mouseClick delivers synchronously, so this is checked at once, without polling.
    QCOMPARE(delegate.tapped, QList<QPushButton *>{field->leftBtn()});
}

void tst_RegisterFields::buttonWithoutDelegateDoesNothing() {
    RegisterTextField field;
    field.setLeftBtnText(u"获取验证码"_s);
    {
        RecordingDelegate gone;
        // The delegate is destroyed when this block ends. The click below must not reach it; the
        // test passes only if the field makes no call on a delegate that no longer exists.
        field.setCustomDelegate(&gone);
    } // a delegate that is gone is told nothing
    field.resize(345, 60);
    field.show();
    QTest::mouseClick(field.leftBtn(), Qt::LeftButton);
    // With no live delegate, the tap changes nothing, and the button stays enabled.
    QVERIFY(field.leftBtn()->isEnabled());
}

void tst_RegisterFields::underlinedField() {
    ForgetPwdTextField field;
    field.setPlaceholder(u"请输入用户名"_s);
    field.resize(345, 55);
    field.show();
    // The underline is one pixel high along the bottom edge: 55 − 1 = 54.
    QCOMPARE(field.line()->geometry(), QRect(0, 54, 345, 1));
    // 15 pixels of left padding are expected on a new field.
    QCOMPARE(field.padding().left, 15);
    // Placeholder colour is expected to come from Theme::lightGray().
    QCOMPARE(field.placeholderStyle.color, Theme::lightGray());
    // The placeholder text also serves as the accessible name.
    QCOMPARE(field.accessibleName(), u"请输入用户名"_s);
}

QTEST_MAIN(tst_RegisterFields)
#include "tst_RegisterFields.moc"
