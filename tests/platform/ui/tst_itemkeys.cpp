// The keys a list keeps across reloads: items that share a key are told apart by their turn while their
// number holds, and by their place when it changed; told apart in one pass however long the list, whatever
// keys a server sends.
#include "platform/ui/ItemKeys.h"
#include "support/CollidingKeys.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using kit::IndexPath;
using kit::ItemKeys;

namespace {
// One section of these keys ("" for an item without one).
void load(ItemKeys &keys, const QStringList &items) {
    keys.reload({int(items.size())}, [&items](const IndexPath &path) { return items.at(path.row); });
}
IndexPath at(int row) {
    return {0, row};
}
// Where each of the first `count` places of the load before the last stands now, -1 when gone.
QList<int> followedRows(const ItemKeys &keys, int count) {
    QList<IndexPath> places;
    for (int row = 0; row < count; ++row)
        places << at(row);
    const QHash<IndexPath, IndexPath> followed = keys.follow(places);
    QList<int> rows;
    for (const IndexPath &place : std::as_const(places))
        rows << (followed.contains(place) ? followed.value(place).row : -1);
    return rows;
}
// How a data source gives the keys of a load again.
enum Given { TheSameStrings, NewStrings, ViewsOfAllButTheLastCharacter };
} // namespace

class tst_ItemKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copiesAreToldApartByTheirTurn();
    void follow_data();
    void follow();
    void anAimBeforeTheirNumberChangedFindsNone();
    void sharedByReadsTheKeyAsListed();
    void keysOfALongListAreToldApartInOnePass();
    void keysAlikeButForTheTopBitsOfSomeSteps_data();
    void keysAlikeButForTheTopBitsOfSomeSteps();
    void theCopiesChangedAreBoundedByTheList();
    void keysGivenAgainAreReadByTheirText_data();
    void keysGivenAgainAreReadByTheirText();
    void keysKeptOrMadeAfreshAcrossManyLoads();
};

// Across sections, an empty key stays empty (its item goes by its place).
void tst_ItemKeys::copiesAreToldApartByTheirTurn() {
    const QList<QStringList> sections{{u"a"_s, u"b"_s, u"a"_s}, {}, {QString(), u"a"_s, u"a#1"_s}};
    ItemKeys keys;
    keys.reload({3, 0, 3},
                [&sections](const IndexPath &path) { return sections.at(path.section).at(path.row); });
    QStringList told;
    for (int s = 0; s < sections.size(); ++s)
        for (int r = 0; r < sections.at(s).size(); ++r)
            told << keys.keyAt({s, r});
    QCOMPARE(told, (QStringList{u"a"_s, u"b"_s, u"a#1"_s, QString(), u"a#2"_s, u"a#1"_s}));
    QCOMPARE(keys.keyAt({3, 0}), QString());
    QCOMPARE(keys.find(u"a#2"_s, at(0)), std::optional(IndexPath{2, 1}));
    // The data source's own "a#1" and the second "a" give one key: the one nearer is found.
    QCOMPARE(keys.find(u"a#1"_s, IndexPath{2, 2}), std::optional(IndexPath{2, 2}));
    QCOMPARE(keys.find(u"a#1"_s, at(0)), std::optional(at(2)));
    QCOMPARE(keys.find(u"a#3"_s, at(0)), std::nullopt);
}

