/*
 * Tests the demo platform's manual deposit channels: their forms and QR pictures, the secure_id
 * references, and a deposit's path from request to decision. Like the other tests, init() resets
 * the platform and logs the demo member in again before each test. The helpers form, deposit and
 * lastStatus wrap the three manual-deposit calls, and deposit always sends is_mobile as 1 and an
 * empty promo id. A decision comes from the platform after repeated lastStatus polls, or from the
 * holdManualDeposit and settleManualDeposit hooks, so the exact number of polls a test makes
 * matters.
 */
#include "support/DemoPlatform.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;

// The demo platform's manual deposits: the receiving accounts, their QR codes, the references and how the
// platform decides a deposit after a few last-result answers.
class TestDemoPlatformManualDeposit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_demo.start()); }
    void init() {
        QVERIFY(m_demo.reset());
        m_token = m_demo.login();
        QVERIFY(!m_token.isEmpty());
    }

    void accountsDifferInBranchAndPicture_data();
    void accountsDifferInBranchAndPicture();
    void qrPictureEncodesThePaymentData_data();
    void qrPictureEncodesThePaymentData();
    void referenceIsBoundToItsChannelAndMember();
    void depositIsDecidedAfterThreeProcessingAnswers_data();
    void depositIsDecidedAfterThreeProcessingAnswers();
    void heldDepositStaysProcessingUntilSettled();

private:
    QJsonObject result(const QJsonObject &envelope) { return envelope.value(u"result").toObject(); }
    // Each call asks for a new form and so gets a new secure_id.
    QJsonObject form(const QString &bankTypeId) {
        return result(m_demo.memberCall(u"manualDepositForm"_s, m_token, {{u"bankTypeId"_s, bankTypeId}}));
    }
    // Used for the default member; another member's request goes through memberCall directly, with
    // its name.
    QJsonObject deposit(const QString &bankTypeId, const QString &secureId, const QString &amount,
                        const QString &token) {
        return m_demo.memberCall(u"manualDepositRequest"_s, token,
                                 {{u"bankTypeId"_s, bankTypeId},
                                  {u"secure_id"_s, secureId},
                                  {u"amount"_s, amount},
                                  {u"is_mobile"_s, u"1"_s},
                                  {u"promo_cms_id"_s, QString()}});
    }
    // Each call counts as one poll of the last result, and the decision tests depend on the exact
    // number of calls.
    QString lastStatus() {
        return result(m_demo.memberCall(u"manualDepositLastResult"_s, m_token)).value(u"status").toString();
    }

    DemoPlatform m_demo;
    QString m_token;
};

void TestDemoPlatformManualDeposit::accountsDifferInBranchAndPicture_data() {
    // Rows pair a channel with whether its form has a branch, a QR picture and an exchange rate;
    // of these rows only the coin channel 401 has a rate.
    QTest::addColumn<QString>("bankTypeId");
    QTest::addColumn<bool>("branch");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("rate");
    QTest::newRow("bank with both") << u"301"_s << true << true << QString();
    QTest::newRow("bank with neither") << u"303"_s << false << false << QString();
    QTest::newRow("bank with a branch only") << u"304"_s << true << false << QString();
    QTest::newRow("coin") << u"401"_s << false << true << u"7.12"_s;
}

void TestDemoPlatformManualDeposit::accountsDifferInBranchAndPicture() {
    QFETCH(QString, bankTypeId);
    QFETCH(bool, branch);
    QFETCH(bool, picture);
    QFETCH(QString, rate);
    const QJsonObject account = form(bankTypeId);
    QCOMPARE(account.value(u"bankTypeId").toString(), bankTypeId);
    // A branch counts as present only when its text is non-empty, so a missing key and an empty
    // string both mean none.
    QCOMPARE(!account.value(u"branch").toString().isEmpty(), branch);
    // account_image is a full URL built from baseUrl and the channel id, or empty without a
    // picture; the picture itself must never come inline as qr_picture.
    QCOMPARE(account.value(u"account_image").toString(),
             picture ? m_demo.baseUrl() + u"/images/qr/%1.png"_s.arg(bankTypeId) : QString());
    QCOMPARE(account.value(u"exchange_rate").toString(), rate);
    QVERIFY(!account.contains(u"qr_picture"));
    // A fresh reference on every call.
    QVERIFY(form(bankTypeId).value(u"secure_id").toString() != account.value(u"secure_id").toString());
}

