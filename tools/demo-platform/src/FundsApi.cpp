// Wallets, VIP, transfer, withdrawal, bound bank accounts and the account history.
#include "ApiSupport.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using ApiSupport::absoluteUrl;
using ApiSupport::money;

namespace {

// A wallet key that is not a number reads as platform 0 through QString::toInt. The name is empty
// when the platform object has none, and balance then leaves that wallet out of the mapping.
QString platformName(const DemoState &state, const QString &id) {
    return state.platform(id.toInt()).value(u"name").toString();
}

// The amount as the member's platform writes it: a number, or its shortest text.
QJsonValue wireAmount(const Member &member, const QString &key, double amount) {
    // Keys listed in amountsAsText go out as the shortest text that reads back as the same double,
    // so 100 becomes "100" and 12.5 becomes "12.5". Every other key goes out as a JSON number.
    if (!member.amountsAsText.contains(key))
        return amount;
    return QString::number(amount, 'g', QLocale::FloatingPointShortest);
}

// Only wallets of a known platform get a mapping entry; a member without game wallets gets neither object.
ApiReply balance(DemoState &state, Member *member, const ApiCall &) {
    // mainwallet and frozen are in every reply, even for a member without game wallets.
    QJsonObject reply{{u"mainwallet"_s, wireAmount(*member, u"mainwallet"_s, member->mainWallet)},
                      {u"frozen"_s, wireAmount(*member, u"frozen"_s, member->frozen)}};
    // std::exchange reads the snapshot left by a late transfer and empties it in one step. That
    // snapshot is therefore shown by exactly one balance call, and later calls show the live
    // sub-wallets again.
    const QMap<QString, double> shown =
        std::exchange(member->staleSubWallets, {}).value_or(member->subWallets);
    if (shown.isEmpty())
        return ApiReply::ok(reply);
    QJsonObject wallets;
    QJsonObject mapping;
    // Every wallet appears under subwallets, but wallets_mapping only gets the ones whose platform
    // has a name.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        wallets.insert(it.key(), wireAmount(*member, it.key(), it.value()));
        const QString game = platformName(state, it.key());
        if (!game.isEmpty())
            mapping.insert(it.key(),
                           QJsonObject{{u"currency"_s, u"CNY"_s}, {u"game"_s, game}, {u"status"_s, u"1"_s}});
    }
    reply.insert(u"subwallets", wallets);
    reply.insert(u"wallets_mapping", mapping);
    return ApiReply::ok(reply);
}

ApiReply vipStatus(DemoState &, Member *member, const ApiCall &call) {
    QJsonObject vip = member->vip;
    vip.insert(u"current_level_badge",
               absoluteUrl(call.baseUrl, vip.value(u"current_level_badge").toString()));
    return ApiReply::ok(vip);
}

ApiReply transferAllBack(DemoState &state, Member &member) {
    // The snapshot is taken before any wallet is emptied. The next balance reply then still shows
    // the old game balances while the main wallet already holds the money.
    if (state.lateTransferBalances)
        member.staleSubWallets = member.subWallets;
    double moved = 0;
    for (auto it = member.subWallets.begin(); it != member.subWallets.end(); ++it) {
        // Wallets at or below zero are skipped and leave no history record.
        if (it.value() <= 0)
            continue;
        state.addHistory(member, QJsonObject{{u"trans_type"_s, u"transfer"_s},
                                             {u"transaction_type"_s, u"子钱包转款到主钱包"_s},
                                             {u"subwallet"_s, platformName(state, it.key())},
                                             {u"amount"_s, money(it.value())}});
        moved = DemoState::cents(moved + it.value());
        it.value() = 0;
    }
    // Reached when no game wallet held money; only the snapshot above may have changed.
    if (moved <= 0)
        return ApiReply::fail(DemoCode::NotEnoughMoney, u"游戏钱包余额为0，无需转账"_s);
    member.mainWallet = DemoState::cents(member.mainWallet + moved);
    return ApiReply::ok(QJsonObject{{u"amount"_s, moved}}, u"转账成功，%1元已转入主钱包"_s.arg(money(moved)));
}