void tst_ItemKeys::follow_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("moved");  // each place of before: its place after, -1 when gone
    QTest::addColumn<QList<int>>("shared"); // each place of before: the items of its key after
    QTest::newRow("single keys move and leave")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{u"c"_s, u"a"_s} << QList<int>{1, -1, 0}
        << QList<int>{1, 0, 1};
    QTest::newRow("copies keep their turn while their number holds")
        << QStringList{u"a"_s, u"x"_s, u"a"_s} << QStringList{u"y"_s, u"a"_s, u"a"_s, u"x"_s}
        << QList<int>{1, 3, 2} << QList<int>{2, 1, 2};
    // Their number changed: an item of the key is followed only where one of the key stands where it stood.
    QTest::newRow("the first copy leaves, the other moves: neither is followed")
        << QStringList{u"a"_s, u"x"_s, u"a"_s} << QStringList{u"x"_s, u"a"_s} << QList<int>{-1, 0, -1}
        << QList<int>{1, 1, 1};
    QTest::newRow("the twin leaves, the item stays at its place")
        << QStringList{u"a"_s, u"a"_s, u"x"_s} << QStringList{u"a"_s, u"x"_s} << QList<int>{0, -1, 1}
        << QList<int>{1, 1, 1};
    QTest::newRow("the twin leaves, the item moves")
        << QStringList{u"x"_s, u"a"_s, u"a"_s} << QStringList{u"a"_s, u"x"_s} << QList<int>{1, -1, -1}
        << QList<int>{1, 1, 1};
    QTest::newRow("a copy comes before") << QStringList{u"x"_s, u"a"_s} << QStringList{u"a"_s, u"x"_s, u"a"_s}
                                         << QList<int>{1, -1} << QList<int>{1, 2};
    QTest::newRow("a copy comes after") << QStringList{u"a"_s, u"x"_s} << QStringList{u"a"_s, u"x"_s, u"a"_s}
                                        << QList<int>{0, 1} << QList<int>{2, 1};
    QTest::newRow("a third comes between them")
        << QStringList{u"a"_s, u"a"_s, u"x"_s} << QStringList{u"a"_s, u"a"_s, u"a"_s, u"x"_s}
        << QList<int>{0, 1, 3} << QList<int>{3, 3, 1};
    QTest::newRow("without keys: by place")
        << QStringList{QString(), QString(), u"a"_s} << QStringList{QString(), u"a"_s} << QList<int>{0, -1, 1}
        << QList<int>{0, 0, 1};
}

void tst_ItemKeys::follow() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, moved);
    QFETCH(QList<int>, shared);
    ItemKeys keys;
    load(keys, before);
    QStringList told;
    for (int row = 0; row < before.size(); ++row)
        told << keys.keyAt(at(row));
    load(keys, after);
    QCOMPARE(followedRows(keys, int(before.size())), moved);
    QList<int> sharedBy;
    QList<int> sharedByBefore;
    for (int row = 0; row < before.size(); ++row) {
        sharedBy << keys.sharedBy(told.at(row));
        sharedByBefore << keys.sharedByBefore(at(row));
    }
    QCOMPARE(sharedBy, shared);
    QCOMPARE(sharedByBefore, shared);
}

// What a press or a screen reader's object keeps of its item is its key: one taken before the number of
// copies changed reaches none of them afterwards, however many reloads later; one taken since does.
void tst_ItemKeys::anAimBeforeTheirNumberChangedFindsNone() {
    ItemKeys keys;
    load(keys, {u"a"_s, u"a"_s, u"b"_s});
    const QString first = keys.keyAt(at(0));
    const QString second = keys.keyAt(at(1));
    const QString single = keys.keyAt(at(2));
    load(keys, {u"b"_s, u"a"_s, u"a"_s});
    QCOMPARE(keys.find(first, at(0)), std::optional(at(1)));
    QCOMPARE(keys.find(second, at(0)), std::optional(at(2)));

    load(keys, {u"b"_s, u"a"_s}); // one of them left
    QCOMPARE(keys.find(first, at(1)), std::nullopt);
    QCOMPARE(keys.find(second, at(1)), std::nullopt);
    QCOMPARE(keys.find(single, at(1)), std::optional(at(0)));
    const QString since = keys.keyAt(at(1));
    QVERIFY(since != first && since != second);

    load(keys, {u"a"_s, u"b"_s});
    QCOMPARE(keys.find(first, at(0)), std::nullopt);
    QCOMPARE(keys.find(since, at(1)), std::optional(at(0)));
    QCOMPARE(keys.follow({at(1)}).value(at(1)), at(0));

    load(keys, {u"a"_s, u"b"_s, u"a"_s}); // one came again, after it: it stands where it stood
    QCOMPARE(keys.find(since, at(0)), std::nullopt);
    QCOMPARE(keys.find(first, at(0)), std::nullopt);
    QVERIFY(keys.follow({at(0), at(1)}) == (QHash<IndexPath, IndexPath>{{at(0), at(0)}, {at(1), at(1)}}));
    QCOMPARE(keys.sharedBy(since), 2);
    QCOMPARE(keys.sharedBy(single), 1);
}

