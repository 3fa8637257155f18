/*
 * Holds the demo platform's data: load reads the seed JSON files and the app's area list, then
 * reset rebuilds every member from the seeds and clears tokens, tickets, stored pictures, pending
 * payments and the test switches. Seed records give their dates as days before today, and those
 * days become real dates while members are built, so the data always looks current. The member,
 * token, history and deposit methods change this shared state without locking; callers hold lock()
 * around them. One counter, m_serial, feeds both nextId and new player ids and restarts at zero on
 * each reset.
 */
#include "DemoState.h"

#include "ImageMaker.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// On failure it writes a message naming the file into *error, so error must not be null, and
// returns an undefined value whose toObject or toArray is empty.
QJsonValue readSeed(const QString &dir, const QString &name, QString *error) {
    QFile file(dir + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (doc.isNull()) {
        *error = QStringLiteral("%1: %2").arg(file.fileName(), parseError.errorString());
        return {};
    }
    // The document is handed back as whichever of array or object it holds; callers pick the form
    // they expect.
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Seed records carry "days_ago" and "time" so that "today" in the data is always the real today.
// A seed record with a date written out keeps it as it is: platforms send some in other forms.
QJsonObject datedRecord(QJsonObject record, const QString &dateKey) {
    // A record holding both a written date and "days_ago" still gets its date rebuilt from
    // "days_ago".
    if (record.contains(dateKey) && !record.contains(u"days_ago"))
        return record;
    // A missing "days_ago" counts as 0 (today) and a missing "time" as noon: {"days_ago":2}
    // becomes the date two days back at 12:00:00.
    record.insert(dateKey, DemoState::dateText(record.value(u"days_ago").toInt(),
                                               record.value(u"time").toString(QStringLiteral("12:00:00"))));
    record.remove(u"days_ago");
    record.remove(u"time");
    return record;
}

// A seed amount written as text is sent as text by the balance reply, as some platforms do.
double seedAmount(const QJsonValue &value, const QString &key, Member &member) {
    // Text such as "12.50" is parsed to 12.5 and the key is remembered; text that is not a number
    // gives 0.
    if (!value.isString())
        return DemoState::cents(value.toDouble());
    member.amountsAsText.insert(key);
    return DemoState::cents(value.toString().toDouble());
}

QJsonArray datedMessages(const QJsonArray &seeds) {
    QJsonArray messages;
    for (const QJsonValue &seed : seeds) {
        // Both each message and every entry of its thread are dated, so a thread's replies follow
        // the same rule as the message.
        QJsonObject message = datedRecord(seed.toObject(), QStringLiteral("date"));
        QJsonArray thread;
        for (const QJsonValue &entry : message.value(u"thread").toArray())
            thread.append(datedRecord(entry.toObject(), QStringLiteral("date")));
        message.insert(u"thread", thread);
        messages.append(message);
    }
    return messages;
}

// One record of the benchmark's long history, with every field that any record type shows.
QJsonObject benchRecord(const QString &type, int i, const QString &writtenAmount = {}) {
    const QString n = QString::number(i);
    // Without a written amount, record i gets 10 plus i mod 500 yuan and i mod 100 cents: i = 523
    // gives "33.23", i = 7 gives "17.07".
    const QString amount = !writtenAmount.isEmpty()
                               ? writtenAmount
                               : QStringLiteral("%1.%2").arg(10 + i % 500).arg(i % 100, 2, 10, QChar(u'0'));
    return QJsonObject{{u"trans_type"_s, type},
                       {u"request_date"_s, DemoState::dateText(0, u"12:00:00"_s)},
                       {u"secure_id"_s, QString(u"B"_s + n)},
                       {u"pay_type"_s, u"支付宝扫码"_s},
                       {u"status"_s, u"成功"_s},
                       {u"amount"_s, amount},
                       {u"notes"_s, u"压力测试记录"_s},
                       {u"tx_code"_s, QString(u"W"_s + n)},
                       {u"transaction_type"_s, u"主钱包转款到子钱包"_s},
                       {u"subwallet"_s, u"PT电子"_s},
                       {u"id"_s, QString(u"P"_s + n)},
                       {u"promo_name"_s, u"每日存款送10%"_s},
                       {u"bonus_amount"_s, amount},
                       {u"game_platform_id"_s, u"2"_s},
                       {u"game_platform"_s, u"PT电子"_s},
                       {u"game_name"_s, u"财神到"_s},
                       {u"bet_amount"_s, amount},
                       {u"real_bet_amount"_s, amount},
                       {u"original_bet_amount"_s, amount},
                       {u"loss_amount"_s, amount},
                       {u"win_amount"_s, u"0.00"_s},
                       {u"result_amount"_s, QString(u"-"_s + amount)},
                       {u"round_no"_s, QString(u"PT"_s + n)},
                       {u"bet_details"_s, u"单线下注"_s}};
}

} // namespace

DemoState::DemoState(const QString &dataDir) : m_dataDir(dataDir) {}

bool DemoState::load(QString *error) {
    // Every file is read even when an earlier one failed, and each failure overwrites *error, so
    // only the last message remains.
    m_games = readSeed(m_dataDir, QStringLiteral("games.json"), error).toObject();
    m_banners = readSeed(m_dataDir, QStringLiteral("banners.json"), error).toArray();
    m_announcements = readSeed(m_dataDir, QStringLiteral("announcements.json"), error).toObject();
    m_promotions = readSeed(m_dataDir, QStringLiteral("promotions.json"), error).toObject();
    m_payments = readSeed(m_dataDir, QStringLiteral("payments.json"), error).toObject();
    m_banks = readSeed(m_dataDir, QStringLiteral("banks.json"), error).toArray();
    m_registration = readSeed(m_dataDir, QStringLiteral("registration.json"), error).toObject();
    m_memberSeeds = readSeed(m_dataDir, QStringLiteral("members.json"), error).toArray();
    const QFileInfo area(QStringLiteral(TAVRIX_APP_AREA_FILE));
    readAreas(readSeed(area.path(), area.fileName(), error).toArray());
    // Any message makes the load fail, so the caller must pass an empty string.
    if (!error->isEmpty())
        return false;
    // Members exist only after reset, which builds them from the seeds just read.
    reset();
    return true;
}

void DemoState::reset() {
    // Settings given at start-up (operatorAnswerMs, manualDepositPolls, benchHistoryType) are not
    // touched here, so they survive a reset.
    m_members.clear();
    m_tokens.clear();
    smsTickets.clear();
    recoveryCodes.clear();
    kycStore.clear();
    pendingPayments.clear();
    promoCategoryLimit = -1;
    promosReversed = false;
    promosLeftOut.clear();
    omitGameCountTotal = false;
    repeatGameCodes = false;
    servedRegistration.reset();
    gameCategoryLimit = -1;
    testBanners = false;
    omitPasswordResults = false;
    maskCardNumbers = false;
    servedPaymentUrl.reset();
    omitDepositLimits = false;
    depositCategoryIds.clear();
    depositCategoriesOfOneId.clear();
    reverseDepositChannels = false;
    defaultCardFirst = false;
    lateTransferBalances = false;
    listedPlatformIds.reset();
    platformsWithoutId.clear();
    cardsWithoutId.clear();
    // The counter restarts here, before the seeded pictures take ids, so those ids come out the
    // same after every reset of the same day.
    m_serial = 0;
    for (const QJsonValue &seed : std::as_const(m_memberSeeds)) {
        Member member = memberFromSeed(seed.toObject());
        // Seeded identity pictures are drawn samples with their caption.
        for (const QJsonValue &caption : seed.toObject().value(u"kyc_images").toArray()) {
            const QString id = nextId(u"K"_s);
            kycStore.insert(id, ImageMaker::sampleCard(caption.toString()));
            member.kycImages.append(id);
        }
        // A later seed with the same username replaces an earlier one.
        m_members.insert(member.username, member);
    }
}

Member DemoState::memberFromSeed(const QJsonObject &seed) const {
    Member member;
    member.username = seed.value(u"username").toString();
    member.password = seed.value(u"password").toString();
    member.playerId = seed.value(u"playerId").toString();
    member.profile = seed.value(u"profile").toObject();
    member.mailVerified = seed.value(u"mail_verified").toBool();
    // Text amounts are recorded under "mainwallet" and "frozen", while sub-wallets use their own
    // keys.
    member.mainWallet = seedAmount(seed.value(u"main_wallet"), u"mainwallet"_s, member);
    member.frozen = seedAmount(seed.value(u"frozen"), u"frozen"_s, member);
    const QJsonObject wallets = seed.value(u"sub_wallets").toObject();
    for (auto it = wallets.begin(); it != wallets.end(); ++it)
        member.subWallets.insert(it.key(), seedAmount(it.value(), it.key(), member));
    member.vip = seed.value(u"vip").toObject();
    member.idNumber = seed.value(u"id_number").toString();
    member.bankAccounts = seed.value(u"bank_accounts").toArray();
    for (const QJsonValue &record : seed.value(u"history").toArray())
        member.history.append(datedRecord(record.toObject(), QStringLiteral("request_date")));
    // Only the member named "demo" gets the 1,000 benchmark records, appended after the seeded
    // history.
    if (!benchHistoryType.isEmpty() && member.username == u"demo") {
        for (int i = 0; i < 1000; ++i)
            member.history.append(benchRecord(benchHistoryType, i));
    }
    member.messages = datedMessages(seed.value(u"messages").toArray());
    return member;
}

// Each province maps to the names of its "children"; a repeated province name keeps only its last
// list.
void DemoState::readAreas(const QJsonArray &provinces) {
    m_areaCities.clear();
    for (const QJsonValue &province : provinces) {
        QStringList cities;
        for (const QJsonValue &city : province.toObject().value(u"children").toArray())
            cities.append(city.toObject().value(u"name").toString());
        m_areaCities.insert(province.toObject().value(u"name").toString(), cities);
    }
}

bool DemoState::isCityOf(const QString &province, const QString &city) const {
    // An unknown province gives an empty list, so the answer is false.
    return m_areaCities.value(province).contains(city);
}

QJsonObject DemoState::platform(int id) const {
    for (const QJsonValue &value : m_games.value(u"platforms").toArray()) {
        // A platform without an "id" reads as 0, so asking for id 0 matches the first such
        // platform; no match gives an empty object.
        if (value.toObject().value(u"id").toInt() == id)
            return value.toObject();
    }
    return {};
}

QJsonObject DemoState::paymentChannel(const QString &bankTypeId, QString *paytype) const {
    for (const QJsonValue &category : m_payments.value(u"payment_cats").toArray()) {
        for (const QJsonValue &channel : category.toObject().value(u"list").toArray()) {
            // Categories and channels are searched in seed order and the first channel with this
            // bankTypeId wins.
            if (channel.toObject().value(u"bankTypeId").toString() != bankTypeId)
                continue;
            // The category's paytype is written only on a match and only when a pointer is given.
            if (paytype)
                *paytype = category.toObject().value(u"paytype").toString();
            return channel.toObject();
        }
    }
    return {};
}

Member *DemoState::member(const QString &username) {
    auto it = m_members.find(username);
    return it == m_members.end() ? nullptr : &it.value();
}

Member *DemoState::memberByLogin(const QString &username, const QString &token) {
    // A token that is unknown reads as an empty name, so the empty-username check keeps an unknown
    // token from matching an empty name.
    if (username.isEmpty() || token.isEmpty() || m_tokens.value(token) != username)
        return nullptr;
    return member(username);
}

Member &DemoState::addMember(const QString &username, const QString &password, const QJsonObject &profile) {
    Member member;
    member.username = username;
    member.password = password;
    // Size plus a pre-incremented serial: with 3 members and a serial of 2 the new id is 20000 + 3
    // + 3 = 20006.
    member.playerId = QString::number(20000 + m_members.size() + (++m_serial));
    member.profile = profile;
    member.vip = QJsonObject{{u"current_group"_s, QStringLiteral("普通会员")},
                             {u"current_level"_s, QStringLiteral("VIP0")},
                             {u"current_level_badge"_s, QStringLiteral("/images/vip/0.png")},
                             {u"current_deposit"_s, QStringLiteral("0.00")},
                             {u"required_deposit"_s, QStringLiteral("1000.00")},
                             {u"current_bet"_s, QStringLiteral("0.00")},
                             {u"required_bet"_s, QStringLiteral("5000.00")},
                             {u"is_at_max_level"_s, QStringLiteral("0")}};
    // A new member gets a zero-balance wallet for each seeded platform, keyed by its id as text.
    for (const QJsonValue &platform : m_games.value(u"platforms").toArray())
        member.subWallets.insert(QString::number(platform.toObject().value(u"id").toInt()), 0);
    // An existing member of that name is replaced, and the reference points at the stored copy.
    return m_members.insert(username, member).value();
}

QString DemoState::issueToken(const QString &username) {
    const quint64 high = QRandomGenerator::system()->generate64();
    const quint64 low = QRandomGenerator::system()->generate64();
    // Two random 64-bit values, each as 16 zero-padded hex digits, make a 32-character token; one
    // user may hold several tokens at once.
    const QString token = QStringLiteral("%1%2").arg(high, 16, 16, QChar(u'0')).arg(low, 16, 16, QChar(u'0'));
    m_tokens.insert(token, username);
    return token;
}

void DemoState::dropToken(const QString &token) {
    m_tokens.remove(token);
}

void DemoState::dropTokensOf(const QString &username) {
    for (auto it = m_tokens.begin(); it != m_tokens.end();)
        it = it.value() == username ? m_tokens.erase(it) : std::next(it);
}

QString DemoState::nextId(const QString &prefix) {
    // The prefix, today as six digits, then the serial padded to four digits, e.g. serial 7 gives
    // "0007"; past 9999 the number just grows longer.
    return prefix + QDate::currentDate().toString(u"yyMMdd") +
           QStringLiteral("%1").arg(++m_serial, 4, 10, QChar(u'0'));
}

void DemoState::addHistory(Member &member, QJsonObject record) {
    record.insert(u"request_date", now());
    // Stamped now and put first, so the history reads newest first, while the long benchmark lists
    // are appended at the end.
    member.history.prepend(record);
}

void DemoState::addLongHistory(Member &member, const QString &type, int count, const QString &amount) {
    for (int i = 0; i < count; ++i)
        member.history.append(benchRecord(type, i, amount));
}

bool DemoState::addLongThread(Member &member, const QString &messageId, int count, int length) {
    for (qsizetype at = 0; at < member.messages.size(); ++at) {
        // The conversation is a copy, so the changed thread must be written back with replace.
        QJsonObject conversation = member.messages.at(at).toObject();
        if (conversation.value(u"messageId").toString() != messageId)
            continue;
        QJsonArray thread = conversation.value(u"thread").toArray();
        const QString text = length > 0 ? QString(length, u'x') : u"您好，您的存款已经到账，请查收。"_s;
        // Entries alternate, player for even i and admin for odd; the minute is i mod 60, so entry
        // 75 is dated 10:15:00 today.
        for (int i = 0; i < count; ++i)
            thread.append(QJsonObject{{u"flag"_s, i % 2 ? u"admin"_s : u"player"_s},
                                      {u"date"_s, dateText(0, u"10:%1:00"_s.arg(i % 60, 2, 10, QChar(u'0')))},
                                      {u"message"_s, length > 0 ? text : text + QString::number(i)}});
        conversation.insert(u"thread", thread);
        member.messages.replace(at, conversation);
        return true;
    }
    return false;
}

bool DemoState::settleDeposit(Member &member, const QString &secureId, const QString &status, double credit) {
    static const QHash<QString, QString> shown{
        {u"success"_s, u"成功"_s}, {u"declined"_s, u"已拒绝"_s}, {u"processing"_s, u"审核中"_s}};
    for (qsizetype i = 0; i < member.history.size(); ++i) {
        QJsonObject record = member.history.at(i).toObject();
        if (record.value(u"secure_id").toString() != secureId)
            continue;
        // A record already showing success is not credited again, so settling "success" twice pays
        // once.
        const bool wasPaid = record.value(u"status").toString() == shown.value(u"success"_s);
        // With a main wallet of 100 and a credit of 50, a first "success" leaves 150; any later
        // status only changes the text.
        if (status == u"success" && !wasPaid)
            member.mainWallet = cents(member.mainWallet + credit);
        // Known statuses are stored as their display text; any other status is stored unchanged.
        record.insert(u"status", shown.value(status, status));
        member.history.replace(i, record);
        return true;
    }
    // False when no history record has this secure id; nothing changes then.
    return false;
}

double DemoState::cents(double amount) {
    // Rounds to the nearest cent, halves away from zero: 10.006 becomes 1000.6 cents, rounds to
    // 1001, and returns 10.01.
    return std::round(amount * 100) / 100;
}

QString DemoState::dateText(int daysAgo, const QString &time) {
    // Today minus daysAgo as yyyy-MM-dd, a space, then the time text as given: daysAgo 1 gives
    // yesterday's date.
    return QDate::currentDate().addDays(-daysAgo).toString(u"yyyy-MM-dd") + u' ' + time;
}

QString DemoState::now() {
    // Local time, in the same form as dateText, so stamped and seeded records sort alike.
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
}
