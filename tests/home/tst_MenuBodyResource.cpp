// The shipped entries of the side menu: a misspelt picture or a page the main site lacks would show as a
// blank icon or a "not found" page.
#include "support/DemoPlatform.h"
#include "support/TestEnvironment.h"

#include "home/viewmodel/MenuBodyViewModel.h"
#include "shell/AppImages.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_MenuBodyResource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fixedRowsHaveTheirRoles();
    void everyPictureIsInTheImageTable();
    void everyMainSitePageIsServed();

private:
    MenuBodyViewModel m_viewModel;
    DemoPlatform m_demo;
};

void tst_MenuBodyResource::initTestCase() {
    TestEnvironment::init();
    m_viewModel.loadBundledJSON();
    QVERIFY(m_viewModel.modelData.size() > 4);
}

void tst_MenuBodyResource::fixedRowsHaveTheirRoles() {
    const QList<MenuBodyModel> &entries = m_viewModel.modelData;
    QCOMPARE(entries.at(0).title, u"优惠活动"_s);
    QCOMPARE(entries.at(3).title, u"在线客服"_s);
    QCOMPARE(entries.at(4).title, u"防劫持教程"_s);
    for (const MenuBodyModel &entry : entries) {
        QVERIFY2(!entry.title.isEmpty(), qPrintable(entry.img));
        QVERIFY2(!entry.url.isEmpty() && !entry.url.startsWith(u'/'), qPrintable(entry.url));
    }
}

void tst_MenuBodyResource::everyPictureIsInTheImageTable() {
    QStringList known;
    for (const AppImage &image : appImageTable())
        known << image.name;
    for (const MenuBodyModel &entry : m_viewModel.modelData)
        QVERIFY2(known.contains(entry.img), qPrintable(entry.img));
}

// Rows 0, 3 and 4 open the promotions tab, the chat and the help site whatever their paths say.
void tst_MenuBodyResource::everyMainSitePageIsServed() {
    QVERIFY(m_demo.start());
    const QList<MenuBodyModel> &entries = m_viewModel.modelData;
    for (int row = 0; row < entries.size(); ++row) {
        if (row == 0 || row == 3 || row == 4)
            continue;
        const QString path = u'/' + entries.at(row).url.section(u'#', 0, 0);
        int status = 0;
        const QByteArray page = m_demo.get(path, &status);
        QVERIFY2(status == 200, qPrintable(path));
        QVERIFY2(page.contains("site-path"), qPrintable(path));
    }
}

QTEST_MAIN(tst_MenuBodyResource)
#include "tst_MenuBodyResource.moc"
