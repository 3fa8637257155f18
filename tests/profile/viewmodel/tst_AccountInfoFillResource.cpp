/*
 * Checks the profile rows bundled with the app: their order, titles and keys, which rows are
 * locked or use a picker, their default values, and that each editable row's pattern accepts and
 * rejects the right values. The rows are loaded once into a shared view model, and most tests only
 * read it. The reply tests build fresh rows and hand their item pointers to an
 * AccountInfoValueViewModel, then read the values that decodeProfile wrote through those shared
 * items.
 */
#include "app/model/TextPatterns.h"
#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "profile/viewmodel/AccountInfoFillViewModel.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

// The shipped profile rows: what the form shows and what its editor lets through before anything is sent.
class tst_AccountInfoFillResource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowsAsTheFormShowsThem();
    void everyEditableRowHasAnAnchoredPattern();
    void patterns_data();
    void patterns();
    void profileRepliesFillTheRows_data();
    void profileRepliesFillTheRows();
    void twoScreensProfilesStayApart();

private:
    // Finds the first row whose key matches, or returns nullptr when no row has that key; callers
    // that go on to use the row guard it with QVERIFY first.
    std::shared_ptr<AccountInfoFillModel> row(const QString &key) const;
    // Filled once in initTestCase and shared by the read-only tests; the reply tests build their
    // own rows so decoded values never reach this one.
    AccountInfoFillViewModel m_viewModel;
};

// The environment has to be set up before loading. The QVERIFY only passes if the callback ran
// before loadBundledJSON returned, so the load is required to finish synchronously.
void tst_AccountInfoFillResource::initTestCase() {
    TestEnvironment::init();
    bool loaded = false;
    m_viewModel.loadBundledJSON([&loaded] { loaded = true; });
    QVERIFY(loaded);
}

std::shared_ptr<AccountInfoFillModel> tst_AccountInfoFillResource::row(const QString &key) const {
    for (const auto &item : m_viewModel.modelData)
        if (item->key == key)
            return item;
    return nullptr;
}

// The lists are compared whole, so a reordered, renamed or extra row fails here as well as a wrong
// title.
void tst_AccountInfoFillResource::rowsAsTheFormShowsThem() {
    QStringList titles, keys;
    for (const auto &item : m_viewModel.modelData) {
        titles << item->title;
        keys << item->key;
    }
    QCOMPARE(titles, (QStringList{u"用户名"_s, u"真实姓名"_s, u"出生日期"_s, u"邮箱"_s, u"手机号码"_s,
                                  u"联系地址"_s, u"即时通讯账号"_s, u"即时通讯账号2"_s}));
    QCOMPARE(keys, (QStringList{u"username"_s, u"firstName"_s, u"birthdate"_s, u"email"_s, u"contactNumber"_s,
                                u"address"_s, u"imAccount"_s, u"imAccount2"_s}));
    // Withdrawals are checked against the real name: neither it nor the user name can be edited here.
    QVERIFY(row(u"username"_s)->isDisable);
    QVERIFY(row(u"firstName"_s)->isDisable);
    // Exactly one row, birthdate, is a picker; every other row must report false.
    for (const auto &item : m_viewModel.modelData)
        QCOMPARE(item->isPicker, item->key == u"birthdate"_s);
    // These are the defaults the file gives before any profile reply has filled the rows.
    QCOMPARE(row(u"email"_s)->value, u"未绑定"_s);
    QCOMPARE(row(u"address"_s)->value, u"未填写"_s);
}

// Locked rows are skipped because nothing typed into them is ever checked; each failure message
// names the key of the failing row.
void tst_AccountInfoFillResource::everyEditableRowHasAnAnchoredPattern() {
    for (const auto &item : m_viewModel.modelData) {
        if (item->isDisable)
            continue;
        QVERIFY2(!item->placeholder.isEmpty(), qPrintable(item->key));
        QVERIFY2(item->regex.startsWith(u'^') && item->regex.endsWith(u'$'), qPrintable(item->key));
        // With Unicode properties Qt reads \d as any script's digits, the platform ASCII ones: spell them
        // out.
        QVERIFY2(!item->regex.contains(u"\\d"_s), qPrintable(item->key));
    }
}

