#include "ProfileScreenHost.h"

#include "app/view/UserButton.h"
#include "app/view/form/TitledField.h"
#include "profile/view/AccountInfoController.h"
#include "profile/view/ChangeInfoController.h"
#include "profile/view/MailVerifyController.h"
#include "profile/view/SafeSetController.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int mailRow = 2;        // of the safety page
constexpr int profileMailRow = 3; // of the profile form
} // namespace

// The safety page's mail row for a member without an address: the profile form first, the mail screen once
// an address is bound there.
class tst_SafeSetMailPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_host.start()); }
    void init() { QVERIFY(m_host.reset()); }
    void bindingAnAddressOpensTheMailScreen();

private:
    ProfileScreenHost m_host;
};

void tst_SafeSetMailPath::bindingAnAddressOpensTheMailScreen() {
    m_host.logIn(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    auto *safety = m_host.open(new SafeSetController);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"getPlayerProfile"_s).size(), 1, 15000);
    safety->tableView()->selectRow(kit::IndexPath::forRow(mailRow, 0));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AccountInfoController *>(m_host.topScreen()), 15000);
    auto *form = static_cast<AccountInfoController *>(m_host.topScreen());
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"getPlayerProfile"_s).size(), 2, 15000);

    form->tableView()->selectRow(kit::IndexPath::forRow(profileMailRow, 0));
    auto *editor = qobject_cast<ChangeInfoController *>(m_host.topScreen());
    QVERIFY(editor);
    editor->textField()->setText(u"lihua@example.com"_s);
    QTest::mouseClick(editor->confirmBtn(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_host.topScreen(), form, 15000);
    QCOMPARE(
        m_host.demo.member(DemoPlatform::secondUser).value(u"profile").toObject().value(u"email").toString(),
        u"lihua@example.com"_s);

    m_host.pop();
    QCOMPARE(m_host.topScreen(), safety);
    // The page reads the profile again when it reappears; a tap before that answer arrives still leads to
    // the form, so the member goes back and taps again.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.demo.requestsTo(u"getPlayerProfile"_s).size(), 3, 15000);
    const auto tapMailRow = [&] {
        if (m_host.topScreen() != safety)
            m_host.pop();
        safety->tableView()->selectRow(kit::IndexPath::forRow(mailRow, 0));
        return qobject_cast<MailVerifyController *>(m_host.topScreen()) != nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(tapMailRow(), 15000);
    QCOMPARE(static_cast<MailVerifyController *>(m_host.topScreen())->mail, u"lihua@example.com"_s);
}

QTEST_MAIN(tst_SafeSetMailPath)
#include "tst_SafeSetMailPath.moc"
