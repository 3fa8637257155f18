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
    void distinctKeyAt();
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

// A key the list repeats is told apart by its turn; an empty key stays empty, a place outside has none.
void tst_ListItems::distinctKeyAt() {
    const QList<Item> items{{u"a"_s}, {u"b"_s}, {u"a"_s}, {QString()}, {u"a"_s}, {QString()}};
    QStringList keys;
    for (int i = -1; i <= int(items.size()); ++i)
        keys << kit::distinctKeyAt(items, i, &Item::id);
    QCOMPARE(keys,
             (QStringList{QString(), u"a"_s, u"b"_s, u"a#1"_s, QString(), u"a#2"_s, QString(), QString()}));
}

QTEST_MAIN(tst_ListItems)
#include "tst_ListItems.moc"
