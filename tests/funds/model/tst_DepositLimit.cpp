// A channel's deposit limits as the platform sends them: whole yuan, read without undefined products, and a
// limit beyond what money holds is no limit.
#include "funds/model/DepositBodyModel.h"
#include "funds/model/DepositLimit.h"

#include <QTest>
#include <limits>

using kit::Money;
using namespace Qt::StringLiterals;

class tst_DepositLimit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void limitsFromTheReply_data();
    void limitsFromTheReply();
};

void tst_DepositLimit::limitsFromTheReply_data() {
    QTest::addColumn<QByteArray>(
        "sent");                       // "minDeposit" and "maxDeposit" of a channel, as the reply writes it
    QTest::addColumn<QString>("text"); // as the card and the form show it
    QTest::newRow("plain") << QByteArray("5000") << u"¥5000.00"_s;
    QTest::newRow("as text") << QByteArray(R"("5000")") << u"¥5000.00"_s;
    QTest::newRow("negative") << QByteArray("-20") << u"¥-20.00"_s;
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

QTEST_APPLESS_MAIN(tst_DepositLimit)
#include "tst_DepositLimit.moc"
