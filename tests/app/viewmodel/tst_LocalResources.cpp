/*
 * Tests how view models load bundled JSON resources. init points LocalBundle at a temporary
 * directory, where writeFile places "<name>.json"; the bundled* cases clear the root and read the
 * app's own files. The cases cover the error-message table read by apiErrorMessage through an
 * endpoint key and numeric code, what broken or missing tables do, list holders that replace
 * modelData only when the whole file has the right shape, the follow-up callback's policy, and
 * section holders built from a list of lists. The shared error table in StringsManager is reset to
 * an empty object before each case, so one case's table never answers another's lookups.
 */
#include "app/model/StringsManager.h"
#include "app/viewmodel/ApiErrMsgViewModel.h"
#include "app/viewmodel/LocalListViewModel.h"
#include "app/viewmodel/LocalRequestable.h"
#include "app/viewmodel/LocalizableStringsViewModel.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A row decoded from a JSON object: jsonFields maps the keys "title" and "clsName" onto the two
// strings, and the holders below decode each element with it.
struct MenuRow {
    QString title;
    QString clsName;
    static const QList<kit::JsonField<MenuRow>> &jsonFields() {
        static const QList<kit::JsonField<MenuRow>> fields{kit::field("title", &MenuRow::title),
                                                           kit::field("clsName", &MenuRow::clsName)};
        return fields;
    }
};

// Reads the resource "Rows"; by default the follow-up runs after every outcome, success or not.
class MenuRows : public LocalListViewModel<MenuRow> {
public:
    explicit MenuRows(FollowUpWhen when = FollowUpWhen::AfterEveryOutcome)
        : LocalListViewModel(QStringLiteral("Rows"), when) {}
};

// Reads the resource "Sections", expected to be a list of lists of rows.
class MineSections : public LocalSectionsViewModel<MenuRow> {
public:
    MineSections() : LocalSectionsViewModel(QStringLiteral("Sections")) {}
};

// A one-row model set before a load, so a case can tell whether the load replaced it or left it as
// it was.
const QList<MenuRow> kEarlier{MenuRow{QStringLiteral("earlier"), QString()}};

// Reduces rows to their titles, so whole models can be compared in one QCOMPARE.
QStringList titles(const QList<MenuRow> &rows) {
    QStringList out;
    for (const MenuRow &row : rows)
        out << row.title;
    return out;
}

} // namespace

class tst_LocalResources : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void errorTextLookups_data();
    void errorTextLookups();
    void missingOrBrokenTableGivesEmptyTexts_data();
    void missingOrBrokenTableGivesEmptyTexts();
    void bundledTableHasTheLookupShape();
    void bundledAppTexts();

    void listHolderReplacesModelDataInFileOrder();
    void listHolderOfWrongShapeKeepsModelData_data();
    void listHolderOfWrongShapeKeepsModelData();
    void followUpOnlyAfterSuccess_data();
    void followUpOnlyAfterSuccess();
    void sectionsHolder_data();
    void sectionsHolder();

private:
    void writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void tst_LocalResources::initTestCase() {
    TestEnvironment::init();
    // Without a usable temporary directory no case can write its files, so the whole run stops
    // here.
    QVERIFY(m_dir.isValid());
}

void tst_LocalResources::init() {
    // Every holder in this case reads from the temporary directory, not from the app's bundle.
    LocalBundle::setRoot(m_dir.path());
    StringsManager::shared().apiErrJson = kit::Json(QJsonObject{});
}

// The directory is emptied after each case, so no file written by one case is seen by the next.
void tst_LocalResources::cleanup() {
    LocalBundle::setRoot({});
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
}