ApiReply transfer(DemoState &state, Member *member, const ApiCall &call) {
    const QString target = call.field(u"transfer_to"_s);
    // Only "0" with no amount at all sweeps every game wallet back. "0" with an amount takes the
    // normal path and needs a sub-wallet keyed "0".
    if (target == u"0" && call.field(u"amount"_s).isEmpty())
        return transferAllBack(state, *member);
    double amount = 0;
    // An unknown wallet key and an amount that parseAmount rejects give the same error. The key
    // must already exist, so a transfer never creates a wallet.
    if (!member->subWallets.contains(target) || !ApiSupport::parseAmount(call.field(u"amount"_s), &amount))
        return ApiReply::fail(DemoCode::BadField, u"转账参数错误"_s);
    // Moving the whole main wallet is allowed; for example, main 50 and amount 50 leave main at 0.
    // Only an amount above the balance fails.
    if (amount > member->mainWallet)
        return ApiReply::fail(DemoCode::NotEnoughMoney, u"主钱包余额不足"_s);
    member->mainWallet = DemoState::cents(member->mainWallet - amount);
    member->subWallets[target] = DemoState::cents(member->subWallets[target] + amount);
    state.addHistory(*member, QJsonObject{{u"trans_type"_s, u"transfer"_s},
                                          {u"transaction_type"_s, u"主钱包转款到子钱包"_s},
                                          {u"subwallet"_s, platformName(state, target)},
                                          {u"amount"_s, money(amount)}});
    return ApiReply::ok(QJsonObject{{u"amount"_s, amount}}, u"转账成功"_s);
}

// The empty object returned when no id matches is what every caller tests as "not found".
QJsonObject bankAccount(const Member &member, const QString &id) {
    for (const QJsonValue &value : member.bankAccounts) {
        if (value.toObject().value(u"playerBankDetailsId").toString() == id)
            return value.toObject();
    }
    return {};
}

// The checks run in this order, and the first failure decides: a readable amount, at least 100, a
// bound account with that id, then enough money in the main wallet. For example, 99 sent with an
// unknown account reports the minimum, not the account.
ApiReply withdraw(DemoState &state, Member *member, const ApiCall &call) {
    double amount = 0;
    if (!ApiSupport::parseAmount(call.field(u"amount"_s), &amount))
        return ApiReply::fail(DemoCode::BadField, u"请输入正确的提款金额"_s);
    if (amount < 100)
        return ApiReply::fail(DemoCode::BadField, u"单笔提款金额不能低于100元"_s);
    const QJsonObject account = bankAccount(*member, call.field(u"bankDetailsId"_s));
    if (account.isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"请选择提款银行卡"_s);
    if (amount > member->mainWallet)
        return ApiReply::fail(DemoCode::NotEnoughMoney, u"主钱包余额不足"_s);
    // The money waits in the pending withdrawals until the platform pays it out.
    member->mainWallet = DemoState::cents(member->mainWallet - amount);
    // The amount moves from mainwallet to frozen, so balance shows it as held rather than gone.
    member->frozen = DemoState::cents(member->frozen + amount);
    // The number is read from the stored, unmasked account. right(4) gives the whole number when
    // it is shorter than four characters.
    const QString number = account.value(u"bankAccountNumber").toString();
    state.addHistory(*member, QJsonObject{{u"trans_type"_s, u"withdrawal"_s},
                                          {u"tx_code"_s, state.nextId(u"W"_s)},
                                          {u"status"_s, u"审核中"_s},
                                          {u"amount"_s, money(amount)},
                                          {u"notes"_s, u"提款至尾号%1的银行卡"_s.arg(number.right(4))}});
    return ApiReply::ok(QJsonObject(), u"提款申请已提交，请等待审核"_s);
}

// Returns empty for an unknown bank type, and addBankAccount treats that as an invalid choice.
QString bankNameOf(const DemoState &state, const QString &bankTypeId) {
    for (const QJsonValue &bank : state.banks()) {
        if (bank.toObject().value(u"bankTypeId").toString() == bankTypeId)
            return bank.toObject().value(u"bankName").toString();
    }
    return {};
}

// All but the last four digits as stars, the length kept.
QString maskedNumber(const QString &number) {
    // For example, a 16-digit number gives 12 stars followed by its last 4 digits. A 3-character
    // number gets no stars and is shown unchanged.
    const qsizetype shown = std::min<qsizetype>(4, number.size());
    return QString(number.size() - shown, u'*') + number.right(shown);
}

