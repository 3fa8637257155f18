/*
 * Qt Test cases check the three-row safety page, SafeSetController, against the demo platform
 * through a shared ScreenHost, with each case wrapping it in a SafetyScreens::Host. openPage logs
 * in and pushes the page. The cases then wait on request counts for mailVerifyStatus,
 * playerKycImageList and getPlayerProfile, and check row subtitles, icons, colours and which
 * screen a tap pushes. Rows come from a bundled JSON resource. Some cases write a replacement file
 * into a temporary directory and point LocalBundle there, and cleanup resets the root after every
 * case so the next one reads the shipped resource again.
 */
#include "SafetyScreenHost.h"

#include "support/KitGestures.h"

#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "app/viewmodel/LocalRequestable.h"
#include "platform/ui/Images.h"
#include "platform/ui/RemoteImageView.h"
#include "platform/ui/TableView.h"
#include "profile/view/ChangePwdController.h"
#include "profile/view/MailVerifyController.h"
#include "profile/view/NameVerifyController.h"
#include "profile/view/SafeSetBodyCell.h"
#include "profile/view/SafeSetController.h"
#include "profile/viewmodel/NameVerifyListViewModel.h"
#include "profile/viewmodel/SafeSetBodyViewModel.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using SafetyScreens::Host;

namespace {
// Subtitles the identity and mail rows show while the platform reports them unverified.
const QString identitySubtitle = u"上传身份证件，完成实名认证"_s;
const QString mailSubtitle = u"验证邮箱，用于找回密码和接收通知"_s;
} // namespace

class tst_SafeSetController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rowsFollowThePlatform_data();
    void rowsFollowThePlatform();
    void identityRowHandsOverThePlatformsPictures();
    void identityRowBeforeTheAnswerOpensEmpty();
    void mailRowHandsOverTheAddress();
    void mailRowWithoutAnAddressLeadsToTheProfileForm();
    void verifiedMailRowIgnoresTaps();
    void unknownScreenIgnoresTheTap();
    void malformedResourceLeavesNoRows_data();
    void malformedResourceLeavesNoRows();
    void shippedResourceHoldsTheThreeRows();
    void listAndStatusAreAskedOncePerPage();
    void placedAsDrawn();
    void rowsArePressedThroughAccessibility();

private:
    SafeSetController *openPage(Host &host, const QString &user, const QString &password);
    static SafeSetBodyCell *row(SafeSetController *page, int index);
    QString writeResource(const QByteArray &json);

    // Shared by all cases; started once and reset before each case.
    ScreenHost m_host;
    // Lives for the whole run; every writeResource overwrites the same file name in it.
    QTemporaryDir m_resources;
};

void tst_SafeSetController::initTestCase() {
    QVERIFY(SafetyScreens::start(m_host));
}

void tst_SafeSetController::init() {
    QVERIFY(m_host.reset());
}

void tst_SafeSetController::cleanup() {
    // Qt Test calls cleanup after every case, even a failed one, so an overridden resource root
    // never leaks into the next case.
    LocalBundle::setRoot({});
}

// Logs in on the shared host but pushes onto the case's own Host; an empty logIn result gives
// nullptr, which each caller checks with QVERIFY.
SafeSetController *tst_SafeSetController::openPage(Host &host, const QString &user, const QString &password) {
    if (m_host.logIn(user, password).isEmpty())
        return nullptr;
    auto *page = new SafeSetController();
    page->setTitle(u"安全中心"_s);
    host.push(page);
    return page;
}

SafeSetBodyCell *tst_SafeSetController::row(SafeSetController *page, int index) {
    // Unchecked cast of whatever the table returns for the index in section 0.
    return static_cast<SafeSetBodyCell *>(page->tableView()->cellForRow(kit::IndexPath::forRow(index, 0)));
}

// Writes json as SafeSetBodyModel.json and returns the directory to pass to LocalBundle::setRoot,
// or an empty string when the file cannot be opened.
QString tst_SafeSetController::writeResource(const QByteArray &json) {
    QFile file(m_resources.filePath(u"SafeSetBodyModel.json"_s));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(json);
    return m_resources.path();
}

