/*
 * Checks how kit::Json reads and writes JSON, using Qt Test's data-driven pattern: each _data slot
 * adds rows with QTest::newRow, and its paired slot reads them back with QFETCH. The rows check
 * that bad bytes parse to null and that chained lookups stay null without adding keys. They also
 * check the lenient text, integer, number and boolean readers with their fallbacks, that number
 * text keeps its exact digits, that merging works on objects only, and that compact output
 * reproduces the input.
 */
#include "platform/core/Json.h"

#include <QTest>

#include <limits>

using kit::Json;

class tst_Json : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseGivesNullForBytesThatAreNotJson_data();
    void parseGivesNullForBytesThatAreNotJson();
    void parseFragmentAcceptsBareValues_data();
    void parseFragmentAcceptsBareValues();
    void chainedLookupsOnMissingOrOtherKindsGiveNull();
    void stringView_data();
    void stringView();
    void stringValueOnlyForTexts();
    void numbersAsWritten_data();
    void numbersAsWritten();
    void integerView_data();
    void integerView();
    void numberView_data();
    void numberView();
    void booleanView_data();
    void booleanView();
    void sizeOfEachKind();
    void mergedPutsOtherMembersOverOwn();
    void mergedNeedsTwoObjects_data();
    void mergedNeedsTwoObjects();
    void compactJsonRoundTrips_data();
    void compactJsonRoundTrips();
};

// Every row must be rejected: empty input, non-JSON text, a truncated object, two top-level
// values, and a trailing comma inside an array.
void tst_Json::parseGivesNullForBytesThatAreNotJson_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("<html>502 Bad Gateway</html>");
    QTest::newRow("truncated object") << QByteArray(R"({"success": tr)");
    QTest::newRow("two values") << QByteArray("1 2");
    QTest::newRow("trailing comma") << QByteArray("[1,]");
}

// A failed parseFragment returns an empty optional, while parse returns a null Json that can still
// be used.
void tst_Json::parseGivesNullForBytesThatAreNotJson() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!Json::parseFragment(bytes).has_value());
    const Json json = Json::parse(bytes);
    QVERIFY(json.isNull());
    // Key lookups on a null Json keep giving null, so callers can chain lookups without checking
    // each step.
    QVERIFY(json["anything"]["deeper"].isNull());
    QCOMPARE(json.string(), QString());
}

// parseFragment accepts any top-level value, including bare numbers, texts, booleans and null, not
// just objects and arrays. Surrounding blanks and newlines are ignored, as the last row shows.
void tst_Json::parseFragmentAcceptsBareValues_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QJsonValue>("expected");
    QTest::newRow("number") << QByteArray("12") << QJsonValue(12);
    QTest::newRow("text") << QByteArray(R"("abc")") << QJsonValue(QStringLiteral("abc"));
    QTest::newRow("true") << QByteArray("true") << QJsonValue(true);
    QTest::newRow("null") << QByteArray("null") << QJsonValue(QJsonValue::Null);
    QTest::newRow("object") << QByteArray(R"({"a":1})") << QJsonValue(QJsonObject{{"a", 1}});
    QTest::newRow("array") << QByteArray("[1,2]") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("spaces around") << QByteArray("  7 \n") << QJsonValue(7);
}

void tst_Json::parseFragmentAcceptsBareValues() {
    QFETCH(QByteArray, bytes);
    QFETCH(QJsonValue, expected);
    const auto parsed = Json::parseFragment(bytes);
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, expected);
    // parse accepts the same bare values, and value() gives back the underlying QJsonValue.
    QCOMPARE(Json::parse(bytes).value(), expected);
}

// One document mixes a nested object, an array, a text and an explicit null, so every kind of
// missed lookup can be tried on it.
void tst_Json::chainedLookupsOnMissingOrOtherKindsGiveNull() {
    const Json json = Json::parse(R"({"result": {"list": [{"id": 3}], "text": "x"}, "n": null})");
    QCOMPARE(json["result"]["list"][0]["id"].integer(), 3);
    QVERIFY(json["result"]["list"][1]["id"].isNull());
    // Index 1 past the single element gives null, and so does the negative index -1.
    QVERIFY(json["result"]["list"][-1].isNull());
    // A key lookup on a text gives null, and so does a numeric index on an object.
    QVERIFY(json["result"]["text"]["deeper"].isNull());
    QVERIFY(json["result"][0].isNull());
    QVERIFY(json["missing"]["list"][0].isNull());
    // An explicit JSON null reads the same as a missing key.
    QVERIFY(json["n"].isNull());
    QVERIFY(json["result"].isObject());
    QVERIFY(json["result"]["list"].isArray());
    // Reading must not insert the keys it looked for.
    QCOMPARE(json.object().keys(), QStringList({"n", "result"}));
}

