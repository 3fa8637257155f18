/*
 * Tests transfer-type models and account-history records. The types come from a bundled JSON file:
 * column widths are worked out from measured titles and a box width, and the file is read under
 * several shapes from a temporary resource root. The shipped types are checked too, along with the
 * snake-case keys of AccountHistoryBodyModel. The resource test points LocalBundle at the
 * temporary directory, and cleanup clears that root after every test. measures turns a fixed table
 * into the measuring function the models take.
 */
#include "app/viewmodel/LocalRequestable.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "history/viewmodel/TransferTypeBodyViewModel.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each title measures as the table says; a title missing from it measures 0.
TransferTypeBodyModel::Measure measures(const QHash<QString, qreal> &widths) {
    // The lambda holds its own copy of the table, so the function still works after the caller's
    // hash is gone. QHash::value gives 0.0 for a title that is not in the table.
    return [widths](const QString &title) { return widths.value(title); };
}

} // namespace

class tst_TransferTypeBodyViewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void columnWidths_data();
    void columnWidths();
    void resourceShapes_data();
    void resourceShapes();
    void shippedTypes();
    void recordKeys_data();
    void recordKeys();

private:
    // One temporary directory serves every row of resourceShapes; each row rewrites or removes the
    // same file in it.
    QTemporaryDir m_resources;
};

void tst_TransferTypeBodyViewModel::initTestCase() {
    TestEnvironment::init();
}

// Clears the root that resourceShapes set, so later tests such as shippedTypes load with no root
// set.
void tst_TransferTypeBodyViewModel::cleanup() {
    LocalBundle::setRoot({});
}

// In the rows, maxX is the sum of the widths: 86.25 + 140 + 140 = 366.25, and 2 × 86.25 = 172.5.
// The smallest width expected is a quarter of the box (345 / 4 = 86.25), as in resourceShapes
// where a box of 100 gives 25.
void tst_TransferTypeBodyViewModel::columnWidths_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<qreal>>("widths");
    QTest::addColumn<qreal>("maxX");
    // A record box of 345 (a 375 window): no column under 86.25, none narrower than one before it.
    QTest::newRow("10, 120, 10") << QStringList{u"a"_s, u"b"_s, u"c"_s} << QList<qreal>{86.25, 140, 140}
                                 << 366.25;
    // With no titles there are no widths, and maxX stays 0.
    QTest::newRow("no titles") << QStringList() << QList<qreal>() << 0.0;
    QTest::newRow("short titles") << QStringList{u"a"_s, u"c"_s} << QList<qreal>{86.25, 86.25} << 172.5;
}

void tst_TransferTypeBodyViewModel::columnWidths() {
    QFETCH(QStringList, titles);
    QFETCH(QList<qreal>, widths);
    QFETCH(qreal, maxX);
    TransferTypeBodyModel type;
    type.titles = titles;
    // The box is the 375 window less 30, which is 345. Titles a and c measure 10 and b measures
    // 120.
    type.computeColumnWidths(measures({{u"a"_s, 10}, {u"b"_s, 120}, {u"c"_s, 10}}), 375 - 30);
    QCOMPARE(type.titleWidth, widths);
    QCOMPARE(type.maxX, maxX);
}

// A wrong shape gives no types at all, and the follow-up still runs exactly once.
void tst_TransferTypeBodyViewModel::resourceShapes_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("two types") << QByteArray(R"([{"key":"a","value":"A","titles":["x"]},{"key":"game"}])")
                               << QStringList{u"a"_s, u"game"_s};
    QTest::newRow("object at the top") << QByteArray(R"({"key":"a"})") << QStringList();
    QTest::newRow("one element not an object") << QByteArray(R"([{"key":"a"},"b"])") << QStringList();
    QTest::newRow("not JSON") << QByteArray("[{") << QStringList();
    QTest::newRow("empty array") << QByteArray("[]") << QStringList();
    QTest::newRow("missing file") << QByteArray() << QStringList();
}

void tst_TransferTypeBodyViewModel::resourceShapes() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, keys);
    // Fails at once if the temporary directory could not be made, before any path is built from
    // it.
    QVERIFY(m_resources.isValid());
    const QString path = m_resources.filePath(u"TransferTypeBodyModel.json"_s);
    // Removes the file the previous row wrote, so the "missing file" row really finds no file.
    QFile::remove(path);
    // Empty content stands for the missing-file row, and no file is written for it.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    LocalBundle::setRoot(m_resources.path());
    TransferTypeBodyViewModel viewModel;
    // Every title measures 0, so each width comes only from the box's share: a box of 100 gives
    // 25.
    viewModel.measure = measures({});
    viewModel.boxWidth = 100;
    int followUps = 0;
    // The follow-up must run exactly once for every row, including the failing shapes.
    viewModel.loadBundledJSON([&followUps] { ++followUps; });
    QCOMPARE(followUps, 1);
    QStringList loaded;
    for (const TransferTypeBodyModel &type : viewModel.modelData)
        loaded << type.key;
    QCOMPARE(loaded, keys);
    if (!keys.isEmpty()) {
        // The first type has one title, "x", so it has one width. The last type has only a key, so
        // it has no clsName.
        QCOMPARE(viewModel.modelData.first().titleWidth, QList<qreal>{25});
        QVERIFY(viewModel.modelData.last().clsName.isEmpty());
    }
}

