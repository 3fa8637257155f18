// A channel's deposit limits as the platform sends them: whole yuan, read without undefined products; a limit
// beyond what money holds, one the platform did not set and a maximum below the minimum are no limit.
#include "funds/model/AutoConfirmBodyModel.h"
#include "funds/model/DepositBodyModel.h"
#include "funds/model/DepositLimit.h"
#include "funds/model/ManualConfirmBodyModel.h"

#include <QTest>
#include <limits>

using kit::Money;
using namespace Qt::StringLiterals;

class tst_DepositLimit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void limitsFromTheReply_data();
    void limitsFromTheReply();
    void limitsOfAChannel_data();
    void limitsOfAChannel();
};

void tst_DepositLimit::limitsFromTheReply_data() {
    QTest::addColumn<QByteArray>(
        "sent");                       // "minDeposit" and "maxDeposit" of a channel, as the reply writes it
    QTest::addColumn<QString>("text"); // as the card and the form show it
    QTest::newRow("plain") << QByteArray("5000") << u"¥5000.00"_s;
    QTest::newRow("as text") << QByteArray(R"("5000")") << u"¥5000.00"_s;
    QTest::newRow("negative") << QByteArray("-20") << u"不限"_s;
    QTest::newRow("the largest that fits") << QByteArray("9223372036854") << u"¥9223372036854.00"_s;
    QTest::newRow("the first beyond") << QByteArray("9223372036855") << u"不限"_s;
    QTest::newRow("1e20") << QByteArray("1e20") << u"不限"_s;
    QTest::newRow("\"1e20\"") << QByteArray(R"("1e20")") << u"不限"_s;
    QTest::newRow("-1e20") << QByteArray("-1e20") << u"不限"_s;
    QTest::newRow("the largest integer") << QByteArray("9223372036854775807") << u"不限"_s;
    QTest::newRow("past the largest integer") << QByteArray("92233720368547758070") << u"不限"_s;
}

void tst_DepositLimit::limitsFromTheReply() {
    QFETCH(QByteArray, sent);
    QFETCH(QString, text);
    const DepositBodyModel channel = kit::fromJson<DepositBodyModel>(
        kit::Json::parse("{\"minDeposit\":" + sent + ",\"maxDeposit\":" + sent + "}"));
    for (const qint64 yuan : {channel.minDeposit, channel.maxDeposit}) {
        const DepositLimit limit(yuan);
        QCOMPARE(limit.text(), text);
        const Money smallest = Money::fromUnits(std::numeric_limits<qint64>::min());
        const Money largest = Money::fromUnits(std::numeric_limits<qint64>::max());
        if (!limit.amount()) {
            // No limit: nothing is too little or too much.
            QVERIFY(limit.isReachedBy(smallest) && limit.isKeptBy(largest));
            continue;
        }
        const Money exact = *limit.amount();
        QVERIFY(limit.isReachedBy(exact) && limit.isKeptBy(exact));
        QVERIFY(!limit.isReachedBy(exact - Money::fromUnits(1)));
        QVERIFY(!limit.isKeptBy(exact + Money::fromUnits(1)));
    }
}

void tst_DepositLimit::limitsOfAChannel_data() {
    QTest::addColumn<QByteArray>(
        "sent"); // the channel's members, as the list, the form or the account write them
    QTest::addColumn<QString>("range"); // the range as the channel list shows it
    QTest::addColumn<bool>("takes500");
    QTest::newRow("missing") << QByteArray(R"({})") << u"不限"_s << true;
    QTest::newRow("null") << QByteArray(R"({"minDeposit":null,"maxDeposit":null})") << u"不限"_s << true;
    QTest::newRow("empty text") << QByteArray(R"({"minDeposit":"","maxDeposit":""})") << u"不限"_s << true;
    QTest::newRow("zero") << QByteArray(R"({"minDeposit":0,"maxDeposit":0})") << u"不限"_s << true;
    QTest::newRow("zero as text") << QByteArray(R"({"minDeposit":"0","maxDeposit":"0"})") << u"不限"_s
                                  << true;
    QTest::newRow("only a minimum") << QByteArray(R"({"minDeposit":100})") << u"¥100.00-不限"_s << true;
    QTest::newRow("only a maximum") << QByteArray(R"({"maxDeposit":"5000"})") << u"不限-¥5000.00"_s << true;
    QTest::newRow("only a maximum, too low")
        << QByteArray(R"({"maxDeposit":200})") << u"不限-¥200.00"_s << false;
    QTest::newRow("maximum below the minimum")
        << QByteArray(R"({"minDeposit":1000,"maxDeposit":100})") << u"¥1000.00-不限"_s << false;
    QTest::newRow("maximum below the minimum, 500 reaches it")
        << QByteArray(R"({"minDeposit":300,"maxDeposit":100})") << u"¥300.00-不限"_s << true;
    QTest::newRow("equal") << QByteArray(R"({"minDeposit":500,"maxDeposit":500})") << u"¥500.00-¥500.00"_s
                           << true;
    QTest::newRow("normal") << QByteArray(R"({"minDeposit":100,"maxDeposit":5000})") << u"¥100.00-¥5000.00"_s
                            << true;
    QTest::newRow("normal, above 500")
        << QByteArray(R"({"minDeposit":1000,"maxDeposit":5000})") << u"¥1000.00-¥5000.00"_s << false;
}

// The list's channel, the online form and the manual account read their limits alike.
void tst_DepositLimit::limitsOfAChannel() {
    QFETCH(QByteArray, sent);
    QFETCH(QString, range);
    QFETCH(bool, takes500);
    const kit::Json json = kit::Json::parse(sent);
    const QList<DepositLimits> read = {DepositLimits::of(kit::fromJson<DepositBodyModel>(json)),
                                       DepositLimits::of(kit::fromJson<AutoConfirmBodyModel>(json)),
                                       DepositLimits::of(kit::fromJson<ManualConfirmBodyModel>(json))};
    const Money fiveHundred = Money::fromWholeYuan(500).value();
    for (const DepositLimits &limits : read) {
        QCOMPARE(limits.text(u"-"), range);
        QCOMPARE(limits.minimum().isReachedBy(fiveHundred) && limits.maximum().isKeptBy(fiveHundred),
                 takes500);
    }
}

QTEST_APPLESS_MAIN(tst_DepositLimit)
#include "tst_DepositLimit.moc"
