/*
 * Drives the mail verification screen against the demo platform through a per-test Host: each test
 * pushes a freshly built screen, presses its one button and checks what the host recorded (wait
 * overlays, toasts, the top screen) and what the demo platform received. initTestCase starts the
 * shared host once, and init resets it and logs the demo member in before every test, so each test
 * begins signed in. Tests compare host.top() with host.root to tell whether the screen was popped
 * or stayed.
 */
#include "SafetyScreenHost.h"

#include "support/KitGestures.h"

#include "profile/view/MailVerifyController.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using SafetyScreens::Host;

class tst_MailVerifyController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void sentMailClosesWithThePlatformsText();
    void refusedSendClosesToo();
    void faultedSendEnds_data();
    void faultedSendEnds();
    void showsTheAddressAsDrawn();
    void everyControlIsReachable();

private:
    // Builds the screen with a fixed title and the given address and hands it to the host's push,
    // returning what push gives back for the test to drive; the default address is the one whose
    // masked form the success toast is checked against.
    MailVerifyController *openScreen(Host &host, const QString &mail = u"demo@example.com"_s);

    // Started once in initTestCase and reset in init before every test; each test wraps it in its
    // own local Host.
    ScreenHost m_host;
};

void tst_MailVerifyController::initTestCase() {
    QVERIFY(SafetyScreens::start(m_host));
}

void tst_MailVerifyController::init() {
    QVERIFY(m_host.reset());
    // logIn must return a non-empty value, or the test fails here before any screen is opened.
    QVERIFY(!m_host.logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword).isEmpty());
}

MailVerifyController *tst_MailVerifyController::openScreen(Host &host, const QString &mail) {
    auto *screen = new MailVerifyController();
    screen->setTitle(u"邮箱验证"_s);
    screen->mail = mail;
    return host.push(screen);
}

void tst_MailVerifyController::sentMailClosesWithThePlatformsText() {
    Host host(m_host);
    MailVerifyController *screen = openScreen(host);
    QTest::mouseClick(screen->btn(), Qt::LeftButton);
    // Read while the request is still in flight: exactly one overlay, carrying the sending text,
    // must be up.
    QCOMPARE(host.waitOverlays(), QStringList{u"验证码发送中..."_s});
    // QTRY_COMPARE keeps processing events until the screen has been popped back to the root or
    // the default timeout runs out.
    QTRY_COMPARE(host.top(), host.root);
    QVERIFY(host.waitOverlays().isEmpty());
    QVERIFY(host.toasts().contains(u"验证邮件已发送至d***@example.com|ProgressSuccess"_s));
    // The request carries no address: the platform sends to the bound one.
    const QJsonObject fields = m_host.demo.lastRequest(u"mailVerifySend"_s).value(u"fields").toObject();
    QVERIFY(!fields.contains(u"mail"_s) && !fields.contains(u"email"_s));
}

void tst_MailVerifyController::refusedSendClosesToo() {
    // One send is made directly as the demo member before the screen exists, so the screen's own
    // send is refused by the platform; the screen must close anyway.
    QVERIFY(m_host.demo.memberCall(u"mailVerifySend"_s, m_host.demo.login()).value(u"success").toBool());
    Host host(m_host);
    MailVerifyController *screen = openScreen(host);
    // Pressed through KitGestures rather than by a mouse click; the refusal must close the screen
    // on this path too.
    KitGestures::press(screen->btn());
    QTRY_COMPARE(host.top(), host.root);
    QVERIFY(host.toasts().contains(u"邮件发送过于频繁，请稍后再试|ProgressFailure"_s));
}

// A silent end keeps the screen without a word. A lost reply closes it and tells the member to look: the
// mail may have gone out.
void tst_MailVerifyController::faultedSendEnds_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("toasts"); // empty: the screen stays
    QTest::newRow("code 1") << u"code1"_s << QStringList();
    QTest::newRow("code 160") << u"code160"_s << QStringList();
    const QStringList lookLater{u"网络异常，请稍后查看结果|ProgressFailure"_s};
    QTest::newRow("carried out, reply cut off") << u"truncated"_s << lookLater;
    QTest::newRow("connection dropped") << u"drop"_s << lookLater;
}

void tst_MailVerifyController::faultedSendEnds() {
    QFETCH(QString, kind);
    QFETCH(QStringList, toasts);
    // Set before the screen opens, so the screen's first mailVerifySend already meets the fault.
    QVERIFY(m_host.demo.setFault(u"mailVerifySend"_s, kind));
    Host host(m_host);
    MailVerifyController *screen = openScreen(host);
    QTest::mouseClick(screen->btn(), Qt::LeftButton);
    // Waits until the request has reached the platform, so the overlay check below cannot pass
    // before the send has even begun.
    QTRY_VERIFY(!m_host.demo.requestsTo(u"mailVerifySend"_s).isEmpty());
    // 20000 ms instead of the default QTRY timeout, which leaves room for faulted replies that
    // take longer to end.
    QTRY_VERIFY_WITH_TIMEOUT(host.waitOverlays().isEmpty(), 20000);
    if (toasts.isEmpty()) {
        // Staying cannot be polled for, so a short fixed wait gives a late pop the chance to
        // happen and fail the compare.
        QTest::qWait(100);
        QCOMPARE(host.top(), screen);
    } else {
        QTRY_COMPARE(host.top(), host.root);
    }
    // An exact list compare: the silent rows allow no toast at all, and the others allow only the
    // look-later one.
    QCOMPARE(host.toasts(), toasts);
}

void tst_MailVerifyController::showsTheAddressAsDrawn() {
    Host host(m_host);
    MailVerifyController *screen = openScreen(host, u"lihua@example.com"_s);
    // The label shows the address with two spaces in front of it.
    QCOMPARE(screen->lbl()->text(), u"  lihua@example.com"_s);
    QCOMPARE(screen->lbl()->palette().color(QPalette::WindowText), Theme::lightGray());
    const QRect label = screen->lbl()->geometry();
    QCOMPARE(label.top(), 10);
    QCOMPARE(label.left(), 15);
    QCOMPARE(label.height(), 55);
    const QRect button = screen->btn()->geometry();
    QCOMPARE(button.left(), 100);
    // QRect::right() is left + width - 1, so width - right - 1 is the gap to the view's right
    // edge: 100 px, the same as on the left.
    QCOMPARE(screen->view()->width() - button.right() - 1, 100);
    QCOMPARE(button.height(), 44);
    // The label spans 10 to 64, so bottom() + 1 is 65, and the button starts 50 px below that, at
    // 115.
    QCOMPARE(button.top(), label.bottom() + 1 + 50);
    QCOMPARE(screen->btn()->text(), u"获取验证码"_s);
}

void tst_MailVerifyController::everyControlIsReachable() {
    Host host(m_host);
    MailVerifyController *screen = openScreen(host);
    // The unreachable controls are listed a second time only so the failure message can name them.
    QVERIFY2(SafetyScreens::unreachableControls(screen->view()).isEmpty(),
             qPrintable(SafetyScreens::unreachableControls(screen->view()).join(u", "_s)));
}

QTEST_MAIN(tst_MailVerifyController)
#include "tst_MailVerifyController.moc"
