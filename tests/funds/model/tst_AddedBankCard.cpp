// Whether a card whose add request got no clear answer was added: the lists before and after the request; and
// whether a card is sent at all, by the list just before.
#include "funds/model/AddedBankCard.h"

#include <QTest>

using namespace Qt::StringLiterals;
using AddedBankCard::BeforeSend;
using AddedBankCard::Verdict;

// Verdict and BeforeSend serve as QTest column types, so they must be declared as meta-types for
// addColumn and QFETCH to accept them.
Q_DECLARE_METATYPE(AddedBankCard::Verdict)
Q_DECLARE_METATYPE(AddedBankCard::BeforeSend)

namespace {

// "id:bank:number"
std::shared_ptr<BankAccountBodyModel> card(const QString &written) {
    // value() gives an empty string for a missing part, so "601:4:" yields an empty number and
    // ":2:…" yields an empty id.
    const QStringList parts = written.split(u':');
    auto account = std::make_shared<BankAccountBodyModel>();
    account->playerBankDetailsId = parts.value(0);
    account->bankTypeId = parts.value(1);
    account->bankAccountNumber = parts.value(2);
    return account;
}

AddedBankCard::Accounts cards(const QStringList &written) {
    AddedBankCard::Accounts accounts;
    for (const QString &one : written)
        accounts << card(one);
    return accounts;
}

// Two cards with full numbers. seededMasked below has the same ids and banks but hides all except
// the last four digits with '*', as a list may show them.
const QStringList seeded{u"501:1:6222020200112233445"_s, u"502:2:6214830012345678"_s};
const QStringList seededMasked{u"501:1:***************3445"_s, u"502:2:************5678"_s};

} // namespace

class tst_AddedBankCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void judge_data();
    void judge();
    void beforeSend_data();
    void beforeSend();
};