// The shipped types: the platform's keys in picker order, the first named by the type button's first title,
// the game type last, and as many titles as each row class has columns.
void tst_TransferTypeBodyViewModel::shippedTypes() {
    // No root is set here, so this loads the shipped bundle.
    TransferTypeBodyViewModel viewModel;
    viewModel.measure = measures({});
    viewModel.boxWidth = 345;
    // Called without a follow-up.
    viewModel.loadBundledJSON();
    const QList<std::tuple<QString, QString, QString, int>> expected{
        {u"cashback"_s, u"返水历史"_s, u"AccountHistoryCashbackCell"_s, 4},
        {u"deposit"_s, u"存款历史"_s, u"AccountHistoryDepositCell"_s, 6},
        {u"withdrawal"_s, u"取款历史"_s, u"AccountHistoryWithdrawalCell"_s, 5},
        {u"transfer"_s, u"转账历史"_s, u"AccountHistoryTransferCell"_s, 4},
        {u"promo"_s, u"优惠历史"_s, u"AccountHistoryPromoCell"_s, 5},
        {u"game"_s, u"游戏历史"_s, u"AccountHistoryGameCell"_s, 9},
    };
    // The size is checked first so that at(i) in the loop stays in range.
    QCOMPARE(viewModel.modelData.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const TransferTypeBodyModel &type = viewModel.modelData.at(i);
        const auto &[key, value, clsName, columns] = expected.at(i);
        QCOMPARE(type.key, key);
        QCOMPARE(type.value, value);
        QCOMPARE(type.clsName, clsName);
        QCOMPARE(type.titles.size(), columns);
        // There is one width for each title.
        QCOMPARE(type.titleWidth.size(), columns);
    }
    QCOMPARE(viewModel.modelData.last().titles,
             (QStringList{u"时间"_s, u"游戏名称"_s, u"有效投注"_s, u"游戏平台"_s, u"输"_s, u"赢"_s, u"结果"_s,
                          u"局号"_s, u"投注详情"_s}));
}

// Eight fields read the platform's snake-case keys; a key spelt like the field itself is not read.
void tst_TransferTypeBodyViewModel::recordKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("camelKey");
    QTest::addColumn<int>("field");
    const QList<std::tuple<QString, QString>> renamed{
        {u"request_date"_s, u"date"_s},    {u"game_platform"_s, u"gamePlatform"_s},
        {u"game_name"_s, u"gameName"_s},   {u"loss_amount"_s, u"lossAmount"_s},
        {u"win_amount"_s, u"winAmount"_s}, {u"result_amount"_s, u"resultAmount"_s},
        {u"bet_amount"_s, u"betAmount"_s}, {u"real_bet_amount"_s, u"realBetAmount"_s}};
    // The row index i is the field's position in read's list, so renamed must keep that same
    // order.
    for (int i = 0; i < renamed.size(); ++i)
        QTest::newRow(qPrintable(std::get<0>(renamed.at(i))))
            << std::get<0>(renamed.at(i)) << std::get<1>(renamed.at(i)) << i;
}

void tst_TransferTypeBodyViewModel::recordKeys() {
    QFETCH(QString, key);
    QFETCH(QString, camelKey);
    QFETCH(int, field);
    // Puts the eight fields in a fixed order, so the row's index picks out one of them.
    const auto read = [](const AccountHistoryBodyModel &record) {
        return QStringList{record.date,      record.gamePlatform, record.gameName,  record.lossAmount,
                           record.winAmount, record.resultAmount, record.betAmount, record.realBetAmount};
    };
    const AccountHistoryBodyModel fromKey =
        kit::fromJson<AccountHistoryBodyModel>(kit::Json(QJsonObject{{key, u"v"_s}}));
    QCOMPARE(read(fromKey).at(field), u"v"_s);
    const AccountHistoryBodyModel fromCamel =
        kit::fromJson<AccountHistoryBodyModel>(kit::Json(QJsonObject{{camelKey, u"v"_s}}));
    // QStringList(8) is eight empty strings, so a camel-case key leaves every field unset.
    QCOMPARE(read(fromCamel), QStringList(8));
}

QTEST_GUILESS_MAIN(tst_TransferTypeBodyViewModel)
#include "tst_TransferTypeBodyViewModel.moc"