// string() turns numbers into text without a trailing ".0" or an exponent. For example,
// 1234567890123 stored as a double prints as all 13 digits. Booleans become "true" or "false",
// while null, objects and arrays give a null QString.
void tst_Json::stringView_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QJsonValue(QStringLiteral("登录成功")) << QStringLiteral("登录成功");
    QTest::newRow("integer") << QJsonValue(161) << QStringLiteral("161");
    QTest::newRow("negative") << QJsonValue(-5) << QStringLiteral("-5");
    QTest::newRow("fraction") << QJsonValue(12.5) << QStringLiteral("12.5");
    QTest::newRow("large id") << QJsonValue(double(1234567890123LL)) << QStringLiteral("1234567890123");
    QTest::newRow("true") << QJsonValue(true) << QStringLiteral("true");
    QTest::newRow("false") << QJsonValue(false) << QStringLiteral("false");
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
    QTest::newRow("object") << QJsonValue(QJsonObject{{"a", 1}}) << QString();
    QTest::newRow("array") << QJsonValue(QJsonArray{1}) << QString();
}

void tst_Json::stringView() {
    QFETCH(QJsonValue, value);
    QFETCH(QString, expected);
    QCOMPARE(Json(value).string(), expected);
}

// Unlike string(), stringValue returns a value only for real texts, so the number 1 gives nullopt
// instead of "1".
void tst_Json::stringValueOnlyForTexts() {
    QCOMPARE(Json(QJsonValue(QStringLiteral("a"))).stringValue(),
             std::optional<QString>(QStringLiteral("a")));
    QCOMPARE(Json(QJsonValue(1)).stringValue(), std::nullopt);
    QCOMPARE(Json().stringValue(), std::nullopt);
}

// Each row has the literal as written, the expected numberText, and the expected integer(-1). For
// example, 9007199254740993 is 2^53+1, which a double cannot hold, yet both views keep it exactly.
// "10.0" becomes "10", "1e2" becomes "100" and "1e-7" becomes "1e-07". The integer view drops the
// fraction toward zero, so -2.5 gives -2 and 1234567.89 gives 1234567.
void tst_Json::numbersAsWritten_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer");
    const auto row = [](const char *name, const char *written, const char *text, qint64 integer) {
        QTest::newRow(name) << QByteArray(written) << QString::fromLatin1(text) << integer;
    };
    row("bank account number", "6222020200112233445", "6222020200112233445", 6222020200112233445LL);
    row("just above 2^53", "9007199254740993", "9007199254740993", 9007199254740993LL);
    row("largest 64-bit", "9223372036854775807", "9223372036854775807", std::numeric_limits<qint64>::max());
    row("smallest 64-bit", "-9223372036854775808", "-9223372036854775808",
        std::numeric_limits<qint64>::min());
    row("ten", "10", "10", 10);
    row("ten with a point", "10.0", "10", 10);
    row("exponent of an integer", "1e2", "100", 100);
    row("zero", "0", "0", 0);
    row("one", "1", "1", 1);
    row("money", "1234567.89", "1234567.89", 1234567);
    row("a tenth", "0.1", "0.1", 0);
    row("negative fraction", "-2.5", "-2.5", -2);
    row("tiny", "1e-7", "1e-07", 0);
}

void tst_Json::numbersAsWritten() {
    QFETCH(QByteArray, written);
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    // The literal is wrapped as the member "n" of an object, so it is parsed as a number inside a
    // document.
    const Json number = Json::parse(R"({"n":)" + written + "}")["n"];
    QVERIFY(number.isNumber());
    QCOMPARE(number.numberText(), text);
    QCOMPARE(number.string(), text);
    QCOMPARE(number.integer(-1), integer);
    // The same digits in quotes are a text, so numberText is empty; it applies only to JSON
    // numbers.
    QCOMPARE(Json::parse(R"({"n":")" + written + R"("})")["n"].numberText(), QString());
    // Written back out, the digits stay as they came.
    QCOMPARE(Json::parse("[" + written + "]").toCompactJson(), "[" + number.numberText().toLatin1() + "]");
}

// integer(-1) drops fractions (42.9 gives 42) and parses texts after trimming blanks, so " 12 "
// gives 12 and "100.00" gives 100. Booleans give 1 or 0. Non-numeric text, null and objects give
// the fallback -1.
void tst_Json::integerView_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("number") << QJsonValue(42) << qint64(42);
    QTest::newRow("fraction dropped") << QJsonValue(42.9) << qint64(42);
    QTest::newRow("64-bit") << QJsonValue(double(1700000000123LL)) << qint64(1700000000123LL);
    QTest::newRow("text integer") << QJsonValue(QStringLiteral("12")) << qint64(12);
    QTest::newRow("text with blanks") << QJsonValue(QStringLiteral(" 12 ")) << qint64(12);
    QTest::newRow("text decimal") << QJsonValue(QStringLiteral("100.00")) << qint64(100);
    QTest::newRow("text not a number") << QJsonValue(QStringLiteral("abc")) << qint64(-1);
    QTest::newRow("true") << QJsonValue(true) << qint64(1);
    QTest::newRow("false") << QJsonValue(false) << qint64(0);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(-1);
    QTest::newRow("object") << QJsonValue(QJsonObject{}) << qint64(-1);
}

