/*
 * Tests the app model's small helpers. They cover the notification name constants, matchesRegex on
 * patterns as operators write them, substringByOffsets, localizedJSONText, shortDateTime together
 * with the shared date formatter, and documentsPath. Most checks are data-driven: each *_data slot
 * adds rows, and the slot paired with it fetches a row and compares the helper's answer. asVariant
 * turns an optional string into a single value that one comparison can check.
 */
#include "app/model/AppNotifications.h"
#include "app/model/DateFormatter.h"
#include "app/model/DocumentsDirectory.h"
#include "app/model/TextPatterns.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {
// None becomes an invalid variant, so one comparison covers both the presence and the text.
QVariant asVariant(const std::optional<QString> &text) {
    // An empty string gives a valid variant holding "", which stays distinct from none; the "empty
    // chinese" row depends on that.
    return text ? QVariant(*text) : QVariant();
}
} // namespace

class TestAppModelHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnvironment::init(); }

    void notificationNames() {
        // Each constant's text equals its own identifier. Code that posts or observes the literal
        // string would miss the notification if one of them changed.
        QCOMPARE(kUserLoginNotification, QStringLiteral("kUserLoginNotification"));
        QCOMPARE(kTokenCheckNotification, QStringLiteral("kTokenCheckNotification"));
        QCOMPARE(kPresentImagePickerNotification, QStringLiteral("kPresentImagePickerNotification"));
    }

    // Patterns as an operator writes them for the phone: its escapes and its Unicode-aware classes.
    void regex_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("matches");
        // Decodes the literals from UTF-8 so that the Chinese and emoji subjects reach the QString
        // intact.
        const auto row = [](const char *name, const char *pattern, const char *subject, bool matches) {
            QTest::newRow(name) << QString::fromUtf8(pattern) << QString::fromUtf8(subject) << matches;
        };
        // Unanchored patterns match anywhere in the subject: \d+ finds 12 inside ab12.
        row("anywhere", R"(\d+)", "ab12", true);
        row("anchored whole", "^[a-z]{4,16}$", "alice", true);
        row("anchored fails", "^[a-z]{4,16}$", "alice!", false);
        row("no match", "x", "abc", false);
        row("chinese name, \\u range", R"(^[\u4e00-\u9fa5]+$)", "张三", true);
        row("chinese name, latin refused", R"(^[\u4e00-\u9fa5]+$)", "zhang", false);
        row("chinese name, length", R"(^[\u4e00-\u9fa5]{2,10}$)", "张", false);
        row("chinese name with middle dot", R"(^[\u4e00-\u9fa5\u00b7]{2,20}$)", "阿卜杜·热合曼", true);
        row("chinese name, \\x{} range", R"(^[\x{4e00}-\x{9fa5}]+$)", "张三", true);
        // \w and \b are Unicode-aware here: Chinese characters count as word characters and a
        // blank does not.
        row("word class takes chinese", R"(^\w+$)", "张三", true);
        row("word class refuses a blank", R"(^\w+$)", "张 三", false);
        row("word boundary around chinese", R"(\b李四\b)", "李四", true);
        // Needs exactly 11 digits. 1381234567 has only 10, and 12812345678 fails on its second
        // digit, 2.
        row("mobile number", R"(^1[3-9]\d{9}$)", "13812345678", true);
        row("mobile number, short", R"(^1[3-9]\d{9}$)", "1381234567", false);
        row("mobile number, wrong prefix", R"(^1[3-9]\d{9}$)", "12812345678", false);
        row("letters and digits", "^[a-zA-Z0-9]{6,16}$", "abc123", true);
        row("letters and digits, underscore", "^[a-zA-Z0-9]{6,16}$", "abc_123", false);
        // abc123 has a letter and a digit and is 6 long, so it passes; abcdef has no digit and
        // fails the second look-ahead.
        row("both letters and digits", R"(^(?=.*[a-zA-Z])(?=.*\d)[a-zA-Z\d]{6,12}$)", "abc123", true);
        row("both, letters only", R"(^(?=.*[a-zA-Z])(?=.*\d)[a-zA-Z\d]{6,12}$)", "abcdef", false);
        row("bank card", R"(^\d{16,19}$)", "6222020200112233445", true);
        row("mail", R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)", "li.si@example.cn", true);
        // \U with eight hex digits names a code point beyond the Basic Multilingual Plane, which
        // is one character stored in two QChars.
        row("upper \\U escape", R"(^\U0001F600$)", "😀", true);
        row("escaped backslash before u", R"(^\\u0041$)", R"(\u0041)", true);
        row("escaped backslash is not A", R"(^\\u0041$)", "A", false);
        row("quoted text stays literal", R"(^\Q\u0041\E$)", R"(\u0041)", true);
        row("short \\u escape does not compile", R"(^\u41$)", "A", false);
        row("bad pattern", "([a-z", "abc", false);
        // An empty pattern matches nothing, not even an empty subject.
        row("empty pattern", "", "abc", false);
        row("empty pattern, empty subject", "", "", false);
        // 50000 a's followed by '!' make every anchored attempt fail, which sends these nested and
        // ambiguous repeats into exponential backtracking. Each row expects false, so matchesRegex
        // must stop and report no match instead of hanging.
        const QByteArray longRun = QByteArray(50000, 'a') + '!';
        QTest::newRow("nested repeat on a long subject") << "(a+)+$" << QString::fromLatin1(longRun) << false;
        QTest::newRow("alternation blow-up") << "^(a|a)*$" << QString::fromLatin1(longRun) << false;
        QTest::newRow("words and blanks blow-up")
            << R"(^(\w+\s?)*$)" << QString::fromLatin1(longRun) << false;
        // Back-references and look-arounds, and a pattern that raises the engine's limit from inside.
        for (const int length : {5000, 32767}) {
            const QString run = QString(length - 1, u'a') + u'!';
            QTest::addRow("back-reference, %d", length) << R"((a*)\1$)" << run << false;
            QTest::addRow("word back-reference, %d", length) << R"((\w*)\1$)" << run << false;
            QTest::addRow("look-ahead in a repeat, %d", length)
                << "(?:(?=.*x).)*$" << QString(length - 2, u'a') + u"xb" << false;
            // A (*LIMIT_MATCH=...) at the start of a pattern asks the engine for a higher match
            // limit; the row still expects false.
            QTest::addRow("limit raised inside, %d", length)
                << "(*LIMIT_MATCH=2000000000)(a+)+$" << run << false;
        }
        // Anchored on 64 a's, (a*) takes 32 and \1 the other 32. This shows the back-reference
        // rows above fail for want of a match, not because back-references are refused.
        QTest::newRow("back-reference that fits") << R"(^(a*)\1$)" << QString(64, u'a') << true;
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
        // dropStart characters come off the front and dropEnd off the back: abcdef less 1 and 2
        // leaves bcd.
        QTest::newRow("middle") << "abcdef" << 1 << 2 << "bcd";
        QTest::newRow("none dropped") << "abc" << 0 << 0 << "abc";
        QTest::newRow("two chars, 1 and 1") << "ab" << 1 << 1 << "";
        QTest::newRow("all dropped") << "abc" << 3 << 0 << "";
        QTest::newRow("chinese") << "存款金额" << 1 << 1 << "款金";
        // Counts user-perceived characters: the thumbs-up with its skin-tone modifier is one, so
        // dropping one from each side leaves it whole.
        QTest::newRow("emoji counts once") << "a👍🏽b" << 1 << 1 << "👍🏽";
        // When the drops add up to more than the length (2 + 5 > 3), the result is empty rather
        // than an error.
        QTest::newRow("too many") << "abc" << 2 << 5 << "";
        QTest::newRow("start past end") << "abc" << 10 << 0 << "";
        // A negative count drops nothing: -4 from the front and 1 from the back of abc leaves ab,
        // and 1 and -1 leave bc.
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
        // The result is the string under key "2" of the JSON object that follows the prefix.
        QTest::newRow("three languages")
            << "_json:{\"1\":\"Bank\",\"2\":\"银行\",\"3\":\"ธนาคาร\"}" << QVariant("银行");
        QTest::newRow("empty chinese") << "_json:{\"1\":\"Bank\",\"2\":\"\"}" << QVariant("");
        // The first six characters are skipped without being checked, so any prefix of that length
        // works.
        QTest::newRow("prefix not checked") << "XXXXXX{\"2\":\"银行\"}" << QVariant("银行");
        QTest::newRow("no chinese") << "_json:{\"1\":\"Bank\"}" << QVariant();
        // Key "2" must hold a string. A number gives none, and so does text that is not a JSON
        // object or is shorter than the prefix.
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
        // Drops the year: yyyy-MM-dd HH:mm:ss in, MM-dd HH:mm:ss out.
        QTest::newRow("full") << "2024-03-05 18:07:09" << QVariant("03-05 18:07:09");
        QTest::newRow("midnight") << "2023-12-31 00:00:00" << QVariant("12-31 00:00:00");
        QTest::newRow("server form") << "2021-03-05 08:09:10" << QVariant("03-05 08:09:10");
        QTest::newRow("leap day") << "2024-02-29 23:59:59" << QVariant("02-29 23:59:59");
        // The date must exist. 2023 has no 29 February, so the result is none.
        QTest::newRow("no leap day") << "2023-02-29 10:00:00" << QVariant();
        // Only the space-separated form is read: a T, a zone suffix or a date without a time gives
        // none.
        QTest::newRow("T form") << "2021-03-05T08:09:10" << QVariant();
        QTest::newRow("trailing zone") << "2021-03-05 08:09:10+08:00" << QVariant();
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
        // shortDateTime leaves the shared formatter in the output format after a success and in
        // the input format after a failure, and later users of the formatter see that state.
        QCOMPARE(sharedDateFormatter().dateFormat(),
                 result ? QStringLiteral("MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // A reading that the device's zone skips at a daylight-saving change is still that reading, and the
    // digits stay ASCII whatever the default locale.
    void shortDateIgnoresZoneAndLanguage() {
        // Switches to a zone with daylight saving and to an Arabic locale, then restores TZ and
        // the locale before either comparison, so a failed check cannot leak them into later
        // slots.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        tzset();
        const QLocale language;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        // 02:30 on 14 March 2021 does not exist in New York because the clocks jump from 02:00 to
        // 03:00, yet the result must still read 02:30.
        const auto result = shortDateTime(u"2021-03-14 02:30:00"_s);
        // Set by hand because the call before it left the formatter in its output format.
        sharedDateFormatter().setDateFormat(u"yyyy-MM-dd HH:mm:ss"_s);
        const QString now =
            sharedDateFormatter().stringFromDate(QDateTime(QDate(2021, 3, 5), QTime(8, 9, 10)));
        QLocale::setDefault(language);
        qputenv("TZ", zone);
        tzset();
        QCOMPARE(asVariant(result), QVariant(u"03-14 02:30:00"_s));
        // The digits must be ASCII even though the default locale is Arabic.
        QCOMPARE(now, u"2021-03-05 08:09:10"_s);
    }

    void documentsFolder() {
        // setDocumentsDirectoryForTesting points documentsPath at a fresh folder, and the empty
        // value turns that override off again.
        QTemporaryDir dir;
        setDocumentsDirectoryForTesting(dir.path());
        QCOMPARE(documentsPath(QStringLiteral("UserAccount.data")),
                 dir.filePath(QStringLiteral("UserAccount.data")));
        setDocumentsDirectoryForTesting({});
        // documentsPath gives an optional. Without the override only the last path component is
        // checked, since the real folder differs from one machine to another.
        QVERIFY(documentsPath(QStringLiteral("x"))->endsWith(QStringLiteral("/x")));
    }
};

QTEST_MAIN(TestAppModelHelpers)
#include "tst_AppModelHelpers.moc"
