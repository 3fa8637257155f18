/*
 * Tests a reflection-style mapper in which each record lists its JSON keys, paired with member
 * pointers, in a static jsonFields() table. kit::fromJson, toJson, modelFromJson and listFromJson
 * read from or write to records through that table. Row covers every converted member type, a
 * renamed key, a nested record, a nested list and a shared pointer, and PickerOption is the nested
 * record. Each slot parses a literal with kit::Json::parse and then checks member values, kept
 * defaults, loose conversions, refused shapes or a write-then-read round trip.
 */
#include "platform/core/JsonMapper.h"

#include <QTest>

namespace {

struct PickerOption {
    QString label;
    QString value;
    // The local static is built on the first call and returned by reference, so every call shares
    // one table of key and member pairs.
    static const QList<kit::JsonField<PickerOption>> &jsonFields() {
        static const QList<kit::JsonField<PickerOption>> fields{
            kit::field("label", &PickerOption::label),
            kit::field("value", &PickerOption::value),
        };
        return fields;
    }
};

// Field names that differ from the JSON keys, every converted type, a nested record and a nested list.
struct Row {
    QString title;
    bool isDisable = false;
    // The -1 defaults are values no test reply carries, so a member the reader left alone is told
    // apart from one it set.
    int minDeposit = -1;
    qint64 playerId = -1;
    double rate = -1;
    QJsonValue raw;
    PickerOption chosen;
    QList<PickerOption> data;
    std::shared_ptr<PickerOption> shared;
    static const QList<kit::JsonField<Row>> &jsonFields() {
        static const QList<kit::JsonField<Row>> fields{
            kit::field("titles", &Row::title),
            kit::field("is_disable", &Row::isDisable),
            kit::field("minDeposit", &Row::minDeposit),
            kit::field("player_id", &Row::playerId),
            kit::field("rate", &Row::rate),
            kit::field("raw", &Row::raw),
            kit::field("chosen", &Row::chosen),
            kit::field("data", &Row::data),
            kit::field("shared", &Row::shared),
        };
        return fields;
    }
};

} // namespace

class tst_JsonMapper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEveryFieldUnderItsKey();
    void missingAndNullKeysKeepDefaults();
    void looseTypesAreConverted();
    void modelFromJsonNeedsAnObject_data();
    void modelFromJsonNeedsAnObject();
    void listFromJsonKeepsOrder();
    void listFromJsonRefusesOtherShapes_data();
    void listFromJsonRefusesOtherShapes();
    void listOfSharedModels();
    void toJsonWritesTheSameKeys();
};

void tst_JsonMapper::readsEveryFieldUnderItsKey() {
    // "title" is the member's own name but not a listed key, so it must be ignored; only "titles"
    // fills Row::title.
    const Row row = kit::fromJson<Row>(kit::Json::parse(R"({
        "titles": "开户省份", "is_disable": true, "minDeposit": 100, "player_id": 1700000000123,
        "rate": 6.95, "raw": {"k": 1}, "chosen": {"label": "北京", "value": "11"},
        "data": [{"label": "A", "value": "1"}, {"label": "B", "value": "2"}],
        "shared": {"label": "S", "value": "9"}, "title": "ignored"})"));
    QCOMPARE(row.title, QStringLiteral("开户省份"));
    QCOMPARE(row.isDisable, true);
    QCOMPARE(row.minDeposit, 100);
    // 1700000000123 does not fit in 32 bits, so this checks that a qint64 member is read without
    // truncation.
    QCOMPARE(row.playerId, 1700000000123LL);
    QCOMPARE(row.rate, 6.95);
    QCOMPARE(row.raw, QJsonValue(QJsonObject{{"k", 1}}));
    QCOMPARE(row.chosen.label, QStringLiteral("北京"));
    QCOMPARE(row.data.size(), 2);
    QCOMPARE(row.data.at(1).value, QStringLiteral("2"));
    QVERIFY(row.shared);
    QCOMPARE(row.shared->label, QStringLiteral("S"));
}

void tst_JsonMapper::missingAndNullKeysKeepDefaults() {
    // A key present with null reads like an absent key: title stays empty and minDeposit keeps -1
    // instead of becoming 0.
    const Row row = kit::fromJson<Row>(kit::Json::parse(R"({"minDeposit": null, "titles": null})"));
    QCOMPARE(row.minDeposit, -1);
    QCOMPARE(row.playerId, -1);
    QCOMPARE(row.rate, -1.0);
    QCOMPARE(row.title, QString());
    QVERIFY(row.data.isEmpty());
    QVERIFY(!row.shared);
}