void TestDemoPlatformManualDeposit::qrPictureEncodesThePaymentData_data() {
    // A bank picture holds the account number and holder on two lines, the coin picture holds the
    // address alone; a channel without a picture and an unknown channel both answer 404.
    QTest::addColumn<QString>("bankTypeId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("data");
    QTest::newRow("bank: number and holder")
        << u"301"_s << 200 << u"6222 0240 0012 3456 789\n深圳市鑫盛贸易有限公司"_s;
    QTest::newRow("coin: the address") << u"401"_s << 200 << u"TXyz9QdemoWa11etAddre55ForTronUSDT"_s;
    QTest::newRow("account without a picture") << u"303"_s << 404 << QString();
    QTest::newRow("no such account") << u"999"_s << 404 << QString();
}

void TestDemoPlatformManualDeposit::qrPictureEncodesThePaymentData() {
    QFETCH(QString, bankTypeId);
    QFETCH(int, status);
    QFETCH(QString, data);
    int gotStatus = 0;
    const QByteArray png = m_demo.get(u"/images/qr/%1.png"_s.arg(bankTypeId), &gotStatus);
    QCOMPARE(gotStatus, status);
    // Non-200 rows end here; only real pictures are decoded.
    if (status != 200)
        return;
    QVERIFY(png.startsWith("\x89PNG"));
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    // The check needs a barcode reader on PATH; without one the test fails instead of being
    // skipped.
    QVERIFY2(!zbarimg.isEmpty(), "zbarimg (Debian's zbar-tools) is needed; scripts/deps.sh installs it");
    // The decoder reads files, so the bytes go to a temporary file whose name ends in .png;
    // QTemporaryFile fills in XXXXXX with a unique part.
    QTemporaryFile file(QDir::tempPath() + u"/qr-XXXXXX.png"_s);
    QVERIFY(file.open());
    file.write(png);
    // Closing flushes the bytes before the decoder opens the file; QTemporaryFile still removes it
    // when it goes out of scope.
    file.close();
    QProcess decoder;
    decoder.start(zbarimg, {u"--raw"_s, u"-q"_s, u"-Sbinary"_s, file.fileName()});
    // Waits up to 20 seconds, so a hung decoder fails the test instead of blocking it.
    QVERIFY(decoder.waitForFinished(20000));
    // In binary mode the data comes as it is, without a line end of its own.
    QCOMPARE(QString::fromUtf8(decoder.readAllStandardOutput()), data);
}

void TestDemoPlatformManualDeposit::referenceIsBoundToItsChannelAndMember() {
    // The reference comes from channel 301's form.
    const QString reference = form(u"301"_s).value(u"secure_id").toString();
    QVERIFY(!reference.isEmpty());
    // Another channel, or another member, cannot use it...
    QCOMPARE(deposit(u"302"_s, reference, u"500"_s, m_token).value(u"code").toInt(), 104);
    // The second member sends the first member's reference on the right channel, and the same code
    // 104 as for the wrong channel is expected.
    const QString other = m_demo.login(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    QCOMPARE(
        m_demo
            .memberCall(u"manualDepositRequest"_s, other,
                        {{u"bankTypeId"_s, u"301"_s}, {u"secure_id"_s, reference}, {u"amount"_s, u"500"_s}},
                        DemoPlatform::secondUser)
            .value(u"code")
            .toInt(),
        104);
    // ...and the channel it was issued for still can.
    QCOMPARE(deposit(u"301"_s, reference, u"500"_s, m_token).value(u"success").toBool(), true);
}

void TestDemoPlatformManualDeposit::depositIsDecidedAfterThreeProcessingAnswers_data() {
    // Per the row names, a whole amount ending in 4 is declined and others approved, with the
    // cents left out of the check: 213.40 is approved and credited as 213.4.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("record");
    QTest::addColumn<double>("credit");
    QTest::newRow("approved") << u"500"_s << u"success"_s << u"成功"_s << 500.0;
    QTest::newRow("ends in 4: declined") << u"104"_s << u"declined"_s << u"已拒绝"_s << 0.0;
    QTest::newRow("cents do not count") << u"213.40"_s << u"success"_s << u"成功"_s << 213.4;
}

void TestDemoPlatformManualDeposit::depositIsDecidedAfterThreeProcessingAnswers() {
    QFETCH(QString, amount);
    QFETCH(QString, status);
    QFETCH(QString, record);
    QFETCH(double, credit);
    // History must show the deposit as under review right after the request, before any poll.
    const QString reference = form(u"302"_s).value(u"secure_id").toString();
    QVERIFY(deposit(u"302"_s, reference, amount, m_token).value(u"success").toBool());
    QCOMPARE(m_demo.member().value(u"history").toArray().first().toObject().value(u"status").toString(),
             u"审核中"_s);
    const double before = m_demo.member().value(u"mainwallet").toDouble();
    // The first three polls must answer processing; the fourth gives the decision and the fifth
    // repeats it.
    for (int poll = 0; poll < 3; ++poll)
        QCOMPARE(lastStatus(), u"processing"_s);
    QCOMPARE(lastStatus(), status);
    QCOMPARE(lastStatus(), status);
    // The credit is applied once although two polls returned the decision: 500 more for an
    // approved 500, nothing for a declined 104.
    QCOMPARE(m_demo.member().value(u"mainwallet").toDouble(), before + credit);
    QCOMPARE(m_demo.member().value(u"history").toArray().first().toObject().value(u"status").toString(),
             record);
}

void TestDemoPlatformManualDeposit::heldDepositStaysProcessingUntilSettled() {
    QVERIFY(!m_demo.holdManualDeposit()); // nothing to hold yet
    const QString reference = form(u"301"_s).value(u"secure_id").toString();
    // Channel 301 is used here, unlike the decision test's 302.
    QVERIFY(deposit(u"301"_s, reference, u"300"_s, m_token).value(u"success").toBool());
    // While held, six polls, twice the usual three, still answer processing.
    QVERIFY(m_demo.holdManualDeposit());
    for (int poll = 0; poll < 6; ++poll)
        QCOMPARE(lastStatus(), u"processing"_s);
    // With holdManualDeposit(1), exactly one more processing answer comes before the platform
    // decides on its own, here success for 300.
    QVERIFY(m_demo.holdManualDeposit(1));
    QCOMPARE(lastStatus(), u"processing"_s);
    QCOMPARE(lastStatus(), u"success"_s);
    // A deposit that already reads success can still be settled as declined, and the next poll
    // reports that.
    QVERIFY(m_demo.settleManualDeposit(u"declined"_s));
    QCOMPARE(lastStatus(), u"declined"_s);
}

// Generates main, which runs each private slot of the class as a test.
QTEST_MAIN(TestDemoPlatformManualDeposit)
#include "tst_DemoPlatformManualDeposit.moc"