// A data source's key may hold "#" itself: the reading under which the key is listed as told counts.
void tst_ItemKeys::sharedByReadsTheKeyAsListed() {
    ItemKeys keys;
    load(keys, {u"a#1"_s, u"x"_s});
    load(keys, {u"a#1"_s, u"a"_s, u"a"_s});
    const QString second = keys.keyAt(at(2));
    QVERIFY(second.startsWith(u"a#1"_s));
    QCOMPARE(keys.sharedBy(second), 2);
    QCOMPARE(keys.sharedBy(keys.keyAt(at(0))), 1);
    QCOMPARE(keys.sharedBy(u"x"_s), 0);
    QCOMPARE(keys.sharedBy(QString()), 0);
    QCOMPARE(keys.sharedByBefore(at(1)), 0);
    QCOMPARE(keys.sharedByBefore(at(5)), 0);
}

// 20,000 items, every third id held by two of them: each key asked once per reload, each item's key its
// own, and the items followed by them after a reversal. Asking each item's key is what a list pays; its
// copies are counted as the keys come, never by looking back over the list.
void tst_ItemKeys::keysOfALongListAreToldApartInOnePass() {
    constexpr int count = 20000;
    QStringList ids;
    QStringList expected;
    for (int i = 0; ids.size() < count; ++i) {
        ids << u"id-%1"_s.arg(i);
        expected << ids.last();
        if (i % 3 == 0 && ids.size() < count) {
            ids << ids.last();
            expected << ids.last() + u"#1"_s;
        }
    }
    int asked = 0;
    const auto keyOf = [&ids, &asked](const IndexPath &path) {
        ++asked;
        return ids.at(path.row);
    };
    ItemKeys keys;
    keys.reload({count}, keyOf);
    QCOMPARE(asked, count);
    QStringList told;
    for (int row = 0; row < count; ++row)
        told << keys.keyAt(at(row));
    QCOMPARE(told, expected);
    QCOMPARE(QSet<QString>(told.cbegin(), told.cend()).size(), count);

    std::reverse(ids.begin(), ids.end());
    keys.reload({count}, keyOf);
    QCOMPARE(asked, 2 * count);
    // Single items, and copies of a key, whose number held: each by its turn among them, the only thing
    // that tells them apart.
    const QHash<IndexPath, IndexPath> moved = keys.follow({at(1), at(3), at(4), at(count - 1)});
    QCOMPARE(moved.value(at(1)), at(count - 1));
    QCOMPARE(moved.value(at(3)), at(count - 4));
    QCOMPARE(moved.value(at(4)), at(count - 6));
    QCOMPARE(moved.value(at(count - 1)), at(0));
    QCOMPARE(keys.find(expected.at(2), at(0)), std::optional(at(count - 3)));
}

void tst_ItemKeys::keysAlikeButForTheTopBitsOfSomeSteps_data() {
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("alike but for the top bits") << testkeys::colliding(8192);
    QTest::newRow("ordinary, as long") << testkeys::ordinary(8192);
}