// Each row gives a field key, a typed value and whether that field's pattern should accept it. For
// example, "mobile 12x" has eleven digits but is rejected because of its leading digits, and
// "fullwidth digits" relies on the \d rule checked above.
void tst_AccountInfoFillResource::patterns_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("date") << u"birthdate"_s << u"1990-05-20"_s << true;
    QTest::newRow("date with time") << u"birthdate"_s << u"1990-05-20 00:00:00"_s << false;
    QTest::newRow("date slashes") << u"birthdate"_s << u"1990/05/20"_s << false;
    QTest::newRow("mail") << u"email"_s << u"li.hua+1@mail.example.cn"_s << true;
    QTest::newRow("mail without domain") << u"email"_s << u"lihua@"_s << false;
    QTest::newRow("mail with space") << u"email"_s << u"li hua@example.com"_s << false;
    QTest::newRow("mail inside text") << u"email"_s << u"见 a@b.cn 谢谢"_s << false;
    QTest::newRow("mobile") << u"contactNumber"_s << u"13800138000"_s << true;
    QTest::newRow("mobile inside text") << u"contactNumber"_s << u"abc13800138000xyz"_s << false;
    QTest::newRow("mobile too long") << u"contactNumber"_s << u"138001380001"_s << false;
    QTest::newRow("mobile 12x") << u"contactNumber"_s << u"12800138000"_s << false;
    QTest::newRow("fullwidth digits") << u"contactNumber"_s << u"１３８００１３８０００"_s << false;
    QTest::newRow("address") << u"address"_s << u"广东省深圳市南山区科技园路1号"_s << true;
    QTest::newRow("address one character") << u"address"_s << u"北"_s << false;
    QTest::newRow("address markup") << u"address"_s << u"<b>北京</b>"_s << false;
    QTest::newRow("address leading space") << u"address"_s << u" 北京市"_s << false;
    QTest::newRow("address of 101") << u"address"_s << QString(101, u'路') << false;
    QTest::newRow("messaging account") << u"imAccount"_s << u"zhangwei_qq"_s << true;
    QTest::newRow("messaging with space") << u"imAccount"_s << u"zhang wei"_s << false;
    QTest::newRow("second account") << u"imAccount2"_s << u"wx-123.abc"_s << true;
    QTest::newRow("second account Chinese") << u"imAccount2"_s << u"张伟"_s << false;
}

// An unknown key stops the test at QVERIFY instead of dereferencing a null row.
void tst_AccountInfoFillResource::patterns() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    const auto item = row(key);
    QVERIFY(item);
    QCOMPARE(matchesRegex(item->regex, value), accepted);
}

// Each row gives a reply's result, whether decoding should succeed, and the values then shown for
// name, mail and mobile. A numeric 12345 becomes the text "12345". An empty string or null leaves
// the file's default in place. A top-level array or null fails, and every row keeps its default.
void tst_AccountInfoFillResource::profileRepliesFillTheRows_data() {
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QStringList>("nameMailMobile");
    QTest::newRow("name as a number") << QByteArray(R"({"firstName":12345,"email":"a@b.cn"})") << true
                                      << QStringList{u"12345"_s, u"a@b.cn"_s, u"未绑定"_s};
    QTest::newRow("empty and missing keep the file's")
        << QByteArray(R"({"firstName":"","contactNumber":null})") << true
        << QStringList{u"未填写"_s, u"未绑定"_s, u"未绑定"_s};
    QTest::newRow("not an object") << QByteArray(R"([{"firstName":"张伟"}])") << false
                                   << QStringList{u"未填写"_s, u"未绑定"_s, u"未绑定"_s};
    QTest::newRow("null") << QByteArray("null") << false
                          << QStringList{u"未填写"_s, u"未绑定"_s, u"未绑定"_s};
}

// Fresh rows are built here so the shared view model stays untouched. The profile gets the same
// item pointers, which is why values decoded into it show up in rows.modelData.
void tst_AccountInfoFillResource::profileRepliesFillTheRows() {
    QFETCH(QByteArray, result);
    QFETCH(bool, usable);
    AccountInfoFillViewModel rows;
    rows.loadBundledJSON();
    AccountInfoValueViewModel profile;
    profile.items = rows.modelData;
    // Parsed as a fragment because some cases are a bare null or an array, not an object; the
    // QVERIFY only requires that the bytes parse.
    const auto parsed = kit::Json::parseFragment(result);
    QVERIFY(parsed);
    QCOMPARE(profile.decodeProfile(kit::Json(*parsed)).isSuccess(), usable);
    QStringList shown;
    // The keys are walked in a fixed order, so the list matches the expected column whatever order
    // the rows come in.
    for (const QString &key : {u"firstName"_s, u"email"_s, u"contactNumber"_s})
        for (const auto &item : rows.modelData)
            if (item->key == key)
                shown << item->value;
    QTEST(shown, "nameMailMobile");
}

// Each value view model keeps its own data: decoding mail into one leaves the other's email empty.
void tst_AccountInfoFillResource::twoScreensProfilesStayApart() {
    AccountInfoValueViewModel form, safety;
    QVERIFY(
        form.decodeProfile(kit::Json(QJsonDocument::fromJson(R"({"email":"a@b.cn"})").object())).isSuccess());
    QCOMPARE(form.modelData.email, u"a@b.cn"_s);
    QCOMPARE(safety.modelData.email, QString());
}

QTEST_MAIN(tst_AccountInfoFillResource)
#include "tst_AccountInfoFillResource.moc"