void tst_LocalResources::writeFile(const QString &name, const QByteArray &bytes) {
    // The name is given without its extension; ".json" is added here, and the file is closed when
    // QFile leaves scope.
    QFile file(m_dir.filePath(name + u".json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void tst_LocalResources::errorTextLookups_data() {
    // Only a code entry that is an object with a string or number under "chinise" gives text. The
    // number 500 comes back as "500"; an object value, a missing field or a plain string gives
    // empty. Codes are matched as decimal keys, "-1" included.
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("found") << "login" << qint64(10) << QStringLiteral("用户名或密码错误");
    QTest::newRow("other code") << "login" << qint64(11) << QString();
    QTest::newRow("other key") << "logout" << qint64(10) << QString();
    QTest::newRow("entry without chinise") << "login" << qint64(12) << QString();
    QTest::newRow("numeric value") << "transfer" << qint64(103) << QStringLiteral("500");
    QTest::newRow("object value") << "transfer" << qint64(104) << QString();
    QTest::newRow("code entry not an object") << "transfer" << qint64(105) << QString();
    QTest::newRow("main") << "main" << qint64(161) << QStringLiteral("登录已过期");
    QTest::newRow("negative code") << "login" << qint64(-1) << QStringLiteral("网络异常");
}

void tst_LocalResources::errorTextLookups() {
    QFETCH(QString, key);
    QFETCH(qint64, code);
    QFETCH(QString, expected);
    writeFile(QStringLiteral("ApiErrMsgModel"), R"({
        "login": {"10": {"chinise": "用户名或密码错误"}, "12": {"english": "wrong"}, "-1": {"chinise": "网络异常"}},
        "transfer": {"103": {"chinise": 500}, "104": {"chinise": {"a": 1}}, "105": "plain"},
        "main": {"161": {"chinise": "登录已过期"}}})");
    // apiErrorMessage is called without the holder, so loading must put the table in the shared
    // place the lookup reads.
    ApiErrMsgViewModel holder;
    holder.loadBundledJSON();
    QCOMPARE(apiErrorMessage(key, code), expected);
}

void tst_LocalResources::missingOrBrokenTableGivesEmptyTexts_data() {
    // A missing file, truncated JSON, a top-level array and a bare string all count as a missing
    // table.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not json") << QByteArray(R"({"login": {"10": )") << true;
    QTest::newRow("array") << QByteArray(R"([{"login": {"10": {"chinise": "x"}}}])") << true;
    QTest::newRow("bare text") << QByteArray(R"("login")") << true;
}

void tst_LocalResources::missingOrBrokenTableGivesEmptyTexts() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    if (present)
        writeFile(QStringLiteral("ApiErrMsgModel"), bytes);
    ApiErrMsgViewModel holder;
    bool followed = false;
    // The follow-up still runs after a failed load, since these holders use the default policy.
    holder.loadBundledJSON([&] { followed = true; });
    QVERIFY(followed);
    QCOMPARE(apiErrorMessage(QStringLiteral("login"), 10), QString());
    QCOMPARE(apiErrorMessage(QStringLiteral("main"), 161), QString());
    // With no file at all, the shared table stays the empty object set in init.
    if (!present)
        QVERIFY(StringsManager::shared().apiErrJson.isObject());
}

void tst_LocalResources::bundledTableHasTheLookupShape() {
    // An empty root makes the holder read the app's own bundled table.
    LocalBundle::setRoot({});
    ApiErrMsgViewModel holder;
    holder.loadBundledJSON();
    QVERIFY(holder.modelData.isObject());
    QVERIFY(!apiErrorMessage(QStringLiteral("main"), 161).isEmpty());
    QVERIFY(!apiErrorMessage(QStringLiteral("login"), 102).isEmpty());
    // Every top-level value must be an object whose keys are decimal codes, with an optional minus
    // sign, and each code must give a non-empty message, so the table holds nothing the lookup
    // cannot read.
    const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    const QJsonObject table = holder.modelData.object();
    for (auto endpoint = table.begin(); endpoint != table.end(); ++endpoint) {
        QVERIFY2(endpoint->isObject(), qPrintable(endpoint.key()));
        const QJsonObject codes = endpoint->toObject();
        for (auto code = codes.begin(); code != codes.end(); ++code) {
            QVERIFY2(decimal.match(code.key()).hasMatch(), qPrintable(endpoint.key() + u' ' + code.key()));
            QVERIFY2(!apiErrorMessage(endpoint.key(), code.key().toLongLong()).isEmpty(),
                     qPrintable(endpoint.key() + u' ' + code.key()));
        }
    }
}

void tst_LocalResources::bundledAppTexts() {
    // The shipped app texts must carry the "mine" header and login-button strings.
    LocalBundle::setRoot({});
    LocalizableStringsViewModel holder;
    holder.loadBundledJSON();
    QVERIFY(!holder.modelData["mine"]["headerLogin"].string().isEmpty());
    QVERIFY(!holder.modelData["mine"]["loginBtn"].string().isEmpty());
    // The start-up load leaves the typed app texts as they were.
    QCOMPARE(StringsManager::shared().localizable.mine.headerLogin, QString());
}