// Every key is its own and found, and followed after a reversal; how long a reload of them takes beside
// ordinary keys is bench_ListReload --colliding's.
void tst_ItemKeys::keysAlikeButForTheTopBitsOfSomeSteps() {
    QFETCH(QStringList, ids);
    QCOMPARE(ids.size(), 8192);
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    QVERIFY(std::all_of(ids.cbegin(), ids.cend(), [](const QString &id) { return id.size() == 68; }));
    ItemKeys keys;
    load(keys, ids);
    for (int row = 0; row < ids.size(); ++row) {
        QCOMPARE(keys.keyAt(at(row)), ids.at(row));
        QCOMPARE(keys.find(ids.at(row), at(0)), std::optional(at(row)));
    }
    QStringList reversed = ids;
    std::reverse(reversed.begin(), reversed.end());
    load(keys, reversed);
    QList<IndexPath> places;
    for (int row = 0; row < ids.size(); ++row)
        places << at(row);
    const QHash<IndexPath, IndexPath> moved = keys.follow(places);
    QCOMPARE(moved.size(), ids.size());
    for (int row = 0; row < ids.size(); ++row)
        QCOMPARE(moved.value(at(row)), at(int(ids.size()) - 1 - row));
}

// A list whose keys change with each load, some of them shared by a changing number of items: the keys
// whose copies changed that the list remembers are at most those of its last two loads.
void tst_ItemKeys::theCopiesChangedAreBoundedByTheList() {
    ItemKeys keys;
    for (int reload = 0; reload < 1000; ++reload) {
        QStringList ids;
        for (int i = 0; i < 10; ++i) {
            const QString id = u"load-%1-%2"_s.arg(reload).arg(i);
            ids << id;
            if (i < 3)
                ids << id; // gone by the next load: copies changed from 2 to 0
        }
        ids << u"kept"_s;
        if (reload % 2 == 0)
            ids << u"kept"_s;
        load(keys, ids);
        QVERIFY2(keys.copiesChangedCount() <= 7, qPrintable(QString::number(keys.copiesChangedCount())));
    }
    QVERIFY(keys.copiesChangedCount() > 0);
}

// How a data source gives its keys again: the strings the index already holds, in another order; new
// strings of the same text; a string it edits in place (which then no longer shares its characters with the
// copy the list holds); one string for several items; views of fewer of the same characters. Whatever the
// list recognises by where a key's characters lie must be the key its text says.
void tst_ItemKeys::keysGivenAgainAreReadByTheirText_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<int>>("order");  // the item of `before` each place after shows
    QTest::addColumn<int>("given");         // Given
    QTest::addColumn<QStringList>("edits"); // the text a place's string is edited to in place ("": none)
    QTest::addColumn<QList<int>>("moved");  // each place of before: its place after, -1 when gone
    const QString a = u"a"_s;
    QTest::newRow("the same strings, reversed")
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << QList<int>{3, 2, 1, 0} << int(TheSameStrings)
        << QStringList() << QList<int>{3, 2, 1, 0};
    QTest::newRow("the same strings, shuffled")
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s} << QList<int>{2, 4, 0, 3, 1}
        << int(TheSameStrings) << QStringList() << QList<int>{2, 4, 0, 3, 1};
    QTest::newRow("the same texts in new strings")
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << QList<int>{3, 2, 1, 0} << int(NewStrings)
        << QStringList() << QList<int>{3, 2, 1, 0};
    QTest::newRow("a string edited in place to a text of its own")
        << QStringList{u"ab"_s, u"cd"_s, u"ef"_s} << QList<int>{0, 1, 2} << int(TheSameStrings)
        << QStringList{QString(), u"xy"_s, QString()} << QList<int>{0, -1, 2};
    QTest::newRow("a string edited in place to another item's text")
        << QStringList{u"ab"_s, u"cd"_s, u"ef"_s} << QList<int>{2, 1, 0} << int(TheSameStrings)
        << QStringList{QString(), u"ab"_s, QString()} << QList<int>{-1, -1, 0};
    QTest::newRow("one string for several items")
        << QStringList{a, a, u"b"_s, a} << QList<int>{2, 0, 1, 3} << int(TheSameStrings) << QStringList()
        << QList<int>{1, 2, 0, 3};
    QTest::newRow("one string for several items, reversed")
        << QStringList{a, u"b"_s, a, a} << QList<int>{3, 2, 1, 0} << int(TheSameStrings) << QStringList()
        << QList<int>{0, 2, 1, 3};
    QTest::newRow("views of fewer of the characters of keys held")
        << QStringList{u"xy"_s, u"abc"_s, u"zw"_s} << QList<int>{0, 1, 2}
        << int(ViewsOfAllButTheLastCharacter) << QStringList() << QList<int>{-1, -1, -1};
    QTest::newRow("views of fewer of the characters of keys held, shuffled")
        << QStringList{u"xy"_s, u"abc"_s, u"zw"_s} << QList<int>{2, 0, 1}
        << int(ViewsOfAllButTheLastCharacter) << QStringList() << QList<int>{-1, -1, -1};
}