ApiReply bankAccounts(DemoState &state, Member *member, const ApiCall &) {
    // The function works on a copy, so the stored order never changes. stable_partition moves
    // default cards to the front and keeps each group in its own order.
    QList<QJsonValue> accounts(member->bankAccounts.begin(), member->bankAccounts.end());
    if (state.defaultCardFirst)
        std::stable_partition(accounts.begin(), accounts.end(), [](const QJsonValue &account) {
            return account.toObject().value(u"isDefault").toBool();
        });
    QJsonArray list;
    for (const QJsonValue &value : std::as_const(accounts)) {
        QJsonObject account = value.toObject();
        // The bank name is looked up on every listing and is never stored with the account.
        account.insert(u"bankName", bankNameOf(state, account.value(u"bankTypeId").toString()));
        // Masking and the id removal below change only this reply. The stored account keeps its
        // full number and id, which withdraw, setDefaultAccount and the duplicate check in
        // addBankAccount read.
        if (state.maskCardNumbers)
            account.insert(u"bankAccountNumber",
                           maskedNumber(account.value(u"bankAccountNumber").toString()));
        if (state.cardsWithoutId.contains(account.value(u"playerBankDetailsId").toString()))
            account.remove(u"playerBankDetailsId");
        list.append(account);
    }
    return ApiReply::ok(list);
}

ApiReply setDefaultAccount(DemoState &, Member *member, const ApiCall &call) {
    const QString id = call.field(u"bankDetailsId"_s);
    if (bankAccount(*member, id).isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"银行卡不存在"_s);
    QJsonArray accounts;
    for (const QJsonValue &value : member->bankAccounts) {
        QJsonObject account = value.toObject();
        // isDefault is rewritten on every account: true where the id matches, false elsewhere. A
        // previous default is therefore cleared in the same pass.
        account.insert(u"isDefault", account.value(u"playerBankDetailsId").toString() == id);
        accounts.append(account);
    }
    member->bankAccounts = accounts;
    return ApiReply::ok(QJsonObject(), u"已设为默认银行卡"_s);
}

ApiReply availableBanks(DemoState &state, Member *, const ApiCall &call) {
    QJsonArray list;
    for (const QJsonValue &value : state.banks()) {
        QJsonObject bank = value.toObject();
        // Catalogue icon paths are made absolute against the address the call came to.
        bank.insert(u"bankIcon", absoluteUrl(call.baseUrl, bank.value(u"bankIcon").toString()));
        list.append(bank);
    }
    return ApiReply::ok(list);
}

ApiReply addBankAccount(DemoState &state, Member *member, const ApiCall &call) {
    // The pattern is compiled once and anchored at both ends, so the whole field must be 12 to 19
    // digits with no separators.
    static const QRegularExpression digits(u"^\\d{12,19}$"_s);
    const QString bankTypeId = call.field(u"bankTypeId"_s);
    // The order of checks decides which message comes back. It is bank type, number format, holder
    // present, holder equal to the profile's firstName, province, city within that province,
    // branch, and finally no duplicate number.
    if (bankNameOf(state, bankTypeId).isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"请选择开户银行"_s);
    if (!digits.match(call.field(u"bankAccNum"_s)).hasMatch())
        return ApiReply::fail(DemoCode::BadField, u"银行卡号应为12-19位数字"_s);
    const QString holder = call.field(u"bankAccName"_s);
    if (holder.trimmed().isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"请输入开户人姓名"_s);
    // The holder is compared untrimmed and exactly, so a name with a trailing space passes the
    // blank check above but fails here.
    if (holder != member->profile.value(u"firstName").toString())
        return ApiReply::fail(DemoCode::HolderNotMember, u"持卡人姓名须与真实姓名一致"_s);
    const QString province = call.field(u"province"_s);
    if (!state.isProvince(province))
        return ApiReply::fail(DemoCode::BadField, u"请选择开户省"_s);
    if (!state.isCityOf(province, call.field(u"city"_s)))
        return ApiReply::fail(DemoCode::BadField, u"请选择开户省内的开户市"_s);
    if (call.field(u"branch"_s).trimmed().isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"请输入开户支行名称"_s);
    // Duplicates are found by the full stored number, whatever masking the listing applies.
    for (const QJsonValue &value : member->bankAccounts) {
        if (value.toObject().value(u"bankAccountNumber").toString() == call.field(u"bankAccNum"_s))
            return ApiReply::fail(DemoCode::AlreadyDone, u"该银行卡已绑定"_s);
    }
    // isDefault is evaluated before the append takes place, so only the first card a member binds
    // starts as the default.
    member->bankAccounts.append(QJsonObject{{u"playerBankDetailsId"_s, state.nextId(u""_s)},
                                            {u"bankTypeId"_s, bankTypeId},
                                            {u"bankAccountFullName"_s, call.field(u"bankAccName"_s)},
                                            {u"bankAccountNumber"_s, call.field(u"bankAccNum"_s)},
                                            {u"province"_s, call.field(u"province"_s)},
                                            {u"city"_s, call.field(u"city"_s)},
                                            {u"branch"_s, call.field(u"branch"_s)},
                                            {u"isDefault"_s, member->bankAccounts.isEmpty()},
                                            {u"dwBank"_s, u"1"_s}});
    return ApiReply::ok(QJsonObject(), u"银行卡添加成功"_s);
}