void tst_SafeSetController::rowsFollowThePlatform_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<bool>("mailVerified");
    QTest::addColumn<QString>("mailToast"); // the platform's answer to the status, shown on opening
    // The demo user has no identity pictures and the second user has some; mail status is crossed
    // with both, and a verified mail expects no toast.
    QTest::newRow("no pictures, mail unverified")
        << DemoPlatform::demoUser << DemoPlatform::demoPassword << false << false << u"邮箱尚未验证"_s;
    QTest::newRow("pictures, no mail bound")
        << DemoPlatform::secondUser << DemoPlatform::secondPassword << true << false << u"未绑定邮箱"_s;
    QTest::newRow("no pictures, mail verified")
        << DemoPlatform::demoUser << DemoPlatform::demoPassword << false << true << QString();
    QTest::newRow("pictures, mail verified")
        << DemoPlatform::secondUser << DemoPlatform::secondPassword << true << true << QString();
}

void tst_SafeSetController::rowsFollowThePlatform() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, pictures);
    QFETCH(bool, mailVerified);
    QFETCH(QString, mailToast);
    if (mailVerified) {
        if (m_host.demo.member(user).value(u"profile").toObject().value(u"email").toString().isEmpty())
            QVERIFY(m_host.demo
                        .memberCall(u"updatePlayerProfile2"_s, m_host.demo.login(user, password),
                                    {{u"field"_s, u"email"_s}, {u"value"_s, user + u"@example.com"_s}}, user)
                        .value(u"success")
                        .toBool());
        int status = 0;
        m_host.demo.get(u"/mail/verify/%1/123456"_s.arg(user), &status);
        QCOMPARE(status, 200);
    }
    Host host(m_host);
    SafeSetController *page = openPage(host, user, password);
    QVERIFY(page);
    // Opening the page asks for the mail status and the picture list exactly once each.
    QTRY_COMPARE(m_host.demo.requestsTo(u"mailVerifyStatus"_s).size(), 1);
    QTRY_COMPARE(m_host.demo.requestsTo(u"playerKycImageList"_s).size(), 1);
    // QTRY because the subtitles change only once the answers arrive.
    QTRY_COMPARE(row(page, 0)->subTitleLbl()->text(), pictures ? u"已验证"_s : identitySubtitle);
    QTRY_COMPARE(row(page, 2)->subTitleLbl()->text(), mailVerified ? u"已验证"_s : mailSubtitle);
    if (!mailToast.isEmpty())
        QTRY_VERIFY(host.toasts().contains(mailToast + u"|ProgressFailure"_s));
    // Rows 0 and 2 take the selected icon and red subtitle when verified, and the normal icon and
    // light grey otherwise.
    for (const auto &[index, verified] : {std::pair{0, pictures}, std::pair{2, mailVerified}}) {
        SafeSetBodyCell *cell = row(page, index);
        QCOMPARE(cell->statusImageName(),
                 verified ? u"MineSafeSetVerifiedSelect"_s : u"MineSafeSetVerifiedNormal"_s);
        QCOMPARE(cell->subTitleLbl()->palette().color(QPalette::WindowText),
                 verified ? Theme::red() : Theme::lightGray());
    }
    // Only a verified mail closes its row; a verified identity can still be opened.
    QCOMPARE(row(page, 0)->arrowView()->isHidden(), false);
    QCOMPARE(row(page, 2)->arrowView()->isHidden(), mailVerified);
    // The password row has no status and keeps its fixed subtitle.
    QCOMPARE(row(page, 1)->subTitleLbl()->text(), u"定期修改密码，保护账户安全"_s);
}

void tst_SafeSetController::identityRowHandsOverThePlatformsPictures() {
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::secondUser, DemoPlatform::secondPassword);
    QVERIFY(page);
    QTRY_COMPARE(row(page, 0)->subTitleLbl()->text(), u"已验证"_s);
    host.click(row(page, 0));
    NameVerifyController *identity = nullptr;
    QTRY_VERIFY((identity = qobject_cast<NameVerifyController *>(host.top())));
    QCOMPARE(identity->title(), u"身份验证"_s);
    // The second user's single picture and the member's id number are passed on to the identity
    // screen.
    QCOMPARE(identity->modelData.list.size(), 1);
    QCOMPARE(identity->modelData.idNumber,
             m_host.demo.member(DemoPlatform::secondUser).value(u"id_number").toString());
}

void tst_SafeSetController::identityRowBeforeTheAnswerOpensEmpty() {
    // The picture list answer is delayed so the tap below comes before it.
    QVERIFY(m_host.demo.setFault(u"playerKycImageList"_s, u"slow"_s, 1, 3000));
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::secondUser, DemoPlatform::secondPassword);
    QVERIFY(page);
    QTRY_VERIFY(row(page, 0));
    host.click(row(page, 0));
    // No QTRY here: the identity screen is on top right after the click, before any answer, with
    // an empty list and id number.
    auto *identity = qobject_cast<NameVerifyController *>(host.top());
    QVERIFY(identity);
    QVERIFY(identity->modelData.list.isEmpty());
    QVERIFY(identity->modelData.idNumber.isEmpty());
}