// Loaded back and forth, so that the second time the list has seen every string before; each time every
// item's key reads as its text and counts the items of that text.
void tst_ItemKeys::keysGivenAgainAreReadByTheirText() {
    QFETCH(QStringList, before);
    QFETCH(QList<int>, order);
    QFETCH(int, given);
    QFETCH(QStringList, edits);
    QFETCH(QList<int>, moved);
    // Keys as a model holds them, in buffers of their own (a literal's characters have no count); one string
    // for several items stays one.
    QHash<const QChar *, QString> made;
    for (QString &key : before) {
        auto it = made.find(key.constData());
        if (it == made.end())
            it = made.insert(key.constData(), QString(key.constData(), key.size()));
        key = it.value();
    }
    ItemKeys keys;
    for (int round = 0; round < 2; ++round) {
        load(keys, before);
        QStringList after;
        for (const int item : std::as_const(order)) {
            const QString &key = before.at(item);
            after << (given == NewStrings ? QString(key.constData(), key.size())
                      : given == ViewsOfAllButTheLastCharacter
                          ? QString::fromRawData(key.constData(), key.size() - 1)
                          : key);
        }
        for (int place = 0; place < edits.size(); ++place)
            if (!edits.at(place).isEmpty())
                after[place].replace(0, after.at(place).size(), edits.at(place));
        load(keys, after);
        QCOMPARE(followedRows(keys, int(before.size())), moved);
        for (int row = 0; row < after.size(); ++row) {
            const QString told = keys.keyAt(at(row));
            QVERIFY2(told.startsWith(after.at(row)), qPrintable(told));
            QCOMPARE(keys.sharedBy(told), int(after.count(after.at(row))));
            QCOMPARE(keys.find(told, at(0)), std::optional(at(row)));
        }
    }
}

// A list of 200 items whose window of ids moves on with each load, reversed every other load; its keys
// are the strings the source keeps on some loads and strings made afresh on others, for long enough that
// the list stops and starts again learning strings and gives its keys new numbers. Each load, every item is
// followed to where its id stands now, if it still does.
void tst_ItemKeys::keysKeptOrMadeAfreshAcrossManyLoads() {
    constexpr int count = 200;
    QHash<int, QString> kept;
    const auto idsOf = [](int round) {
        QList<int> numbers;
        for (int i = 0; i < count; ++i)
            numbers << round * 30 + i;
        if (round % 2 == 1)
            std::reverse(numbers.begin(), numbers.end());
        return numbers;
    };
    ItemKeys keys;
    QList<int> shown;
    for (int round = 0; round < 60; ++round) {
        const QList<int> numbers = idsOf(round);
        const bool afresh = (round / 7) % 2 == 1;
        QStringList ids;
        for (const int number : numbers) {
            if (afresh) {
                ids << u"id-%1"_s.arg(number);
            } else {
                auto it = kept.find(number);
                if (it == kept.end())
                    it = kept.insert(number, u"id-%1"_s.arg(number));
                ids << it.value();
            }
        }
        load(keys, ids);
        QList<int> expected;
        for (const int number : std::as_const(shown))
            expected << int(numbers.indexOf(number));
        QCOMPARE(followedRows(keys, int(shown.size())), expected);
        for (int row = 0; row < count; row += 37)
            QCOMPARE(keys.keyAt(at(row)), ids.at(row));
        shown = numbers;
    }
}

QTEST_MAIN(tst_ItemKeys)
#include "tst_itemkeys.moc"
