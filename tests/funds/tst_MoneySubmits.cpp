// The money screens against the demo platform, as a member enters amounts and presses submits: what the
// platform receives for each typed or pasted amount, and one request for every way of pressing twice.
#include "MoneyScreens.h"
#include "support/KitGestures.h"
#include "support/screen/ScreenHost.h"

#include "funds/view/ManualSubmitLastResultController.h"
#include "platform/ui/Application.h"
#include "platform/web/ExternalBrowser.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace MoneyScreens;

namespace {
// A slow reply is held well past the second press, which comes once the platform has the first request.
constexpr int slowReplyMs = 3000;
constexpr qint64 pressGapMs = 250;

enum class Presses { AccessibleFast, AccessibleSlow, DoubleClick, SpaceTwice };
} // namespace

Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Presses)

class tst_MoneySubmits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init();
    void cleanup();

    void amountSentIsTheAmountTyped_data();
    void amountSentIsTheAmountTyped();
    void twoPressesSendOneRequest_data();
    void twoPressesSendOneRequest();
    void withdrawalFormIsReadyAgainAfterASuccess();

private:
    OpenScreen open(Screen screen) { return Opener(m_host).open(screen); }
    int sent(Screen screen) const { return int(m_host.demo.requestsTo(endpointOf(screen)).size()); }

    ScreenHost m_host;
    kit::RecordingExternalBrowser m_browser;
};

void tst_MoneySubmits::init() {
    QVERIFY(m_host.reset());
    m_browser.clear();
    kit::ExternalBrowser::install(&m_browser);
    kit::Application::shared()->applicationStateDidChange(Qt::ApplicationActive);
    m_host.logIn();
}

void tst_MoneySubmits::cleanup() {
    kit::ExternalBrowser::install(nullptr);
}

void tst_MoneySubmits::amountSentIsTheAmountTyped_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("expected"); // null: nothing leaves
    // What each form makes of an entry: its hint, else the text sent. The withdrawal takes whole yuan and
    // leaves the limits to the platform; the online channel takes 100 to 5000, the bank 100 to 50000, the
    // coin 10 to 100000.
    struct Read {
        QString hint;
        QString sent;
    };
    struct Entry {
        QString text;
        Read withdrawal, online, bank, coin;
    };
    const Read notAnAmount{u"请输入正确的金额"_s, {}};
    const Read notWhole{u"请输入整数金额"_s, {}};
    const Read tooLarge{u"金额超出范围"_s, {}};
    const Read belowHundred{u"金额不能低于100.00"_s, {}};
    const Read belowTen{u"金额不能低于10.00"_s, {}};
    const auto sent = [](const QString &text) { return Read{{}, text}; };
    const QList<Entry> entries{
        {u"100.29"_s, notWhole, sent(u"100.29"_s), sent(u"100.29"_s), sent(u"100.29"_s)},
        {u"0.1"_s, notWhole, belowHundred, belowHundred, belowTen},
        {u"-5"_s, notAnAmount, notAnAmount, notAnAmount, notAnAmount},
        {u"1e3"_s, notAnAmount, notAnAmount, notAnAmount, notAnAmount},
        {u"１０００"_s, notAnAmount, notAnAmount, notAnAmount, notAnAmount},
        {u"1,000"_s, notAnAmount, notAnAmount, notAnAmount, notAnAmount},
        {QString(30, u'9'), tooLarge, tooLarge, tooLarge, tooLarge},
        // One standard writing leaves, whatever the zeros, the point and the blanks around it.
        {u"00100"_s, sent(u"100"_s), sent(u"100"_s), sent(u"100"_s), sent(u"100"_s)},
        {u"100."_s, notWhole, sent(u"100"_s), sent(u"100"_s), sent(u"100"_s)},
        {u"0100.50"_s, notWhole, sent(u"100.50"_s), sent(u"100.50"_s), sent(u"100.50"_s)},
        {u" 200 "_s, sent(u"200"_s), sent(u"200"_s), sent(u"200"_s), sent(u"200"_s)},
        // Outside a channel's limits: off, saying which limit.
        {u"50"_s, sent(u"50"_s), belowHundred, belowHundred, sent(u"50"_s)},
        {u"1"_s, sent(u"1"_s), belowHundred, belowHundred, belowTen},
        {u".5"_s, notWhole, belowHundred, belowHundred, belowTen},
        {u"6000"_s, sent(u"6000"_s), {u"金额不能高于5000.00"_s, {}}, sent(u"6000"_s), sent(u"6000"_s)},
    };
    const QList<std::pair<Screen, const char *>> forms{{Screen::Withdrawal, "withdrawal"},
                                                       {Screen::Online, "online"},
                                                       {Screen::ManualBank, "manual bank"},
                                                       {Screen::Coin, "coin"}};
    for (const auto &[screen, name] : forms) {
        for (const Entry &entry : entries) {
            const Read &read = screen == Screen::Withdrawal ? entry.withdrawal
                               : screen == Screen::Online   ? entry.online
                               : screen == Screen::Coin     ? entry.coin
                                                            : entry.bank;
            for (const bool pasted : {false, true}) {
                QTest::addRow("%s, %s '%s'", name, pasted ? "pasted" : "typed",
                              qPrintable(entry.text.left(8)))
                    << screen << entry.text << pasted << read.hint << read.sent;
            }
        }
    }
}

