// A choice kept by the item's key across the loads of its list, and the one wording when it is gone.
#include "platform/core/KeptChoice.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Items are "key:title".
QList<kit::KeptChoice::Item> items(const QStringList &entries) {
    QList<kit::KeptChoice::Item> made;
    for (const QString &entry : entries)
        made.append({entry.section(u':', 0, 0), entry.section(u':', 1)});
    return made;
}
} // namespace

class tst_KeptChoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loads_data();
    void loads();
    void aPickMustBeListed();
    void itemsOfOneKeyKeepTheirTurn_data();
    void itemsOfOneKeyKeepTheirTurn();
};

void tst_KeptChoice::loads_data() {
    QTest::addColumn<QStringList>("before"); // empty: no list came yet
    QTest::addColumn<QString>("chosen");     // empty: nothing chosen
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QString>("kept");   // the key chosen after the load, empty for none
    QTest::addColumn<int>("index");      // its place
    QTest::addColumn<QString>("notice"); // what the member is told, empty for nothing
    const QStringList three{u"a:体育"_s, u"b:真人"_s, u"c:电子"_s};
    QTest::newRow("first load: the first, nothing told")
        << QStringList{} << QString() << three << 0 << u"a"_s << 0 << QString();
    QTest::newRow("first load: the fallback given")
        << QStringList{} << QString() << three << 2 << u"c"_s << 2 << QString();
    QTest::newRow("first load holds the key chosen before it")
        << QStringList{} << u"b"_s << three << 0 << u"b"_s << 1 << QString();
    QTest::newRow("first load lacks the key chosen before it: nothing was shown, nothing told")
        << QStringList{} << u"x"_s << three << 0 << u"a"_s << 0 << QString();
    QTest::newRow("the same list") << three << u"b"_s << three << 0 << u"b"_s << 1 << QString();
    QTest::newRow("reordered: the key, not the place")
        << three << u"b"_s << QStringList{u"c:电子"_s, u"a:体育"_s, u"b:真人"_s} << 0 << u"b"_s << 2
        << QString();
    QTest::newRow("renamed: still the same item")
        << three << u"b"_s << QStringList{u"a:体育"_s, u"b:真人视讯"_s} << 0 << u"b"_s << 1 << QString();
    QTest::newRow("chosen gone: the first, told")
        << three << u"b"_s << QStringList{u"c:电子"_s, u"a:体育"_s} << 0 << u"c"_s << 0
        << u"「真人」已不在列表中，已改为「电子」"_s;
    QTest::newRow("chosen gone: the fallback given, told")
        << three << u"a"_s << QStringList{u"b:真人"_s, u"c:电子"_s} << 1 << u"c"_s << 1
        << u"「体育」已不在列表中，已改为「电子」"_s;
    QTest::newRow("chosen gone, no fallback: nothing chosen, nothing told")
        << three << u"b"_s << QStringList{u"a:体育"_s} << -1 << QString() << -1 << QString();
    QTest::newRow("chosen gone, the fallback past the end: the first")
        << three << u"a"_s << QStringList{u"b:真人"_s} << 5 << u"b"_s << 0
        << u"「体育」已不在列表中，已改为「真人」"_s;
    QTest::newRow("empty: nothing chosen, nothing told")
        << three << u"b"_s << QStringList{} << 0 << QString() << -1 << QString();
    QTest::newRow("nothing chosen in a list: the first, nothing told")
        << three << QString() << QStringList{u"c:电子"_s} << 0 << u"c"_s << 0 << QString();
}

void tst_KeptChoice::loads() {
    QFETCH(QStringList, before);
    QFETCH(QString, chosen);
    QFETCH(QStringList, after);
    QFETCH(int, fallback);
    QFETCH(QString, kept);
    QFETCH(int, index);
    QFETCH(QString, notice);
    kit::KeptChoice choice;
    if (!before.isEmpty()) {
        QVERIFY(!choice.setItems(items(before)));
        choice.clear();
    }
    if (!chosen.isEmpty())
        QVERIFY(choice.choose(chosen));
    const std::optional<kit::KeptChoice::Replaced> replaced = choice.setItems(items(after), fallback);
    QCOMPARE(choice.key(), kept);
    QCOMPARE(choice.index(), index);
    QCOMPARE(choice.hasChoice(), index >= 0);
    QCOMPARE(replaced ? kit::KeptChoice::notice(*replaced) : QString(), notice);
    if (replaced) {
        QCOMPARE(replaced->shown.key, kept);
        QCOMPARE(kit::KeptChoice::waitReason(*replaced), u"已改为「%1」，请先核对"_s.arg(choice.title()));
    }
}

// Once a list came, a key it lacks is no pick; the template maps any item type.
void tst_KeptChoice::aPickMustBeListed() {
    struct Card {
        QString id;
        QString bank;
    };
    kit::KeptChoice choice;
    QVERIFY(!choice.setItems(QList<Card>{{u"7"_s, u"工商银行"_s}, {u"9"_s, u"建设银行"_s}}, &Card::id,
                             &Card::bank, 1));
    QCOMPARE(choice.title(), u"建设银行"_s);
    QVERIFY(!choice.choose(u"8"_s));
    QCOMPARE(choice.key(), u"9"_s);
    QVERIFY(choice.choose(u"7"_s));
    QCOMPARE(choice.index(), 0);
    QVERIFY(!choice.chooseAt(2));
    QCOMPARE(choice.key(), u"7"_s);
}