void tst_Json::integerView() {
    QFETCH(QJsonValue, value);
    QFETCH(qint64, expected);
    QCOMPARE(Json(value).integer(-1), expected);
}

// number(-1) parses whole numeric texts such as "99.5". "9x" is not fully numeric, so it falls
// back to -1, as does an array.
void tst_Json::numberView_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("number") << QJsonValue(1.25) << 1.25;
    QTest::newRow("text") << QJsonValue(QStringLiteral("99.5")) << 99.5;
    QTest::newRow("bad text") << QJsonValue(QStringLiteral("9x")) << -1.0;
    QTest::newRow("bool") << QJsonValue(true) << 1.0;
    QTest::newRow("array") << QJsonValue(QJsonArray{}) << -1.0;
}

void tst_Json::numberView() {
    QFETCH(QJsonValue, value);
    QFETCH(double, expected);
    QCOMPARE(Json(value).number(-1), expected);
}

// In every row that has a real answer, the fallback is the opposite of the expected result, so a
// pass shows the value was read rather than defaulted. Capitalised "True" and the texts "1" and
// "0" are understood; any other text, and null, keep the fallback.
void tst_Json::booleanView_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");
    QTest::newRow("true") << QJsonValue(true) << false << true;
    QTest::newRow("false") << QJsonValue(false) << true << false;
    QTest::newRow("one") << QJsonValue(1) << false << true;
    QTest::newRow("zero") << QJsonValue(0) << true << false;
    QTest::newRow("text true") << QJsonValue(QStringLiteral("True")) << false << true;
    QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << false << true;
    QTest::newRow("text 0") << QJsonValue(QStringLiteral("0")) << true << false;
    QTest::newRow("other text keeps fallback") << QJsonValue(QStringLiteral("maybe")) << true << true;
    QTest::newRow("null keeps fallback") << QJsonValue(QJsonValue::Null) << true << true;
}

void tst_Json::booleanView() {
    QFETCH(QJsonValue, value);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    QCOMPARE(Json(value).boolean(fallback), expected);
}

// size counts array elements or object members; a text or a default Json gives 0.
void tst_Json::sizeOfEachKind() {
    QCOMPARE(Json(QJsonArray{1, 2, 3}).size(), 3);
    QCOMPARE(Json(QJsonObject{{"a", 1}}).size(), 1);
    QCOMPARE(Json(QJsonValue(QStringLiteral("abc"))).size(), 0);
    QCOMPARE(Json().size(), 0);
}

// Members of the argument overwrite keys with the same name ("label" becomes 金额), and keys present
// on only one side are kept. The result is an optional, and the receiver is left unchanged.
void tst_Json::mergedPutsOtherMembersOverOwn() {
    const Json defaults = Json::parse(R"({"bankTypeId": "7", "minDeposit": 10, "label": "default"})");
    const Json input = Json::parse(R"({"label": "金额", "field_name": "deposit_amount"})");
    const auto merged = defaults.merged(input);
    QVERIFY(merged.has_value());
    QCOMPARE((*merged)["bankTypeId"].string(), QStringLiteral("7"));
    QCOMPARE((*merged)["minDeposit"].integer(), 10);
    QCOMPARE((*merged)["label"].string(), QStringLiteral("金额"));
    QCOMPARE((*merged)["field_name"].string(), QStringLiteral("deposit_amount"));
    // The inputs stay as they were.
    QCOMPARE(defaults["label"].string(), QStringLiteral("default"));
}

// merged gives nullopt unless both sides are objects. An array holding an object does not count,
// and unparseable "{" makes the left side null.
void tst_Json::mergedNeedsTwoObjects_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::newRow("right is null") << QByteArray(R"({"a":1})") << QByteArray("null");
    QTest::newRow("right is array") << QByteArray(R"({"a":1})") << QByteArray("[{}]");
    QTest::newRow("left is text") << QByteArray(R"("a")") << QByteArray("{}");
    QTest::newRow("left is not json") << QByteArray("{") << QByteArray("{}");
}

void tst_Json::mergedNeedsTwoObjects() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QVERIFY(!Json::parse(left).merged(Json::parse(right)).has_value());
}

// For these rows, compact output has no whitespace and leaves non-ASCII text such as 中文 unescaped,
// so it matches the input bytes exactly.
void tst_Json::compactJsonRoundTrips_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("object") << QByteArray(R"({"a":[1,"x",null]})");
    QTest::newRow("array") << QByteArray(R"([{"b":true}])");
    QTest::newRow("text") << QByteArray(R"("中文")");
    QTest::newRow("number") << QByteArray("3.5");
    QTest::newRow("null") << QByteArray("null");
}

void tst_Json::compactJsonRoundTrips() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(Json::parse(bytes).toCompactJson(), bytes);
}

// QTEST_MAIN generates main() to run every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_Json)
#include "tst_Json.moc"