// The field keeps the text as entered and says why it is no amount to send, and the button says so too; the
// platform receives the amount judged, in its one standard writing, or nothing at all.
void tst_MoneySubmits::amountSentIsTheAmountTyped() {
    QFETCH(Screen, screen);
    QFETCH(QString, entry);
    QFETCH(bool, pasted);
    QFETCH(QString, hint);
    QFETCH(QString, expected);
    const OpenScreen form = open(screen);
    QVERIFY2(form.ready, "the form's loads did not answer");
    QVERIFY(form.amount);
    QAbstractButton *submit = form.submit();
    QVERIFY(!submit->isEnabled());
    QCOMPARE(submit->accessibleDescription(), u"请输入金额"_s);
    pasted ? paste(form.amount, entry) : typeKeys(form.amount, entry);
    QCOMPARE(form.amount->text(), entry);
    QCOMPARE(form.amount->problem(), hint);
    QCOMPARE(form.amount->hintLabel()->text(), hint);
    if (expected.isEmpty()) {
        QVERIFY(!submit->isEnabled());
        QCOMPARE(submit->accessibleDescription(), hint);
        // Neither a click nor a screen reader's press gets past the rule.
        QTest::mouseClick(submit, Qt::LeftButton);
        KitGestures::pressAndLand(submit);
        QVERIFY(!m_host.waitOverlayShown());
        QCOMPARE(sent(screen), 0);
        return;
    }
    QVERIFY(submit->isEnabled());
    QCOMPARE(submit->accessibleDescription(), QString());
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(screen), 1, replyMs);
    const QJsonObject fields = m_host.demo.lastRequest(endpointOf(screen)).value(u"fields").toObject();
    QCOMPARE(fields.value(amountKeyOf(screen)).toString(), expected);
    QVERIFY(m_host.waitForIdle());
}

void tst_MoneySubmits::twoPressesSendOneRequest_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<Presses>("presses");
    const QList<std::pair<Screen, const char *>> submits = submitsByName();
    const QList<std::pair<Presses, const char *>> ways{{Presses::AccessibleFast, "screen reader, fast reply"},
                                                       {Presses::AccessibleSlow, "screen reader, slow reply"},
                                                       {Presses::DoubleClick, "double click"},
                                                       {Presses::SpaceTwice, "Space twice"}};
    for (const auto &[screen, name] : submits) {
        for (const auto &[presses, way] : ways)
            QTest::addRow("%s, %s", name, way) << screen << presses;
    }
}

