/*
 * Checks what a screen reader hears from a PagingStrip. Each page's name comes from a Pages list,
 * and the strip joins it to its spoken name. The tests cover arrow keys turning pages, and reloads
 * changing which page sits at an index. The same list feeds both the cells and the naming
 * callback, so cell text and spoken text stay in step. AccessibleEvents records NameChanged
 * events, so each step can count how often a change was announced.
 */
#include "platform/ui/Animations.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/PagingStrip.h"

#include "support/AccessibleEvents.h"

#include <QtTest>

using namespace kit;
using namespace Qt::StringLiterals;

namespace {

// Pages named by the texts they show.
class Pages : public CollectionViewDataSource {
public:
    // The item count and each cell's accessible name both read this list, so replacing it and
    // reloading changes the pages.
    QStringList names;

    int numberOfItems(CollectionView *, int) override { return int(names.size()); }
    // Dequeues under the identifier each test registers; value() gives an empty string for an
    // index past the end instead of failing.
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override {
        auto *cell = view->dequeueReusableCell(u"Page"_s, path);
        cell->setAccessibleName(names.value(path.item()));
        return cell;
    }
};

} // namespace

class PagingStripTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Turned off once for the whole case, before any test runs.
    void initTestCase() { Animations::setEnabled(false); }

    // The focused strip says the page it shows, and each page the arrows turn to is said anew; the page a
    // key cannot leave is said once.
    void theArrowsSayThePageTheyTurnTo_data() {
        // False leaves the strip carrying the spoken name. True passes the owner to setSpokenName,
        // so the owner speaks and the strip's own name stays empty, as the end of the test checks.
        QTest::addColumn<bool>("carouselSpeaks"); // the strip's owner takes the focus for it
        QTest::newRow("strip") << false;
        QTest::newRow("owner") << true;
    }
    void theArrowsSayThePageTheyTurnTo() {
        QFETCH(bool, carouselSpeaks);
        AccessibleEvents events;
        QWidget owner;
        Pages pages;
        pages.names = {u"工商银行 尾号1234"_s, u"招商银行 尾号5678"_s, u"建设银行 尾号9012"_s};
        auto *strip = new PagingStrip(&owner);
        strip->collectionView()->registerCell<CollectionViewCell>(u"Page"_s);
        strip->collectionView()->setDataSource(&pages);
        // The widget whose text and NameChanged events are checked, matching the third argument
        // given to setSpokenName.
        QWidget *speaker = carouselSpeaks ? &owner : static_cast<QWidget *>(strip);
        strip->setSpokenName(
            u"银行卡"_s, [&pages](int page) { return pages.names.value(page); },
            carouselSpeaks ? &owner : nullptr);
        // The strip is a child with no layout, so it is sized itself to match the owner.
        owner.resize(300, 100);
        strip->resize(300, 100);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // Reloaded after the window is exposed, so cells are made at the 300 by 100 size.
        strip->collectionView()->reloadData();
        strip->showPage(0, false);
        // The spoken name and the page's name are joined by a full-width comma.
        QCOMPARE(AccessibleEvents::text(speaker), u"银行卡，工商银行 尾号1234"_s);

        strip->setFocus();
        const QString names[] = {u"银行卡，招商银行 尾号5678"_s, u"银行卡，建设银行 尾号9012"_s};
        // Pages 1 and 2 read names[0] and names[1]. Events are cleared before each key, so a count
        // of 1 means each turn was announced exactly once.
        for (int page = 1; page <= 2; ++page) {
            events.clear();
            QTest::keyClick(strip, Qt::Key_Right);
            QTRY_COMPARE(AccessibleEvents::text(speaker), names[page - 1]);
            QCOMPARE(events.count(speaker, QAccessible::NameChanged), 1);
        }
        // The last page stays: nothing new to say.
        events.clear();
        // Right on the last page leaves the strip at page 2 and announces nothing.
        QTest::keyClick(strip, Qt::Key_Right);
        QCOMPARE(strip->pageAtOffset(), 2);
        QCOMPARE(events.count(speaker, QAccessible::NameChanged), 0);
        // Left turns back to page 1, whose text is names[0].
        QTest::keyClick(strip, Qt::Key_Left);
        QTRY_COMPARE(AccessibleEvents::text(speaker), names[0]);
        QCOMPARE(events.count(speaker, QAccessible::NameChanged), 1);
        if (carouselSpeaks)
            QVERIFY(strip->accessibleName().isEmpty());
        // What the reader hears of the page is what its page shows.
        for (CollectionViewCell *cell : strip->collectionView()->visibleCells())
            if (cell->geometry().contains(cell->parentWidget()->mapFrom(strip, strip->rect().center())))
                QCOMPARE(u"银行卡，"_s + AccessibleEvents::text(cell), AccessibleEvents::text(speaker));
    }

    // Pages that come again say the page now shown in the same place, and a strip without pages its name
    // alone.
    void aReloadSaysThePageNowShown() {
        AccessibleEvents events;
        Pages pages;
        pages.names = {u"春节活动"_s, u"新人礼包"_s};
        PagingStrip strip;
        strip.collectionView()->registerCell<CollectionViewCell>(u"Page"_s);
        strip.collectionView()->setDataSource(&pages);
        strip.setSpokenName(u"轮播图"_s, [&pages](int page) { return pages.names.value(page); });
        // With no reload yet there is no page, so only the name is said.
        QCOMPARE(AccessibleEvents::text(&strip), u"轮播图"_s);
        strip.resize(300, 100);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        strip.collectionView()->reloadData();
        strip.showPage(1, false);
        QCOMPARE(AccessibleEvents::text(&strip), u"轮播图，新人礼包"_s);

        events.clear();
        // The new item pushes 新人礼包 to index 2, so index 1 now holds another page and the text
        // changes once.
        pages.names = {u"春节活动"_s, u"周末返水"_s, u"新人礼包"_s};
        strip.collectionView()->reloadData();
        strip.showPage(1, false);
        QCOMPARE(AccessibleEvents::text(&strip), u"轮播图，周末返水"_s);
        QCOMPARE(events.count(&strip, QAccessible::NameChanged), 1);

        // With no pages left, the text falls back to the name alone; QTRY_COMPARE polls in case
        // the change lands after reloadData returns.
        pages.names.clear();
        strip.collectionView()->reloadData();
        QTRY_COMPARE(AccessibleEvents::text(&strip), u"轮播图"_s);
    }
};

QTEST_MAIN(PagingStripTest)
#include "tst_pagingstrip.moc"