void tst_SafeSetController::mailRowHandsOverTheAddress() {
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(page);
    // Wait for the profile's address first; a tap before it arrives would take the no-address
    // path.
    QTRY_COMPARE(page->infoValueViewModel().modelData.email, u"demo@example.com"_s);
    host.click(row(page, 2));
    MailVerifyController *mail = nullptr;
    QTRY_VERIFY((mail = qobject_cast<MailVerifyController *>(host.top())));
    QCOMPARE(mail->title(), u"邮箱验证"_s);
    QCOMPARE(mail->mail, u"demo@example.com"_s);
    // The label shows the address after two leading spaces.
    QCOMPARE(mail->lbl()->text(), u"  demo@example.com"_s);
}

void tst_SafeSetController::mailRowWithoutAnAddressLeadsToTheProfileForm() {
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::secondUser, DemoPlatform::secondPassword);
    QVERIFY(page);
    QTRY_COMPARE(m_host.demo.requestsTo(u"getPlayerProfile"_s).size(), 1);
    QTRY_COMPARE(page->infoValueViewModel().modelData.username, DemoPlatform::secondUser);
    host.click(row(page, 2));
    // With no address bound, the tap pushes the profile form, found by class name, and shows a
    // failure toast.
    QTRY_COMPARE(QString::fromLatin1(host.top()->metaObject()->className()), u"AccountInfoController"_s);
    QVERIFY(host.toasts().contains(u"请先绑定邮箱|ProgressFailure"_s));
    // The navigation stack now holds three controllers.
    QCOMPARE(host.navigation()->viewControllers().size(), 3);

    // The member binds an address meanwhile; coming back asks for the profile again.
    const QString token = UserAccount::load()->token;
    QVERIFY(m_host.demo
                .memberCall(u"updatePlayerProfile2"_s, token,
                            {{u"field"_s, u"email"_s}, {u"value"_s, u"lihua@example.com"_s}},
                            DemoPlatform::secondUser)
                .value(u"success")
                .toBool());
    // The profile form asks for the profile itself too, maybe not yet answered: count from the pop.
    const qsizetype asked = m_host.demo.requestsTo(u"getPlayerProfile"_s).size();
    host.navigation()->popViewControllerAnimated(false);
    QTRY_VERIFY(m_host.demo.requestsTo(u"getPlayerProfile"_s).size() > asked);
    QTRY_COMPARE(page->infoValueViewModel().modelData.email, u"lihua@example.com"_s);
    host.click(row(page, 2));
    MailVerifyController *mail = nullptr;
    QTRY_VERIFY((mail = qobject_cast<MailVerifyController *>(host.top())));
    QCOMPARE(mail->mail, u"lihua@example.com"_s);
}

void tst_SafeSetController::verifiedMailRowIgnoresTaps() {
    // The demo user's mail is verified before the page opens.
    m_host.demo.get(u"/mail/verify/demo/123456"_s);
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(page);
    QTRY_COMPARE(row(page, 2)->subTitleLbl()->text(), u"已验证"_s);
    QTRY_VERIFY(!page->infoValueViewModel().modelData.email.isEmpty());
    // A click, a gesture press and a direct openRow(2) are all tried; none of them may push
    // anything.
    host.click(row(page, 2));
    KitGestures::press(row(page, 2));
    page->openRow(2);
    QTest::qWait(100); // a push would be on its way by now
    QCOMPARE(host.top(), page);
}

void tst_SafeSetController::unknownScreenIgnoresTheTap() {
    // The three rows name an unknown class, an empty class and a real one.
    LocalBundle::setRoot(writeResource(R"([{"title":"甲","clsName":"NoSuchController"},
                                           {"title":"乙","clsName":""},
                                           {"title":"丙","clsName":"ChangePwdController"}])"));
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(page);
    QCOMPARE(page->tableView()->numberOfRows(0), 3);
    host.click(row(page, 0));
    host.click(row(page, 1));
    // An index past the three rows is ignored as well.
    page->openRow(7);
    QTest::qWait(100);
    QCOMPARE(host.top(), page);
    host.click(row(page, 2));
    QTRY_VERIFY(qobject_cast<ChangePwdController *>(host.top()));
    // The pushed screen takes its title from the row, not from the shipped resource.
    QCOMPARE(host.top()->title(), u"丙"_s);
}