// Each row gives the list before the add request that got no clear answer, the list after it, the
// number and bank sent, and the expected verdict.
void tst_AddedBankCard::judge_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<Verdict>("verdict");
    const QString fresh = u"6228480000001234"_s;
    QTest::newRow("full match") << seeded << seeded + QStringList(u"601:4:6228480000001234"_s) << fresh
                                << u"4"_s << Verdict::Added;
    // Blanks in a listed number are ignored when it is compared with the sent number in full.
    QTest::newRow("full match, listed with blanks")
        << seeded << seeded + QStringList(u"601:4:6228 4800 0000 1234"_s) << fresh << u"4"_s
        << Verdict::Added;
    // A masked entry matches only when it has the same bank and its visible last four digits
    // agree.
    QTest::newRow("masked match, same bank")
        << seededMasked << seededMasked + QStringList(u"601:4:************1234"_s) << fresh << u"4"_s
        << Verdict::Added;
    // Any visible leading digits must agree as well; row 404 ("6229…") shows that a mismatch there
    // gives NotAdded.
    QTest::newRow("masked with the first digits too")
        << seededMasked << seededMasked + QStringList(u"601:4:6228********1234"_s) << fresh << u"4"_s
        << Verdict::Added;
    QTest::newRow("masked match, other bank")
        << seededMasked << seededMasked + QStringList(u"601:5:************1234"_s) << fresh << u"4"_s
        << Verdict::NotAdded;
    QTest::newRow("masked, other last digits")
        << seededMasked << seededMasked + QStringList(u"601:4:************4321"_s) << fresh << u"4"_s
        << Verdict::NotAdded;
    QTest::newRow("masked, first digits disagree")
        << seededMasked << seededMasked + QStringList(u"601:4:6229********1234"_s) << fresh << u"4"_s
        << Verdict::NotAdded;
    // Only three trailing digits are visible here, which is too few to call it a match.
    QTest::newRow("masked, too few digits visible")
        << seededMasked << seededMasked + QStringList(u"601:4:*************234"_s) << fresh << u"4"_s
        << Verdict::NotAdded;
    // A full match already on the list before gives AlreadyListed. Row 415, sent under bank 7,
    // shows the bank is not checked for full matches.
    QTest::newRow("already on the list before")
        << seeded << seeded << u"6214830012345678"_s << u"2"_s << Verdict::AlreadyListed;
    QTest::newRow("already on the list before, with blanks")
        << QStringList(u"502:2:6214 8300 1234 5678"_s) << QStringList(u"502:2:6214 8300 1234 5678"_s)
        << u"6214830012345678"_s << u"2"_s << Verdict::AlreadyListed;
    QTest::newRow("already on the list before, under another bank")
        << seeded << seeded << u"6214830012345678"_s << u"7"_s << Verdict::AlreadyListed;
    // A masked card held before may be another card of the bank: the result stays unknown.
    QTest::newRow("masked look-alike on the list before")
        << seededMasked << seededMasked << u"6214830012345678"_s << u"2"_s << Verdict::NotAdded;
    // Even with both the first four and last four digits agreeing, a masked entry held before
    // cannot prove it is this card.
    QTest::newRow("masked look-alike with the first digits before")
        << QStringList(u"502:2:6214********5678"_s) << QStringList(u"502:2:6214********5678"_s)
        << u"6214830099995678"_s << u"2"_s << Verdict::NotAdded;
    // A full-number entry under a new id on the list after settles the matter, despite the masked
    // look-alike held before.
    QTest::newRow("masked look-alike before, the number in full now")
        << seededMasked << seededMasked + QStringList(u"601:2:6214830099995678"_s) << u"6214830099995678"_s
        << u"2"_s << Verdict::Added;
    // Another card of the bank ending alike was there before; the new one is told apart by its id.
    QTest::newRow("masked, a look-alike listed before")
        << seededMasked << seededMasked + QStringList(u"601:2:************5678"_s) << u"6214830099995678"_s
        << u"2"_s << Verdict::Added;
    QTest::newRow("not there") << seeded << seeded << fresh << u"4"_s << Verdict::NotAdded;
    QTest::newRow("nothing listed") << QStringList() << QStringList() << fresh << u"4"_s << Verdict::NotAdded;
    // With empty ids, a masked match at bank 4 that was absent before still gives Added.
    QTest::newRow("lists without ids, new")
        << QStringList(u":2:************5678"_s)
        << QStringList({u":2:************5678"_s, u":4:************1234"_s}) << fresh << u"4"_s
        << Verdict::Added;
    // With no ids, a masked match present both before and after cannot be told apart, so the
    // verdict is NotAdded.
    QTest::newRow("lists without ids, listed before")
        << QStringList(u":2:************5678"_s) << QStringList(u":2:************5678"_s)
        << u"6214830012345678"_s << u"2"_s << Verdict::NotAdded;
    // A full match on the list before still gives AlreadyListed, even without ids.
    QTest::newRow("lists without ids, listed before in full")
        << QStringList(u":2:6214830012345678"_s) << QStringList(u":2:6214830012345678"_s)
        << u"6214830012345678"_s << u"2"_s << Verdict::AlreadyListed;
    // An empty sent number never matches, even the new entry whose number is also empty.
    QTest::newRow("nothing sent") << seeded << seeded + QStringList(u"601:4:"_s) << QString() << u"4"_s
                                  << Verdict::NotAdded;
}

void tst_AddedBankCard::judge() {
    QFETCH(const QStringList, before);
    QFETCH(const QStringList, after);
    QFETCH(const QString, number);
    QFETCH(const QString, bank);
    QFETCH(const Verdict, verdict);
    QCOMPARE(AddedBankCard::judge(cards(before), cards(after), {number, bank}), verdict);
}

