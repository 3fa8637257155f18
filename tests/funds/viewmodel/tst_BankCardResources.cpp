/*
 * Checks the add-card form's two bundled resources: the rows of BankCardBodyViewModel and the
 * province, city and district tree of BankCardAreaViewModel. Most tests read the app's own files
 * through loadBundledJSON. areaLookups and the wrong-shape test instead write
 * BankCardAreaModel.json into a temporary directory and point LocalBundle there through writeArea.
 * cleanup resets the root to an empty path after each test, so later tests read the app's file
 * again. cityOptions returns an empty optional when no province has the code, and a list
 * otherwise.
 */
#include "support/TestEnvironment.h"

#include "app/viewmodel/LocalRequestable.h"
#include "funds/viewmodel/BankCardAreaViewModel.h"
#include "funds/viewmodel/BankCardBodyViewModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Reduces picker options to their labels, in order, so that option lists compare as string lists.
QStringList labels(const QList<BankCardPickerModel> &options) {
    QStringList out;
    for (const BankCardPickerModel &option : options)
        out << option.label;
    return out;
}
} // namespace

// The add-card form's two resources: its rows and the bank area tree.
class tst_BankCardResources : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestEnvironment::init(); }
    // Runs after each test, undoing any root set by writeArea or by the missing-file row.
    void cleanup() { LocalBundle::setRoot({}); }

    void formRowsAsTheFormSendsThem();
    void areaCodesAreUniqueAndEveryProvinceHasCities();
    void seededAccountsLieInTheArea();
    void areaLookups_data();
    void areaLookups();
    void areaOfTheWrongShapeKeepsWhatWasThere_data();
    void areaOfTheWrongShapeKeepsWhatWasThere();

private:
    void writeArea(const QByteArray &json);
    // A single temporary directory for the whole test object. writeArea truncates the same file
    // each time it is called.
    QTemporaryDir m_dir;
};

// Writes the given bytes as BankCardAreaModel.json, then makes the directory the bundle root. If
// the open fails, the check returns before the root is changed.
void tst_BankCardResources::writeArea(const QByteArray &json) {
    QFile file(m_dir.filePath(u"BankCardAreaModel.json"_s));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    LocalBundle::setRoot(m_dir.path());
}

// Each row is condensed to title, picker or typed, editable or fixed, and hint or "-". The six
// rows must appear in this order, and only the account-holder name row is fixed.
void tst_BankCardResources::formRowsAsTheFormSendsThem() {
    BankCardBodyViewModel rows;
    rows.loadBundledJSON();
    QStringList shape;
    for (const std::shared_ptr<BankCardBodyModel> &row : rows.modelData)
        shape << u"%1|%2|%3|%4"_s.arg(row->title, row->isPicker() ? u"picker"_s : u"typed"_s,
                                      row->isUserInteractionEnabled ? u"editable"_s : u"fixed"_s,
                                      row->placeholder.isEmpty() ? u"-"_s : u"hint"_s);
    QCOMPARE(shape, QStringList({u"银行名称|picker|editable|hint"_s, u"银行卡号|typed|editable|hint"_s,
                                 u"开户姓名|typed|fixed|hint"_s, u"开户省|picker|editable|hint"_s,
                                 u"开户市|picker|editable|hint"_s, u"开户支行|typed|editable|hint"_s}));
    // Every row must start with picker index 0 and an empty value.
    for (const std::shared_ptr<BankCardBodyModel> &row : rows.modelData) {
        QCOMPARE(row->inputViewIndex, 0);
        QVERIFY(row->value.isEmpty());
    }
}

void tst_BankCardResources::areaCodesAreUniqueAndEveryProvinceHasCities() {
    BankCardAreaViewModel area;
    area.loadBundledJSON();
    QCOMPARE(area.modelData.size(), 31); // the provincial-level divisions of the mainland
    QCOMPARE(area.modelData.first().name, u"北京市"_s);
    QCOMPARE(area.modelData.last().name, u"新疆维吾尔自治区"_s);
    // The code set is shared by provinces, cities and districts, so every code must be six digits
    // and unique across all three levels.
    static const QRegularExpression sixDigits(u"^\\d{6}$"_s);
    QSet<QString> codes;
    const auto take = [&](const QString &code) {
        QVERIFY2(sixDigits.match(code).hasMatch(), qPrintable(code));
        QVERIFY2(!codes.contains(code), qPrintable(code));
        codes.insert(code);
    };
    int cities = 0;
    for (const BankCardAreaProvinceModel &province : area.modelData) {
        take(province.value);
        // Province codes end in 0000, as 110000 does.
        QVERIFY2(province.value.endsWith(u"0000"), qPrintable(province.name));
        QVERIFY2(!province.children.isEmpty(), qPrintable(province.name));
        for (const BankCardAreaCityModel &city : province.children) {
            ++cities;
            take(city.value);
            // A city needs a name, and it must not be one of the grouping entries that this
            // condition rejects.
            QVERIFY2(!city.name.isEmpty() && city.name != u"市辖区" && !city.name.contains(u"直辖县级"),
                     qPrintable(city.name));
            for (const BankCardAreaDistrictModel &district : city.children) {
                take(district.value);
                // Each district names its own city's code as its parent.
                QCOMPARE(district.parent, city.value);
            }
        }
    }
    QVERIFY(cities > 330);
    // A municipality is one city of its own name holding every district.
    const std::optional<QList<BankCardPickerModel>> chongqing = area.cityOptions(u"500000"_s);
    QVERIFY(chongqing);
    QCOMPARE(labels(*chongqing), QStringList(u"重庆市"_s));
    // A province coded 420000 must offer this city among its options.
    QVERIFY(labels(*area.cityOptions(u"420000"_s)).contains(u"仙桃市"_s));
    // Options pair a name with its code. The third option for 440000 is the city coded 440300.
    QCOMPARE(area.cityOptions(u"440000"_s)->at(2), (BankCardPickerModel{u"深圳市"_s, u"440300"_s}));
}