void tst_SafeSetController::malformedResourceLeavesNoRows_data() {
    QTest::addColumn<QByteArray>("json");
    // A lone object, an array with a text element and cut-off JSON each yield no rows at all.
    QTest::newRow("object") << QByteArray(R"({"title":"甲"})");
    QTest::newRow("a row that is text") << QByteArray(R"([{"title":"甲"},"乙"])");
    QTest::newRow("not json") << QByteArray("[{");
}

void tst_SafeSetController::malformedResourceLeavesNoRows() {
    QFETCH(QByteArray, json);
    LocalBundle::setRoot(writeResource(json));
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(page);
    QCOMPARE(page->tableView()->numberOfRows(0), 0);
    // The answers that mark rows find none to mark.
    QTRY_COMPARE(m_host.demo.requestsTo(u"mailVerifyStatus"_s).size(), 1);
    // Marking row 0 on an empty table must not add rows.
    page->markVerified(0);
    QCOMPARE(page->tableView()->numberOfRows(0), 0);
}

void tst_SafeSetController::shippedResourceHoldsTheThreeRows() {
    // Reads the shipped resource directly with no page; cleanup has restored the default root.
    SafeSetBodyViewModel rows;
    rows.loadBundledJSON();
    QStringList screens;
    for (const std::shared_ptr<SafeSetBodyModel> &item : std::as_const(rows.modelData)) {
        screens << item->clsName;
        QVERIFY(!item->title.isEmpty() && !item->subTitle.isEmpty());
        // Shipped rows start unverified and enabled.
        QVERIFY(!item->isVerified && item->isEnabled);
    }
    QCOMPARE(screens,
             QStringList({u"NameVerifyController"_s, u"ChangePwdController"_s, u"MailVerifyController"_s}));
}

void tst_SafeSetController::listAndStatusAreAskedOncePerPage() {
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(page);
    QTRY_COMPARE(m_host.demo.requestsTo(u"getPlayerProfile"_s).size(), 1);
    host.click(row(page, 1));
    QTRY_VERIFY(qobject_cast<ChangePwdController *>(host.top()));
    // The profile form asks for the profile itself too, maybe not yet answered: count from the pop.
    const qsizetype asked = m_host.demo.requestsTo(u"getPlayerProfile"_s).size();
    host.navigation()->popViewControllerAnimated(false);
    // Coming back asks for the profile again, while the picture list and mail status below stay at
    // one request per page.
    QTRY_VERIFY(m_host.demo.requestsTo(u"getPlayerProfile"_s).size() > asked);
    QCOMPARE(m_host.demo.requestsTo(u"playerKycImageList"_s).size(), 1);
    QCOMPARE(m_host.demo.requestsTo(u"mailVerifyStatus"_s).size(), 1);
}

void tst_SafeSetController::placedAsDrawn() {
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(page);
    // The page asks for a clear navigation bar.
    QVERIFY(page->associatedBool(kIsClearNavigationBarColor));
    const QRect header = page->headerView()->geometry();
    const QRect table = page->tableView()->geometry();
    QCOMPARE(header.top(), 0);
    QCOMPARE(header.height(), int(navigationBarHeight() + 200));
    // QRect::bottom is top + height − 1, so bottom() + 1 is the first pixel under the header; with
    // a header 0 to h − 1 the table starts at h − 45, overlapping it by 45.
    QCOMPARE(table.top(), header.bottom() + 1 - 45);
    QCOMPARE(table.left(), 15);
    QCOMPARE(table.height(), 310);
    QCOMPARE(row(page, 1)->height(), 80);
    // The header image is loaded.
    QVERIFY(!page->headerView()->image().isNull());
}

void tst_SafeSetController::rowsArePressedThroughAccessibility() {
    Host host(m_host);
    SafeSetController *page = openPage(host, DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QVERIFY(page);
    for (int i = 0; i < 3; ++i) {
        // Each cell exposes an action interface, and its accessible name is its title.
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(row(page, i));
        QVERIFY(cell && cell->actionInterface());
        QCOMPARE(cell->text(QAccessible::Name), row(page, i)->titleLbl()->text());
    }
    // On failure, the message lists the controls that cannot be reached.
    QVERIFY2(SafetyScreens::unreachableControls(page->view()).isEmpty(),
             qPrintable(SafetyScreens::unreachableControls(page->view()).join(u", "_s)));
    // A gesture press on row 1 opens the password screen.
    KitGestures::press(row(page, 1));
    QTRY_VERIFY(qobject_cast<ChangePwdController *>(host.top()));
}

// QTEST_MAIN builds main, and the .moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(tst_SafeSetController)
#include "tst_SafeSetController.moc"