// The second screen-reader press comes 250 ms after the first at the earliest: with a fast reply once the
// outcome has arrived, with a slow one while the request is still out. A button that has left with its form
// takes no second press.
void tst_MoneySubmits::twoPressesSendOneRequest() {
    QFETCH(Screen, screen);
    QFETCH(Presses, presses);
    const OpenScreen form = open(screen);
    QVERIFY2(form.ready, "the screen's loads did not answer");
    if (form.amount)
        form.amount->setText(screen == Screen::Coin ? u"50"_s : u"500"_s);
    QVERIFY(form.submit());
    QVERIFY(form.submit()->isEnabled());
    if (presses == Presses::AccessibleSlow)
        QVERIFY(m_host.demo.setFault(endpointOf(screen), u"slow"_s, 1, slowReplyMs));
    const int depth = m_host.stackDepth();
    const auto pressAgain = [&form](const std::function<void(QAbstractButton *)> &how) {
        if (QAbstractButton *submit = form.submit())
            how(submit);
    };
    switch (presses) {
    case Presses::AccessibleFast:
    case Presses::AccessibleSlow: {
        QElapsedTimer gap;
        gap.start();
        KitGestures::pressAndLand(form.submit());
        QTRY_VERIFY_WITH_TIMEOUT(sent(screen) == 1, replyMs);
        if (presses == Presses::AccessibleFast)
            QVERIFY(m_host.waitForIdle());
        else
            QVERIFY2(m_host.waitOverlayShown(), "the slow reply was not out at the second press");
        QTest::qWait(int(std::max<qint64>(0, pressGapMs - gap.elapsed())));
        if (presses == Presses::AccessibleSlow)
            QVERIFY2(m_host.waitOverlayShown(), "the slow reply was not out at the second press");
        pressAgain([](QAbstractButton *submit) { KitGestures::pressAndLand(submit); });
        break;
    }
    case Presses::DoubleClick:
        // As the window system sends one: a click, then a press that is a double click, then its release.
        QTest::mouseClick(form.submit(), Qt::LeftButton);
        pressAgain([](QAbstractButton *submit) {
            QTest::mouseDClick(submit, Qt::LeftButton);
            QTest::mouseRelease(submit, Qt::LeftButton);
        });
        break;
    case Presses::SpaceTwice:
        form.submit()->setFocus();
        QTest::keyClick(form.submit(), Qt::Key_Space);
        pressAgain([](QAbstractButton *submit) { QTest::keyClick(submit, Qt::Key_Space); });
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(sent(screen) >= 1, replyMs);
    // Every request that left has ended once no wait overlay is up.
    QVERIFY(m_host.waitForIdle());
    QCOMPARE(sent(screen), 1);
    if (screen == Screen::Online)
        QCOMPARE(m_browser.opened().size(), 1);
    if (screen == Screen::ManualBank || screen == Screen::Coin) {
        QTRY_COMPARE_WITH_TIMEOUT(m_host.stackDepth(), depth + 1, replyMs);
        QVERIFY(qobject_cast<ManualSubmitLastResultController *>(m_host.topScreen()));
    }
}

// Back on the form after the withdrawal went through (a card opened before the pop): a fresh form, sendable
// once the reloaded wallet has been on screen for a second.
void tst_MoneySubmits::withdrawalFormIsReadyAgainAfterASuccess() {
    const OpenScreen form = open(Screen::Withdrawal);
    QVERIFY2(form.ready, "the form's loads did not answer");
    auto *screen = qobject_cast<WithdrawalController *>(m_host.topScreen());
    QVERIFY(screen);
    typeKeys(form.amount, u"500"_s);
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_host.overlayTexts().contains(u"取款申请成功"_s), replyMs);
    QVERIFY(!form.submit()->isEnabled());
    auto *other = m_host.push(new kit::ViewController);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isPopPending(), replyMs);
    QCOMPARE(m_host.topScreen(), other);
    m_host.navigation()->popViewControllerAnimated(false);
    QTRY_COMPARE(m_host.topScreen(), screen);
    QCOMPARE(form.amount->text(), QString());
    QVERIFY(!form.submit()->isEnabled());
    typeKeys(form.amount, u"200"_s);
    QTRY_VERIFY(form.submit()->isEnabled());
    QTest::mouseClick(form.submit(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(Screen::Withdrawal), 2, replyMs);
    QCOMPARE(
        m_host.demo.lastRequest(u"manualWithdraw"_s).value(u"fields").toObject().value(u"amount").toString(),
        u"200"_s);
    QVERIFY(m_host.waitForIdle());
}

QTEST_MAIN(tst_MoneySubmits)
#include "tst_MoneySubmits.moc"