// The demo platform's seeded accounts name places the form can offer.
void tst_BankCardResources::seededAccountsLieInTheArea() {
    BankCardAreaViewModel area;
    area.loadBundledJSON();
    // The demo platform directory comes from a build macro. Each member's bank_accounts entry
    // gives a province name, which is mapped to its code through provinceOptions; the account's
    // city must then be among that code's city options. Exactly three accounts are expected in the
    // seed.
    QFile seed(QStringLiteral(TAVRIX_DEMO_PLATFORM_DIR "/data/members.json"));
    QVERIFY(seed.open(QIODevice::ReadOnly));
    int accounts = 0;
    for (const QJsonValue &member : QJsonDocument::fromJson(seed.readAll()).array()) {
        for (const QJsonValue &value : member.toObject().value(u"bank_accounts").toArray()) {
            const QJsonObject account = value.toObject();
            const QString province = account.value(u"province").toString();
            QString code;
            // If two provinces share a label, the last one wins. An empty code means no province
            // has that label.
            for (const BankCardPickerModel &option : area.provinceOptions())
                if (option.label == province)
                    code = option.value;
            QVERIFY2(!code.isEmpty(), qPrintable(province));
            QVERIFY2(labels(*area.cityOptions(code)).contains(account.value(u"city").toString()),
                     qPrintable(account.value(u"city").toString()));
            ++accounts;
        }
    }
    QCOMPARE(accounts, 3);
}

void tst_BankCardResources::areaLookups_data() {
    QTest::addColumn<QString>("code");
    // An empty list means the province exists but has no cities.
    QTest::addColumn<QStringList>("cities"); // "none": no province has the code
    // The code 110000 appears on two provinces, and only the first one's cities come back; the
    // second's 丙市 does not.
    QTest::newRow("first of two provinces of one code") << u"110000"_s << QStringList({u"甲市"_s, u"乙市"_s});
    QTest::newRow("province without children") << u"120000"_s << QStringList();
    QTest::newRow("unknown code") << u"990000"_s << QStringList(u"none"_s);
    // "11" matches nothing, so codes are compared whole, not as prefixes.
    QTest::newRow("code is matched whole") << u"11"_s << QStringList(u"none"_s);
}

void tst_BankCardResources::areaLookups() {
    QFETCH(const QString, code);
    QFETCH(const QStringList, cities);
    // The tree has a duplicated province code, a province with no children key, a city with no
    // children and a city with an empty children list.
    writeArea(R"([
        {"name":"一省","value":"110000","children":[
            {"name":"甲市","value":"110100","children":[{"name":"某区","value":"110101","parent":"110100"}]},
            {"name":"乙市","value":"110200"}]},
        {"name":"二省","value":"120000"},
        {"name":"一省又","value":"110000","children":[{"name":"丙市","value":"110300","children":[]}]}])");
    BankCardAreaViewModel area;
    bool followed = false;
    // The callback must have run by the time loadBundledJSON returns, before anything is read.
    area.loadBundledJSON([&followed] { followed = true; });
    QVERIFY(followed);
    // Province options keep all three entries in file order, the duplicate included.
    QCOMPARE(labels(area.provinceOptions()), QStringList({u"一省"_s, u"二省"_s, u"一省又"_s}));
    const std::optional<QList<BankCardPickerModel>> options = area.cityOptions(code);
    QCOMPARE(options ? labels(*options) : QStringList(u"none"_s), cities);
}

// The bad inputs are a lone object, an array of texts, broken JSON and a file that isn't there.
void tst_BankCardResources::areaOfTheWrongShapeKeepsWhatWasThere_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("object") << QByteArray(R"({"name":"一省"})");
    QTest::newRow("array of texts") << QByteArray(R"(["一省"])");
    QTest::newRow("not JSON") << QByteArray("[{");
    QTest::newRow("missing") << QByteArray();
}

void tst_BankCardResources::areaOfTheWrongShapeKeepsWhatWasThere() {
    QFETCH(const QByteArray, json);
    BankCardAreaViewModel area;
    area.loadBundledJSON(); // the app's own file first
    // The earlier count is kept so the failed reload can be shown to leave the tree as it was.
    const qsizetype before = area.modelData.size();
    QVERIFY(before > 0);
    // A subdirectory that was never created has no area file in it.
    if (json.isEmpty())
        LocalBundle::setRoot(m_dir.filePath(u"nowhere"_s));
    else
        writeArea(json);
    bool followed = false;
    area.loadBundledJSON([&followed] { followed = true; });
    QVERIFY(followed); // the form fills its province row whatever the outcome
    // A load of the wrong shape keeps the previous tree rather than emptying it.
    QCOMPARE(area.modelData.size(), before);
}

QTEST_GUILESS_MAIN(tst_BankCardResources)
#include "tst_BankCardResources.moc"
