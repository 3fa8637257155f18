/*
 * Tests the account history query getPlayerReports by record type, day range and platform filter,
 * plus the game platform list and the hook that switches it. Dates are built relative to today by
 * day(), so the seeded records are expected at fixed distances from the current day, not at fixed
 * dates. init() gives each test a reset platform and a fresh token, and reports() always sends all
 * four query fields.
 */
#include "support/DemoPlatform.h"

#include <QDate>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Formats today minus daysAgo as yyyy-MM-dd, the form shared by the query and the record dates:
// day(0) is today, day(1) yesterday.
QString day(int daysAgo) {
    return QDate::currentDate().addDays(-daysAgo).toString(u"yyyy-MM-dd");
}

} // namespace

// The account history as the demo platform serves it: six types, inclusive days, the platform filter.
class TestDemoPlatformReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_demo.start()); }
    void init() {
        QVERIFY(m_demo.reset());
        m_token = m_demo.login();
        QVERIFY(!m_token.isEmpty());
    }

    void recordsByTypeAndDays_data();
    void recordsByTypeAndDays();
    void refusedQueries_data();
    void refusedQueries();
    void seededOddities();
    void platformsWithOneNumericId();
    void platformsListedAsSwitched();

private:
    // game_platform_id is always sent, empty unless a platform is given.
    QJsonObject reports(const QString &type, const QString &from, const QString &to,
                        const QString &platform = QString()) const {
        return m_demo.memberCall(u"getPlayerReports"_s, m_token,
                                 {{u"trans_type"_s, type},
                                  {u"time_from"_s, from},
                                  {u"time_to"_s, to},
                                  {u"game_platform_id"_s, platform}});
    }

    DemoPlatform m_demo;
    QString m_token;
};

void TestDemoPlatformReports::recordsByTypeAndDays_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("fromDaysAgo");
    QTest::addColumn<int>("toDaysAgo");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("count");
    // Counts follow the seeded records; both ends of a range count, so 4 to 1 days ago covers four
    // days.
    QTest::newRow("game today") << u"game"_s << 0 << 0 << QString() << 2;
    QTest::newRow("game, both ends inclusive") << u"game"_s << 4 << 1 << QString() << 4;
    QTest::newRow("game on one platform") << u"game"_s << 9 << 0 << u"1"_s << 2;
    QTest::newRow("the filter also goes with other types") << u"cashback"_s << 9 << 0 << u"2"_s << 1;
    // deposit ignores the platform filter and returns all three in the range, and a start after
    // the end gives zero records with success, not an error.
    QTest::newRow("types without platforms ignore it") << u"deposit"_s << 9 << 0 << u"2"_s << 3;
    QTest::newRow("start after the end") << u"deposit"_s << 0 << 5 << QString() << 0;
    QTest::newRow("withdrawal") << u"withdrawal"_s << 9 << 0 << QString() << 2;
    QTest::newRow("promo") << u"promo"_s << 9 << 0 << QString() << 2;
}

void TestDemoPlatformReports::recordsByTypeAndDays() {
    QFETCH(QString, type);
    QFETCH(int, fromDaysAgo);
    QFETCH(int, toDaysAgo);
    QFETCH(QString, platform);
    QFETCH(int, count);
    const QJsonObject reply = reports(type, day(fromDaysAgo), day(toDaysAgo), platform);
    QCOMPARE(reply.value(u"success").toBool(), true);
    const QJsonArray records = reply.value(u"result").toArray();
    QCOMPARE(records.size(), count);
    for (const QJsonValue &value : records) {
        // The from check compares whole strings, and a date followed by a time sorts after the
        // bare date; the to check keeps the first ten characters so a time later on the last day
        // still counts.
        QVERIFY(value.toObject().value(u"request_date").toString() >= day(fromDaysAgo));
        QVERIFY(value.toObject().value(u"request_date").toString().left(10) <= day(toDaysAgo));
    }
}

