// The online-deposit form's reply: the default fields with the first input field laid over them.
#include "funds/viewmodel/AutoConfirmBodyViewModel.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Turns an optional into compact JSON text, or into the literal "nothing" when it is empty. The
// expected column can then hold "nothing" for merges that give no result.
QByteArray compact(const std::optional<kit::Json> &value) {
    return value ? value->toCompactJson() : QByteArray("nothing");
}
} // namespace

// Data-driven tests of the static mergedForm and of decodeForm on a fresh form.
class tst_AutoConfirmForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mergeRules_data();
    void mergeRules();
    void formReplies_data();
    void formReplies();
};

// The rows define the merge. Keys from over are added or replace keys in base. Objects at the same
// key merge recursively, while lists at the same key are joined with base first. A value of
// another type, or null, replaces the old value. Two top-level lists also join. An object paired
// with a list, a text or no value at all gives no result.
void tst_AutoConfirmForm::mergeRules_data() {
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("over");
    QTest::addColumn<QByteArray>("merged");
    QTest::newRow("added and replaced")
        << QByteArray(R"({"a":1,"b":"x"})") << QByteArray(R"({"b":"y","c":true})")
        << QByteArray(R"({"a":1,"b":"y","c":true})");
    QTest::newRow("nested objects merged")
        << QByteArray(R"({"rules":{"required":true,"deep":{"x":1}}})")
        << QByteArray(R"({"rules":{"decimals":2,"deep":{"y":2}}})")
        << QByteArray(R"({"rules":{"decimals":2,"deep":{"x":1,"y":2},"required":true}})");
    QTest::newRow("nested lists appended")
        << QByteArray(R"({"tags":["a"]})") << QByteArray(R"({"tags":["b","c"]})")
        << QByteArray(R"({"tags":["a","b","c"]})");
    // No merge happens across types: the entry's list replaces the object, and the text "5"
    // replaces the number 5.
    QTest::newRow("nested type change: the entry wins")
        << QByteArray(R"({"rules":{"x":1},"n":5})") << QByteArray(R"({"rules":[1],"n":"5"})")
        << QByteArray(R"({"n":"5","rules":[1]})");
    QTest::newRow("null over a value")
        << QByteArray(R"({"a":1})") << QByteArray(R"({"a":null})") << QByteArray(R"({"a":null})");
    QTest::newRow("two lists") << QByteArray(R"([1])") << QByteArray(R"([2])") << QByteArray(R"([1,2])");
    // Shapes that don't match at the top level give an empty optional, which compact prints as
    // "nothing".
    QTest::newRow("object and list: nothing")
        << QByteArray(R"({"a":1})") << QByteArray(R"([1])") << QByteArray("nothing");
    QTest::newRow("object and text: nothing")
        << QByteArray(R"({"a":1})") << QByteArray(R"("x")") << QByteArray("nothing");
    QTest::newRow("object and nothing: nothing")
        << QByteArray(R"({"a":1})") << QByteArray() << QByteArray("nothing");
}

void tst_AutoConfirmForm::mergeRules() {
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, over);
    QFETCH(QByteArray, merged);
    // An empty over cell stands for a default-constructed Json, so the "no value" case is tested
    // without parsing empty bytes.
    const kit::Json overJson = over.isEmpty() ? kit::Json() : kit::Json::parse(over);
    const std::optional<kit::Json> result =
        AutoConfirmBodyViewModel::mergedForm(kit::Json::parse(base), overJson);
    // Compared as documents, so that key order plays no part.
    if (merged == "nothing")
        QCOMPARE(compact(result), merged);
    else
        QCOMPARE(QJsonDocument::fromJson(compact(result)), QJsonDocument::fromJson(merged));
}

// Each row gives a whole reply and what decodeForm should leave behind: whether it was used, and
// the resulting minDeposit, deposit_from and bankTypeId. Only the first entry of
// player_input_fields is laid over default_fields. Here minDeposit 50 becomes 10 from the first
// entry, the second entry's 1 is ignored, and deposit_from "B" survives from the defaults.
void tst_AutoConfirmForm::formReplies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("used");
    QTest::addColumn<qint64>("minDeposit");
    QTest::addColumn<QString>("depositFrom");
    QTest::addColumn<QString>("bankTypeId");
    // The example of the form's rules: the entry's minimum and id win, the default's source stays.
    QTest::newRow("defaults overridden")
        << QByteArray(R"({"default_fields":{"minDeposit":50,"deposit_from":"B"},
        "player_input_fields":[{"minDeposit":10,"bankTypeId":"A1"},{"minDeposit":1}]})")
        << true << qint64(10) << u"B"_s << u"A1"_s;
    // Limits given as text are still read as numbers: "100" becomes 100. An entry carrying only a
    // label changes nothing else.
    QTest::newRow("limits as text") << QByteArray(
                                           R"({"default_fields":{"minDeposit":"100","maxDeposit":"500"},
        "player_input_fields":[{"label":"金额"}]})")
                                    << true << qint64(100) << QString() << QString();
    // Without input fields, or with an empty list of them, the reply is unusable and modelData
    // keeps its starting values.
    QTest::newRow("no input fields") << QByteArray(R"({"default_fields":{"minDeposit":50}})") << false
                                     << qint64(0) << QString() << QString();
    QTest::newRow("empty input fields")
        << QByteArray(R"({"default_fields":{"minDeposit":50},"player_input_fields":[]})") << false
        << qint64(0) << QString() << QString();
    // When the defaults and the first entry are lists rather than objects, the reply is unusable.
    QTest::newRow("defaults a list") << QByteArray(R"({"default_fields":[1],"player_input_fields":[[2]]})")
                                     << false << qint64(0) << QString() << QString();
    QTest::newRow("no result") << QByteArray("null") << false << qint64(0) << QString() << QString();
}

void tst_AutoConfirmForm::formReplies() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, used);
    QFETCH(qint64, minDeposit);
    QFETCH(QString, depositFrom);
    QFETCH(QString, bankTypeId);
    // A fresh form for each row keeps one row's fields from leaking into the next. The zero and
    // empty expectations of unused rows are therefore the model's starting values.
    AutoConfirmBodyViewModel form;
    const RequestOutcome outcome = form.decodeForm(kit::Json::parse(reply));
    // Both checks are made, so each outcome here is exactly one of success or unusable.
    QCOMPARE(outcome.isSuccess(), used);
    QCOMPARE(outcome.isUnusable(), !used);
    QCOMPARE(form.modelData.minDeposit, minDeposit);
    QCOMPARE(form.modelData.deposit_from, depositFrom);
    QCOMPARE(form.modelData.bankTypeId, bankTypeId);
}

QTEST_GUILESS_MAIN(tst_AutoConfirmForm)
#include "tst_AutoConfirmForm.moc"
