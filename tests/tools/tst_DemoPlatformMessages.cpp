/*
 * Tests the demo platform's profile edits and the member's message threads with the operator.
 * init() resets the platform and logs the demo member in before each test. thread() reads one
 * conversation by messageId through whichever DemoPlatform it is given, so the same helper serves
 * both the shared server and a second server started inside one test.
 */
#include "support/DemoPlatform.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Every key each inbox entry must carry; the check looks only at presence, not at values.
const QStringList inboxKeys{u"recepient"_s,  u"date"_s,      u"message_type"_s,     u"status"_s,
                            u"deleted_at"_s, u"messageId"_s, u"session"_s,          u"subject"_s,
                            u"deleted"_s,    u"adminId"_s,   u"playerId"_s,         u"admin_unread"_s,
                            u"sender"_s,     u"detail"_s,    u"deleted_by"_s,       u"player_unread"_s,
                            u"message"_s,    u"flag"_s,      u"messageDetailsId"_s, u"recipient"_s};
}

// The demo platform's profile edits and the member's conversations with the operator.
class TestDemoPlatformMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_demo.start()); }
    void init() {
        QVERIFY(m_demo.reset());
        m_token = m_demo.login();
        QVERIFY(!m_token.isEmpty());
    }

    void profileEdits_data();
    void profileEdits();
    void inboxHasEveryKeyAndOneOddDate();
    void threadComesNewestFirst();
    void operatorAnswersOnlyWhenAsked();

private:
    // Returns the result array of the message call for one thread; a result that is not an array
    // gives an empty array.
    QJsonArray thread(DemoPlatform &demo, const QString &token, const QString &messageId) const {
        return demo.memberCall(u"message"_s, token, {{u"messageId"_s, messageId}}).value(u"result").toArray();
    }

    DemoPlatform m_demo;
    QString m_token;
};

void TestDemoPlatformMessages::profileEdits_data() {
    // Rows cover a valid and an invalid mail address and two fields that refuse any edit, each
    // with the exact reply message.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("mail") << u"email"_s << u"new@example.com"_s << u"资料修改成功"_s;
    QTest::newRow("bad mail") << u"email"_s << u"new@"_s << u"格式不正确，请重新输入"_s;
    QTest::newRow("user name") << u"username"_s << u"other"_s << u"该资料不可修改"_s;
    // Withdrawals are checked against the real name.
    QTest::newRow("real name") << u"firstName"_s << u"王五"_s << u"该资料不可修改"_s;
}

void TestDemoPlatformMessages::profileEdits() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // The stored value is read before the edit so a refused edit can be shown to leave it as it
    // was.
    const QString before = m_demo.member().value(u"profile").toObject().value(field).toString();
    const QJsonObject reply =
        m_demo.memberCall(u"updatePlayerProfile2"_s, m_token, {{u"field"_s, field}, {u"value"_s, value}});
    QCOMPARE(reply.value(u"message").toString(), message);
    const bool saved = reply.value(u"success").toBool();
    // After the call the stored field must hold the new value when success is true and the old one
    // otherwise.
    QCOMPARE(m_demo.member().value(u"profile").toObject().value(field).toString(), saved ? value : before);
}

void TestDemoPlatformMessages::inboxHasEveryKeyAndOneOddDate() {
    const QJsonArray inbox =
        m_demo.memberCall(u"message"_s, m_token).value(u"result").toObject().value(u"messages").toArray();
    // The seeded inbox holds four entries.
    QCOMPARE(inbox.size(), 4);
    QStringList dates;
    for (const QJsonValue &entry : inbox) {
        for (const QString &key : inboxKeys)
            QVERIFY2(entry.toObject().contains(key), qPrintable(key));
        dates << entry.toObject().value(u"date").toString();
    }
    // Exactly three dates have the form yyyy-MM-dd HH:mm:ss, so one seeded date must not.
    QCOMPARE(dates.filter(QRegularExpression(u"^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"_s)).size(), 3);
}

void TestDemoPlatformMessages::threadComesNewestFirst() {
    // Thread 7002 holds three messages with the newest first; the middle one keeps its raw bold
    // tag.
    const QJsonArray messages = thread(m_demo, m_token, u"7002"_s);
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages.first().toObject().value(u"message").toString(), u"好的，谢谢。"_s);
    QVERIFY(messages.at(1).toObject().value(u"message").toString().contains(u"<b>"_s));
    // The newest message of thread 7003 holds an https address and runs over 100 characters.
    const QString address =
        thread(m_demo, m_token, u"7003"_s).first().toObject().value(u"message").toString();
    QVERIFY(address.contains(u"https://"_s) && address.size() > 100);
    // A message added to 7002 must be first in the thread at the next read.
    QCOMPARE(
        m_demo.memberCall(u"addMessage"_s, m_token, {{u"messageId"_s, u"7002"_s}, {u"message"_s, u"新"_s}})
            .value(u"message")
            .toString(),
        u"发送成功"_s);
    QCOMPARE(thread(m_demo, m_token, u"7002"_s).first().toObject().value(u"message").toString(), u"新"_s);
}

// Off unless the server is started with a delay; with one, the answer shows at a later read.
void TestDemoPlatformMessages::operatorAnswersOnlyWhenAsked() {
    QVERIFY(
        m_demo.memberCall(u"addMessage"_s, m_token, {{u"messageId"_s, u"7001"_s}, {u"message"_s, u"在吗"_s}})
            .value(u"success")
            .toBool());
    // On the shared server the newest entry is the member's own message, flagged player.
    QCOMPARE(thread(m_demo, m_token, u"7001"_s).first().toObject().value(u"flag").toString(), u"player"_s);

    // A second server with a 300 ms operator delay runs beside m_demo, with its own login and
    // data.
    DemoPlatform answering;
    QVERIFY(answering.start({u"--operator-answer-ms"_s, u"300"_s}));
    const QString token = answering.login();
    QVERIFY(
        answering.memberCall(u"addMessage"_s, token, {{u"messageId"_s, u"7001"_s}, {u"message"_s, u"在吗"_s}})
            .value(u"success")
            .toBool());
    // The thread is read again and again until the newest flag is admin or 10 seconds pass.
    QTRY_COMPARE_WITH_TIMEOUT(
        thread(answering, token, u"7001"_s).first().toObject().value(u"flag").toString(), u"admin"_s, 10000);
    // The size check guards against the answer being added more than once across the repeated
    // reads.
    QCOMPARE(thread(answering, token, u"7001"_s).size(), 3);
}

// Generates main, which runs each private slot of the class as a test.
QTEST_MAIN(TestDemoPlatformMessages)
#include "tst_DemoPlatformMessages.moc"