void tst_KeptChoice::itemsOfOneKeyKeepTheirTurn_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("picked"); // the place the member picked in `before`
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("index");      // the place chosen after the load
    QTest::addColumn<QString>("notice"); // what the member is told, empty for nothing
    // Two categories without an id, named alike: one key. The second is the manual one.
    const QStringList two{u"t:网银:auto"_s, u"t:网银:manual"_s, u"w:微信:auto"_s};
    QTest::newRow("the same list: the second stays the second") << two << 1 << two << 1 << QString();
    QTest::newRow("the first stays the first") << two << 0 << two << 0 << QString();
    QTest::newRow("moved with another item before them: still the second of its key")
        << two << 1 << QStringList{u"w:微信:auto"_s, u"t:网银:auto"_s, u"t:网银:manual"_s} << 2 << QString();
    QTest::newRow("one of them left: the second is gone, told")
        << two << 1 << QStringList{u"t:网银:auto"_s, u"w:微信:auto"_s} << 0
        << u"「网银:manual」已不在列表中，已改为「网银:auto」"_s;
    // Their number changed: the item is kept where it stands where it stood, or by the title that told it
    // from the others of its key; otherwise never taken for another of them.
    QTest::newRow("the first of them left, the first picked: gone, told, not taken for the other")
        << two << 0 << QStringList{u"t:网银:manual"_s, u"w:微信:auto"_s} << 0
        << u"「网银:auto」已不在列表中，已改为「网银:manual」"_s;
    QTest::newRow("its twin left, it moved: told apart by its title")
        << two << 1 << QStringList{u"t:网银:manual"_s, u"w:微信:auto"_s} << 0 << QString();
    QTest::newRow("its twin left, it stayed at its place")
        << QStringList{u"w:微信:auto"_s, u"t:网银:auto"_s, u"t:网银:manual"_s} << 1
        << QStringList{u"w:微信:auto"_s, u"t:网银:auto"_s} << 1 << QString();
    QTest::newRow("a third of the key came before them: told apart by its title")
        << two << 0 << QStringList{u"t:网银:x"_s, u"t:网银:auto"_s, u"t:网银:manual"_s} << 1 << QString();
    QTest::newRow("a third of the key came after them: it stands where it stood")
        << two << 0 << QStringList{u"t:网银:auto"_s, u"t:网银:manual"_s, u"t:网银:x"_s} << 0 << QString();
    QTest::newRow("a single item of the key became two, the new one after")
        << QStringList{u"w:微信:auto"_s, u"t:网银:auto"_s} << 1
        << QStringList{u"w:微信:auto"_s, u"t:网银:auto"_s, u"t:网银:manual"_s} << 1 << QString();
    QTest::newRow("a single item of the key became two, the new one before")
        << QStringList{u"w:微信:auto"_s, u"t:网银:auto"_s} << 1
        << QStringList{u"w:微信:auto"_s, u"t:网银:manual"_s, u"t:网银:auto"_s} << 2 << QString();
    // Titles alike: only its place tells it apart.
    const QStringList twins{u"w:微信"_s, u"t:网银"_s, u"t:网银"_s};
    QTest::newRow("alike, a copy came after: it stands where it stood")
        << twins << 1 << QStringList{u"w:微信"_s, u"t:网银"_s, u"t:网银"_s, u"t:网银"_s} << 1 << QString();
    QTest::newRow("alike, its twin left, it stayed at its place")
        << twins << 1 << QStringList{u"w:微信"_s, u"t:网银"_s} << 1 << QString();
    QTest::newRow("alike, a copy came before it: the two after it cannot be told apart")
        << twins << 2 << QStringList{u"t:网银"_s, u"t:网银"_s, u"w:微信"_s, u"t:网银"_s} << 0
        << u"列表中现有3项「网银」，无法分辨，已改为「网银」"_s;
    QTest::newRow("alike, its twin left, it moved: the one left reads as it did")
        << twins << 2 << QStringList{u"t:网银"_s, u"w:微信"_s} << 0 << QString();
    QTest::newRow("alike, titled otherwise now: the one left is another")
        << twins << 2 << QStringList{u"t:网银转账"_s, u"w:微信"_s} << 0
        << u"「网银」已不在列表中，已改为「网银转账」"_s;
    QTest::newRow("picked by a later place of another key")
        << QStringList{u"w:微信:auto"_s, u"t:网银:auto"_s, u"w:微信:manual"_s} << 2
        << QStringList{u"w:微信:auto"_s, u"w:微信:manual"_s} << 1 << QString();
}

// Items that share a key are told apart by their turn among that key, never taken for the first of them.
void tst_KeptChoice::itemsOfOneKeyKeepTheirTurn() {
    QFETCH(QStringList, before);
    QFETCH(int, picked);
    QFETCH(QStringList, after);
    QFETCH(int, index);
    QFETCH(QString, notice);
    kit::KeptChoice choice;
    QVERIFY(!choice.setItems(items(before)));
    QVERIFY(choice.chooseAt(picked));
    QCOMPARE(choice.index(), picked);
    QCOMPARE(choice.title(), before.at(picked).section(u':', 1));
    const std::optional<kit::KeptChoice::Replaced> replaced = choice.setItems(items(after));
    QCOMPARE(choice.index(), index);
    QCOMPARE(choice.title(), after.at(index).section(u':', 1));
    QCOMPARE(replaced ? kit::KeptChoice::notice(*replaced) : QString(), notice);
    // A key and a turn it lacks are no pick.
    QVERIFY(!choice.choose(choice.key(), int(after.size())));
    QCOMPARE(choice.index(), index);
}

QTEST_MAIN(tst_KeptChoice)
#include "tst_KeptChoice.moc"