void tst_JsonMapper::looseTypesAreConverted() {
    // Each value has the wrong JSON type for its member: 12 becomes "12", "1" becomes true, "50"
    // becomes 50, and an object where a list belongs leaves the list empty instead of failing the
    // record.
    const Row row = kit::fromJson<Row>(kit::Json::parse(
        R"({"titles": 12, "is_disable": "1", "minDeposit": "50", "rate": "0.5", "data": {}})"));
    QCOMPARE(row.title, QStringLiteral("12"));
    QCOMPARE(row.isDisable, true);
    QCOMPARE(row.minDeposit, 50);
    QCOMPARE(row.rate, 0.5);
    QVERIFY(row.data.isEmpty());
}

// modelFromJson returns an optional that holds a value only when the top-level value is an object,
// even an empty one. An array, a string, null or unparseable bytes give no value.
void tst_JsonMapper::modelFromJsonNeedsAnObject_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("expected");
    QTest::newRow("object") << QByteArray(R"({"label": "x"})") << true;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("array") << QByteArray(R"([{"label": "x"}])") << false;
    QTest::newRow("text") << QByteArray(R"("x")") << false;
    QTest::newRow("null") << QByteArray("null") << false;
    QTest::newRow("not json") << QByteArray("{") << false;
}

void tst_JsonMapper::modelFromJsonNeedsAnObject() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, expected);
    QCOMPARE(kit::modelFromJson<PickerOption>(kit::Json::parse(bytes)).has_value(), expected);
}

// The three labels are deliberately out of alphabetical order, so a sorted result would fail the
// comparison.
void tst_JsonMapper::listFromJsonKeepsOrder() {
    const auto list = kit::listFromJson<PickerOption>(
        kit::Json::parse(R"([{"label": "c"}, {"label": "a"}, {"label": "b"}])"));
    QVERIFY(list.has_value());
    QStringList labels;
    for (const PickerOption &o : *list)
        labels << o.label;
    QCOMPARE(labels, QStringList({"c", "a", "b"}));
    QVERIFY(kit::listFromJson<PickerOption>(kit::Json::parse("[]")).value().isEmpty());
}

// A single element that is not an object, whether a number, null or a nested array, refuses the
// whole list rather than skipping that element.
void tst_JsonMapper::listFromJsonRefusesOtherShapes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("object") << QByteArray(R"({"label": "x"})");
    QTest::newRow("mixed elements") << QByteArray(R"([{"label": "x"}, 1])");
    QTest::newRow("null element") << QByteArray(R"([{"label": "x"}, null])");
    QTest::newRow("array of arrays") << QByteArray(R"([[{"label": "x"}]])");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("not json") << QByteArray("[{");
}

void tst_JsonMapper::listFromJsonRefusesOtherShapes() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!kit::listFromJson<PickerOption>(kit::Json::parse(bytes)).has_value());
}

// The element type may itself be a shared pointer; the missing "label" key only leaves that member
// empty.
void tst_JsonMapper::listOfSharedModels() {
    const auto list =
        kit::listFromJson<std::shared_ptr<PickerOption>>(kit::Json::parse(R"([{"value": "1"}])"));
    QVERIFY(list.has_value());
    QCOMPARE(list->size(), 1);
    QCOMPARE(list->first()->value, QStringLiteral("1"));
}

// toJson writes under the same JSON keys that the reader uses. A null shared member comes out as
// JSON null, and reading the written object back restores the fields that were set.
void tst_JsonMapper::toJsonWritesTheSameKeys() {
    Row row;
    row.title = QStringLiteral("t");
    row.minDeposit = 5;
    row.data = {PickerOption{QStringLiteral("L"), QStringLiteral("V")}};
    const QJsonObject object = kit::toJson(row);
    QCOMPARE(object.value("titles").toString(), QStringLiteral("t"));
    QCOMPARE(object.value("minDeposit").toInt(), 5);
    QCOMPARE(object.value("shared"), QJsonValue(QJsonValue::Null));
    const Row back = kit::fromJson<Row>(object);
    QCOMPARE(back.title, row.title);
    QCOMPARE(back.data.first().value, QStringLiteral("V"));
}

QTEST_MAIN(tst_JsonMapper)
#include "tst_JsonMapper.moc"