void TestDemoPlatformReports::refusedQueries_data() {
    // Refusals cover an unknown type and two bad start dates, one not a date at all and one shaped
    // like a date but naming a day that does not exist, both with the same message.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown type") << u"lottery"_s << day(0) << u"未知的记录类型"_s;
    QTest::newRow("not a date") << u"deposit"_s << u"yesterday"_s << u"日期格式不正确"_s;
    QTest::newRow("no such day") << u"deposit"_s << u"2026-02-30"_s << u"日期格式不正确"_s;
}

void TestDemoPlatformReports::refusedQueries() {
    QFETCH(QString, type);
    QFETCH(QString, from);
    QFETCH(QString, message);
    const QJsonObject reply = reports(type, from, day(0));
    // toBool(true) makes a missing success read as true, so the check passes only when the reply
    // says false outright.
    QCOMPARE(reply.value(u"success").toBool(true), false);
    QCOMPARE(reply.value(u"message").toString(), message);
}

// A game record without a platform and a transfer whose text names no direction.
void TestDemoPlatformReports::seededOddities() {
    const QJsonArray games = reports(u"game"_s, day(2), day(2)).value(u"result").toArray();
    QCOMPARE(games.size(), 1);
    // toString with a default returns the default for a missing or non-string value, so the
    // platform key must be present as an empty string.
    QCOMPARE(games.first().toObject().value(u"game_platform").toString(u"x"_s), QString());
    const QJsonArray transfers = reports(u"transfer"_s, day(2), day(2)).value(u"result").toArray();
    QCOMPARE(transfers.size(), 1);
    // The transfer's text must not contain the direction phrase.
    QVERIFY(!transfers.first().toObject().value(u"transaction_type").toString().contains(u"转款到"_s));
}

void TestDemoPlatformReports::platformsWithOneNumericId() {
    const QJsonArray platforms =
        m_demo.memberCall(u"listGamePlatforms"_s, m_token).value(u"result").toArray();
    // More than two platforms, each id a JSON number or a string, and exactly one a number.
    QVERIFY(platforms.size() > 2);
    int numeric = 0;
    for (const QJsonValue &platform : platforms) {
        const QJsonValue id = platform.toObject().value(u"id");
        numeric += id.isDouble() ? 1 : 0;
        QVERIFY(id.isDouble() || id.isString());
    }
    QCOMPARE(numeric, 1);
}

// A test can list fewer platforms, in another order, or none, until reset; an unknown id is refused.
void TestDemoPlatformReports::platformsListedAsSwitched() {
    // listed() asks the server again on each call and keeps only the system codes, in the order
    // served.
    const auto listed = [this] {
        QStringList codes;
        for (const QJsonValue &platform :
             m_demo.memberCall(u"listGamePlatforms"_s, m_token).value(u"result").toArray())
            codes << platform.toObject().value(u"system_code").toString();
        return codes;
    };
    const QStringList seeded = listed();
    // Ids are listed in the order given: 3 then 1 yields MG then AG.
    QVERIFY(m_demo.listGamePlatforms({3, 1}));
    QCOMPARE(listed(), (QStringList{u"MG"_s, u"AG"_s}));
    // An empty id list is accepted and lists no platforms.
    QVERIFY(m_demo.listGamePlatforms({}));
    QCOMPARE(listed(), QStringList());
    // A list with the unknown id 99 is refused as a whole and leaves the empty list in place.
    QVERIFY(!m_demo.listGamePlatforms({1, 99}));
    QCOMPARE(listed(), QStringList());
    // reset restores the seeded list; login follows it, as in init().
    QVERIFY(m_demo.reset());
    m_token = m_demo.login();
    QCOMPARE(listed(), seeded);
}

// Runs the tests with a QCoreApplication only, since none of them needs a GUI.
QTEST_GUILESS_MAIN(TestDemoPlatformReports)
#include "tst_DemoPlatformReports.moc"