// History type keys: the platform's own plus the spellings a client might use; empty for any other key.
QString recordType(const QString &key) {
    // An alias turns a client spelling into the platform key, so "withdraw" becomes "withdrawal".
    // A key without an alias passes through unchanged and must be one of the six types: "deposit"
    // stays, and "refund" yields empty.
    static const QHash<QString, QString> aliases{{u"withdraw"_s, u"withdrawal"_s},
                                                 {u"promotion"_s, u"promo"_s},
                                                 {u"games"_s, u"game"_s},
                                                 {u"rebate"_s, u"cashback"_s}};
    static const QStringList types{u"deposit"_s, u"withdrawal"_s, u"transfer"_s,
                                   u"game"_s,    u"promo"_s,      u"cashback"_s};
    const QString type = aliases.value(key, key);
    return types.contains(type) ? type : QString();
}

// A bound of the range: empty (open), or a real day written "yyyy-MM-dd", with or without a time after it.
bool readDay(const QString &text, QString *day) {
    *day = text.left(10);
    // An empty text is an open bound. *day is then empty too, and recordMatches reads that as no
    // limit.
    if (text.isEmpty())
        return true;
    // A text of exactly ten characters must be a bare day. A longer text must parse whole as
    // "yyyy-MM-dd HH:mm:ss", so a time without seconds fails. The day check then also rejects an
    // impossible month or day.
    const bool timeOk = text.size() == 10 || QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s).isValid();
    return timeOk && QDate::fromString(*day, u"yyyy-MM-dd"_s).isValid();
}

bool recordMatches(const QJsonObject &record, const QString &type, const QString &from, const QString &to,
                   const QString &platform) {
    if (record.value(u"trans_type").toString() != type)
        return false;
    const QString day = record.value(u"request_date").toString().left(10);
    // Days are compared as text, which orders zero-padded yyyy-MM-dd like dates. Both bounds are
    // inclusive.
    if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to))
        return false;
    // A platform filter only drops records that carry a game_platform_id; records without one pass
    // any filter.
    return platform.isEmpty() || !record.contains(u"game_platform_id") ||
           record.value(u"game_platform_id").toString() == platform;
}

// Inclusive days; a start after the end matches nothing, as the platform answers such a range.
ApiReply reports(DemoState &, Member *member, const ApiCall &call) {
    // The type is checked before either date, so an unknown type is reported even when the dates
    // are bad as well.
    const QString type = recordType(call.field(u"trans_type"_s));
    if (type.isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"未知的记录类型"_s);
    QString from;
    QString to;
    if (!readDay(call.field(u"time_from"_s), &from) || !readDay(call.field(u"time_to"_s), &to))
        return ApiReply::fail(DemoCode::BadField, u"日期格式不正确"_s);
    const QString platform = call.field(u"game_platform_id"_s);
    QJsonArray list;
    for (const QJsonValue &value : member->history) {
        if (recordMatches(value.toObject(), type, from, to, platform))
            list.append(value);
    }
    return ApiReply::ok(list);
}

} // namespace

// Every handler here dereferences `member`, and each entry carries true. The trailing lists name
// fields that the handler reads from the call.
QList<ApiEndpoint> fundsEndpoints() {
    return {{u"queryPlayerBalance"_s, true, &balance},
            {u"getPlayerVipStatus"_s, true, &vipStatus},
            {u"transfer"_s, true, &transfer, {u"transfer_to"_s, u"amount"_s}},
            {u"manualWithdraw"_s, true, &withdraw, {u"amount"_s, u"bankDetailsId"_s}},
            {u"listPlayerWithdrawAccounts"_s, true, &bankAccounts},
            {u"setPlayerWithdrawAccountDefault"_s, true, &setDefaultAccount, {u"bankDetailsId"_s}},
            {u"queryDepositWithdrawalAvailableBank"_s, true, &availableBanks},
            {u"addPlayerWithdrawAccount"_s,
             true,
             &addBankAccount,
             {u"bankTypeId"_s, u"bankAccNum"_s, u"bankAccName"_s}},
            {u"getPlayerReports"_s, true, &reports, {u"trans_type"_s}}};
}
