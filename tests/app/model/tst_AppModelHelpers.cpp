#include "app/model/AppNotifications.h"
#include "app/model/DateFormatter.h"
#include "app/model/DocumentsDirectory.h"
#include "app/model/TextPatterns.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {
// None becomes an invalid variant, so one comparison covers both the presence and the text.
QVariant asVariant(const std::optional<QString> &text) {
    return text ? QVariant(*text) : QVariant();
}
} // namespace

class TestAppModelHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::init(); }

    void notificationNames() {
        QCOMPARE(kUserLoginNotification, QStringLiteral("kUserLoginNotification"));
        QCOMPARE(kTokenCheckNotification, QStringLiteral("kTokenCheckNotification"));
        QCOMPARE(kPresentImagePickerNotification, QStringLiteral("kPresentImagePickerNotification"));
    }

    void regex_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("matches");
        QTest::newRow("anywhere") << "\\d+"
                                  << "ab12" << true;
        QTest::newRow("anchored whole") << "^[a-z]{4,16}$"
                                        << "alice" << true;
        QTest::newRow("anchored fails") << "^[a-z]{4,16}$"
                                        << "alice!" << false;
        QTest::newRow("chinese") << "^[\\x{4e00}-\\x{9fa5}]+$"
                                 << "张三" << true;
        QTest::newRow("no match") << "x"
                                  << "abc" << false;
        QTest::newRow("bad pattern") << "([a-z"
                                     << "abc" << false;
        QTest::newRow("empty pattern") << ""
                                       << "abc" << false;
        QTest::newRow("empty pattern, empty subject") << ""
                                                      << "" << false;
    }
    void regex() {
        QFETCH(QString, pattern);
        QFETCH(QString, subject);
        QTEST(matchesRegex(pattern, subject), "matches");
    }

    void substring_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dropStart");
        QTest::addColumn<int>("dropEnd");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle") << "abcdef" << 1 << 2 << "bcd";
        QTest::newRow("none dropped") << "abc" << 0 << 0 << "abc";
        QTest::newRow("two chars, 1 and 1") << "ab" << 1 << 1 << "";
        QTest::newRow("all dropped") << "abc" << 3 << 0 << "";
        QTest::newRow("chinese") << "存款金额" << 1 << 1 << "款金";
        QTest::newRow("emoji counts once") << "a👍🏽b" << 1 << 1 << "👍🏽";
        QTest::newRow("too many") << "abc" << 2 << 5 << "";
        QTest::newRow("start past end") << "abc" << 10 << 0 << "";
        QTest::newRow("negative start") << "abc" << -4 << 1 << "ab";
        QTest::newRow("negative end") << "abc" << 1 << -1 << "bc";
        QTest::newRow("empty text") << "" << 1 << 1 << "";
    }
    void substring() {
        QFETCH(QString, text);
        QFETCH(int, dropStart);
        QFETCH(int, dropEnd);
        QTEST(substringByOffsets(text, dropStart, dropEnd), "expected");
    }

    void localizedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected"); // invalid: none
        QTest::newRow("three languages")
            << "_json:{\"1\":\"Bank\",\"2\":\"银行\",\"3\":\"ธนาคาร\"}" << QVariant("银行");
        QTest::newRow("empty chinese") << "_json:{\"1\":\"Bank\",\"2\":\"\"}" << QVariant("");
        QTest::newRow("prefix not checked") << "XXXXXX{\"2\":\"银行\"}" << QVariant("银行");
        QTest::newRow("no chinese") << "_json:{\"1\":\"Bank\"}" << QVariant();
        QTest::newRow("number value") << "_json:{\"2\":5}" << QVariant();
        QTest::newRow("not JSON") << "_json:银行" << QVariant();
        QTest::newRow("array") << "_json:[\"银行\"]" << QVariant();
        QTest::newRow("plain text") << "中国银行" << QVariant();
        QTest::newRow("short") << "_js" << QVariant();
    }
    void localizedText() {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        QCOMPARE(asVariant(localizedJSONText(text)), expected);
    }

    void shortDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("full") << "2024-03-05 18:07:09" << QVariant("03-05 18:07:09");
        QTest::newRow("midnight") << "2023-12-31 00:00:00" << QVariant("12-31 00:00:00");
        QTest::newRow("date only") << "2024-03-05" << QVariant();
        QTest::newRow("other format") << "2024/03/05 18:07:09" << QVariant();
        QTest::newRow("not a date") << "yesterday" << QVariant();
        QTest::newRow("month 13") << "2024-13-05 18:07:09" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
    }
    void shortDate() {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const auto result = shortDateTime(text);
        QCOMPARE(asVariant(result), expected);
        QCOMPARE(sharedDateFormatter().dateFormat(),
                 result ? QStringLiteral("MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    void documentsFolder() {
        QTemporaryDir dir;
        setDocumentsDirectoryForTesting(dir.path());
        QCOMPARE(documentsPath(QStringLiteral("UserAccount.data")),
                 dir.filePath(QStringLiteral("UserAccount.data")));
        setDocumentsDirectoryForTesting({});
        QVERIFY(documentsPath(QStringLiteral("x"))->endsWith(QStringLiteral("/x")));
    }
};

QTEST_MAIN(TestAppModelHelpers)
#include "tst_AppModelHelpers.moc"