void tst_LocalResources::listHolderReplacesModelDataInFileOrder() {
    // The second row has no clsName and is still decoded; the file's order is kept, the earlier
    // model is replaced whole, and the follow-up runs once.
    writeFile(QStringLiteral("Rows"),
              R"([{"title": "充值", "clsName": "DepositController"}, {"title": "提现"}])");
    MenuRows rows;
    rows.modelData = kEarlier;
    int followUps = 0;
    rows.loadBundledJSON([&] { ++followUps; });
    QCOMPARE(titles(rows.modelData), QStringList({"充值", "提现"}));
    QCOMPARE(rows.modelData.first().clsName, QStringLiteral("DepositController"));
    QCOMPARE(followUps, 1);
}

void tst_LocalResources::listHolderOfWrongShapeKeepsModelData_data() {
    // A top-level object, a single non-object element, a nested array, truncated or empty text,
    // and a missing file all leave the earlier model untouched; one bad element rejects the whole
    // file.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::newRow("object at the top") << QByteArray(R"({"title": "充值"})") << true;
    QTest::newRow("array with a text") << QByteArray(R"([{"title": "充值"}, "x"])") << true;
    QTest::newRow("array of arrays") << QByteArray(R"([[{"title": "充值"}]])") << true;
    QTest::newRow("not json") << QByteArray(R"([{"title": )") << true;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("missing file") << QByteArray() << false;
}

void tst_LocalResources::listHolderOfWrongShapeKeepsModelData() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    if (present)
        writeFile(QStringLiteral("Rows"), bytes);
    MenuRows rows;
    rows.modelData = kEarlier;
    int followUps = 0;
    rows.loadBundledJSON([&] { ++followUps; });
    QCOMPARE(titles(rows.modelData), titles(kEarlier));
    QCOMPARE(followUps, 1);
}

void tst_LocalResources::followUpOnlyAfterSuccess_data() {
    // With OnlyAfterSuccess an empty array still counts as a success, while a wrong shape or a
    // missing file skips the follow-up.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("expectedFollowUps");
    QTest::newRow("good") << QByteArray(R"([{"title": "a"}])") << true << 1;
    QTest::newRow("empty list") << QByteArray("[]") << true << 1;
    QTest::newRow("wrong shape") << QByteArray(R"({"title": "a"})") << true << 0;
    QTest::newRow("missing") << QByteArray() << false << 0;
}

void tst_LocalResources::followUpOnlyAfterSuccess() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    QFETCH(int, expectedFollowUps);
    if (present)
        writeFile(QStringLiteral("Rows"), bytes);
    MenuRows rows(FollowUpWhen::OnlyAfterSuccess);
    int followUps = 0;
    rows.loadBundledJSON([&] { ++followUps; });
    QCOMPARE(followUps, expectedFollowUps);
}

void tst_LocalResources::sectionsHolder_data() {
    // Empty inner sections are kept in place; a flat list, a number inside a section or a
    // top-level object leaves the earlier single section.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("expected");
    const QList<QStringList> earlier{{"earlier"}};
    QTest::newRow("sections") << QByteArray(R"([[{"title": "a"}, {"title": "b"}], [], [{"title": "c"}]])")
                              << QList<QStringList>{{"a", "b"}, {}, {"c"}};
    QTest::newRow("flat list") << QByteArray(R"([{"title": "a"}])") << earlier;
    QTest::newRow("section with a number") << QByteArray(R"([[{"title": "a"}, 1]])") << earlier;
    QTest::newRow("object") << QByteArray(R"({"a": []})") << earlier;
}

void tst_LocalResources::sectionsHolder() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, expected);
    writeFile(QStringLiteral("Sections"), bytes);
    MineSections sections;
    // One section holding kEarlier, so a rejected file can be recognised by its "earlier" title.
    sections.modelData = {kEarlier};
    sections.loadBundledJSON();
    QList<QStringList> got;
    for (const QList<MenuRow> &section : sections.modelData)
        got << titles(section);
    QCOMPARE(got, expected);
}

QTEST_MAIN(tst_LocalResources)
#include "tst_LocalResources.moc"