// Before a send, the outcome is Send, Held when the card is already listed, or WasSent when an
// earlier unanswered send of the same number shows up since. An empty "earlier" means there was no
// earlier send.
void tst_AddedBankCard::beforeSend_data() {
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("earlier");                 // the number of an earlier send of unknown result
    QTest::addColumn<QStringList>("listedBeforeEarlier"); // the cards listed before that send
    QTest::addColumn<BeforeSend>("step");
    const QString fresh = u"6228480000001234"_s;
    const QString held = u"6214830012345678"_s; // 502 at bank 2
    QTest::newRow("not listed") << seeded << fresh << u"4"_s << QString() << QStringList()
                                << BeforeSend::Send;
    QTest::newRow("listed in full") << seeded << held << u"2"_s << QString() << QStringList()
                                    << BeforeSend::Held;
    QTest::newRow("listed with blanks") << QStringList(u"502:2:6214 8300 1234 5678"_s) << held << u"2"_s
                                        << QString() << QStringList() << BeforeSend::Held;
    // Blanks are dropped from the typed number as well as from listed numbers.
    QTest::newRow("typed with blanks")
        << seeded << u"6214 8300 1234 5678"_s << u"2"_s << QString() << QStringList() << BeforeSend::Held;
    QTest::newRow("listed in full under another bank")
        << seeded << held << u"7"_s << QString() << QStringList() << BeforeSend::Held;
    // A masked look-alike does not block the send; only a full match gives Held.
    QTest::newRow("masked look-alike, same bank")
        << seededMasked << held << u"2"_s << QString() << QStringList() << BeforeSend::Send;
    QTest::newRow("masked look-alike with the first digits")
        << QStringList(u"502:2:6214********5678"_s) << u"6214830099995678"_s << u"2"_s << QString()
        << QStringList() << BeforeSend::Send;
    // One differing digit in a full number means no match.
    QTest::newRow("other digits in full") << QStringList(u"502:2:6214830012345679"_s) << held << u"2"_s
                                          << QString() << QStringList() << BeforeSend::Send;
    // An empty typed number gives Send, not Held.
    QTest::newRow("nothing typed") << seeded << QString() << u"2"_s << QString() << QStringList()
                                   << BeforeSend::Send;
    QTest::newRow("nothing listed") << QStringList() << held << u"2"_s << QString() << QStringList()
                                    << BeforeSend::Send;
    // The earlier send was this same number, and a matching masked entry appeared since the list
    // taken before it, so this gives WasSent.
    QTest::newRow("earlier send listed since, masked")
        << seededMasked + QStringList(u"601:4:************1234"_s) << fresh << u"4"_s << fresh << seededMasked
        << BeforeSend::WasSent;
    QTest::newRow("earlier send listed since, in full")
        << seeded + QStringList(u"601:4:6228480000001234"_s) << fresh << u"4"_s << fresh << seeded
        << BeforeSend::WasSent;
    // If nothing matching has appeared yet, the outcome is Send again, not WasSent.
    QTest::newRow("earlier send not listed yet")
        << seededMasked << fresh << u"4"_s << fresh << seededMasked << BeforeSend::Send;
    // The earlier send was for another number, yet this number is now listed in full, so this
    // gives Held.
    QTest::newRow("earlier send of another number, this one listed since")
        << seeded + QStringList(u"601:4:6228480000001234"_s) << fresh << u"4"_s << u"6228480000009999"_s
        << seeded << BeforeSend::Held;
    // The new masked entry cannot be tied to this number when the earlier send was for another
    // number, so this gives Send.
    QTest::newRow("earlier send of another number, masked look-alike since")
        << seededMasked + QStringList(u"601:4:************1234"_s) << fresh << u"4"_s << u"6228480000009999"_s
        << seededMasked << BeforeSend::Send;
    // A card held before the earlier send gives Held, not WasSent.
    QTest::newRow("earlier send of a card held before it")
        << seeded << held << u"2"_s << held << seeded << BeforeSend::Held;
    // A masked look-alike held before the earlier send proves nothing, so this gives Send.
    QTest::newRow("earlier send of a masked look-alike held before it")
        << seededMasked << held << u"2"_s << held << seededMasked << BeforeSend::Send;
}

void tst_AddedBankCard::beforeSend() {
    QFETCH(const QStringList, listed);
    QFETCH(const QString, number);
    QFETCH(const QString, bank);
    QFETCH(const QString, earlier);
    QFETCH(const QStringList, listedBeforeEarlier);
    QFETCH(const BeforeSend, step);
    std::optional<AddedBankCard::UnknownSend> unknown;
    if (!earlier.isEmpty())
        unknown = AddedBankCard::UnknownSend{{earlier, bank}, cards(listedBeforeEarlier)};
    QCOMPARE(AddedBankCard::beforeSend(cards(listed), {number, bank}, unknown), step);
}

// No application object is created, because the checks call plain functions only.
QTEST_APPLESS_MAIN(tst_AddedBankCard)
#include "tst_AddedBankCard.moc"
