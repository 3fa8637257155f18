/*
 * Loads the bundled member-centre entry file once and checks what it ships. Rows must hold three
 * entries, the last two or three, and every entry must have a title. The class names must be
 * exactly the listed member screens plus one entry with no class name. Every image name must
 * appear in the app's image table.
 */
#include "member/viewmodel/MineBodyViewModel.h"
#include "shell/AppImages.h"
#include "support/TestEnvironment.h"

#include <QTest>

// The shipped entries of the member centre: a misspelt class or image name would silently disable an entry.
class tst_MineBodyResource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowsOfThree();
    void everyMemberScreenOnceAndTheChat();
    void everyIconIsInTheImageTable();

private:
    // All entries in reading order, row by row.
    QList<MineBodyModel> entries() const;
    MineBodyViewModel m_viewModel;
};

void tst_MineBodyResource::initTestCase() {
    TestEnvironment::init();
    // Loaded once for the whole test class; each test only reads modelData.
    m_viewModel.loadBundledJSON();
    QVERIFY(!m_viewModel.modelData.isEmpty());
}

QList<MineBodyModel> tst_MineBodyResource::entries() const {
    QList<MineBodyModel> all;
    for (const QList<MineBodyModel> &row : m_viewModel.modelData)
        all += row;
    return all;
}

void tst_MineBodyResource::rowsOfThree() {
    const QList<QList<MineBodyModel>> &rows = m_viewModel.modelData;
    // The bundle must not be empty (checked in initTestCase), so last() has a row to read; every
    // row before it must hold exactly three entries.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        QCOMPARE(rows.at(i).size(), 3);
    QVERIFY(rows.last().size() == 2 || rows.last().size() == 3);
    for (const MineBodyModel &entry : entries())
        QVERIFY2(!entry.title.isEmpty(), qPrintable(entry.clsName));
}

void tst_MineBodyResource::everyMemberScreenOnceAndTheChat() {
    QStringList names;
    for (const MineBodyModel &entry : entries())
        names << entry.clsName;
    names.sort();
    // The empty name stands for the one entry with no class. Both lists are sorted, so order
    // doesn't count, but a class shipped twice or missing fails the comparison.
    QStringList expected{QString(),
                         QStringLiteral("AccountHistoryController"),
                         QStringLiteral("AccountInfoController"),
                         QStringLiteral("BankAccountController"),
                         QStringLiteral("PersonalInfoController"),
                         QStringLiteral("SafeSetController"),
                         QStringLiteral("TransferController"),
                         QStringLiteral("WithdrawalController")};
    expected.sort();
    QCOMPARE(names, expected);
}

void tst_MineBodyResource::everyIconIsInTheImageTable() {
    QStringList known;
    for (const AppImage &image : appImageTable())
        known << image.name;
    for (const MineBodyModel &entry : entries())
        QVERIFY2(known.contains(entry.img), qPrintable(entry.img));
}

QTEST_MAIN(tst_MineBodyResource)
#include "tst_MineBodyResource.moc"
