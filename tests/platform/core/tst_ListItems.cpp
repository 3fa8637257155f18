// A list reloaded under the member's eyes keeps each item in the row where it was seen.
#include "platform/core/ListItems.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class tst_ListItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inShownOrder_data();
    void inShownOrder();
    void keyAt_data();
    void keyAt();
    void copiesChanged_data();
    void copiesChanged();
};

// Items are "key=value": the key says which item it is, the value what the reply says of it now.
void tst_ListItems::inShownOrder_data() {
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("fresh");
    QTest::addColumn<QStringList>("ordered");
    QTest::newRow("first load: the reply's order")
        << QStringList{} << QStringList{u"b=1"_s, u"a=1"_s} << QStringList{u"b=1"_s, u"a=1"_s};
    QTest::newRow("the reply reorders: rows stay, values change")
        << QStringList{u"a=0"_s, u"b=0"_s, u"c=0"_s} << QStringList{u"b=1"_s, u"a=0"_s, u"c=0"_s}
        << QStringList{u"a=0"_s, u"b=1"_s, u"c=0"_s};
    QTest::newRow("a new item goes to the end")
        << QStringList{u"a=0"_s, u"b=0"_s} << QStringList{u"c=0"_s, u"b=0"_s, u"a=0"_s}
        << QStringList{u"a=0"_s, u"b=0"_s, u"c=0"_s};
    QTest::newRow("a gone item leaves") << QStringList{u"a=0"_s, u"b=0"_s, u"c=0"_s}
                                        << QStringList{u"c=0"_s, u"a=0"_s} << QStringList{u"a=0"_s, u"c=0"_s};
    QTest::newRow("an empty reply empties") << QStringList{u"a=0"_s} << QStringList{} << QStringList{};
    QTest::newRow("twice the same key: each kept once")
        << QStringList{u"a=0"_s, u"a=1"_s} << QStringList{u"a=2"_s, u"a=3"_s, u"b=0"_s}
        << QStringList{u"a=2"_s, u"a=3"_s, u"b=0"_s};
}

void tst_ListItems::inShownOrder() {
    QFETCH(QStringList, shown);
    QFETCH(QStringList, fresh);
    QFETCH(QStringList, ordered);
    const auto keyOf = [](const QString &item) { return item.section(u'=', 0, 0); };
    QCOMPARE(kit::inShownOrder(shown, fresh, keyOf), ordered);
}

namespace {
struct Item {
    QString id;
};
} // namespace

// The same key whether the list holds items or shared items, read by member or by function; none outside.
void tst_ListItems::keyAt_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::newRow("first") << 0 << u"a"_s;
    QTest::newRow("last") << 1 << u"b"_s;
    QTest::newRow("past the end") << 2 << QString();
    QTest::newRow("before the start") << -1 << QString();
}

void tst_ListItems::keyAt() {
    QFETCH(int, index);
    QFETCH(QString, key);
    const QList<Item> items{{u"a"_s}, {u"b"_s}};
    const QList<std::shared_ptr<Item>> shared{std::make_shared<Item>(items.at(0)),
                                              std::make_shared<Item>(items.at(1))};
    QCOMPARE(kit::keyAt(items, index, &Item::id), key);
    QCOMPARE(kit::keyAt(shared, index, &Item::id), key);
    QCOMPARE(kit::keyAt(items, index, [](const Item &item) { return item.id; }), key);
}

// Keys that repeat on either side and whose number changed; a key that stays single, or leaves or comes
// alone, is none of them.
void tst_ListItems::copiesChanged_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<QStringList>("changed");
    const QStringList two{u"a"_s, u"b"_s, u"a"_s};
    QTest::newRow("the same, reordered") << two << QStringList{u"a"_s, u"a"_s, u"b"_s} << QStringList{};
    QTest::newRow("one of two left") << two << QStringList{u"b"_s, u"a"_s} << QStringList{u"a"_s};
    QTest::newRow("a second came") << QStringList{u"a"_s, u"b"_s} << two << QStringList{u"a"_s};
    QTest::newRow("both left") << two << QStringList{u"b"_s} << QStringList{u"a"_s};
    QTest::newRow("two came") << QStringList{u"b"_s} << two << QStringList{u"a"_s};
    QTest::newRow("single keys come and go")
        << QStringList{u"a"_s, u"b"_s} << QStringList{u"b"_s, u"c"_s} << QStringList{};
    QTest::newRow("three to two, and two kept")
        << QStringList{u"a"_s, u"a"_s, u"a"_s, u"c"_s, u"c"_s} << QStringList{u"c"_s, u"a"_s, u"c"_s, u"a"_s}
        << QStringList{u"a"_s};
}

void tst_ListItems::copiesChanged() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, now);
    QFETCH(QStringList, changed);
    QStringList found = kit::copiesChanged(before, now).values();
    found.sort();
    QCOMPARE(found, changed);
}

QTEST_MAIN(tst_ListItems)
#include "tst_ListItems.moc"
