// Deposits: payment categories, the online form and order, the manual form, request and last result.
#include "ApiSupport.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QUrl>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using ApiSupport::absoluteUrl;
using ApiSupport::money;

namespace {

// Some channels are closed to some members ("hidden_for" in the seed).
bool hiddenFrom(const QJsonObject &channel, const Member &member) {
    return channel.value(u"hidden_for").toArray().contains(QJsonValue(member.username));
}

// A limit as the seed writes it: a number, or a number in text.
int limitOf(const QJsonObject &channel, const QString &key) {
    const QJsonValue value = channel.value(key);
    return value.isString() ? value.toString().toInt() : value.toInt();
}

// A channel as the platform serves it: without its limits while they are left out.
QJsonObject served(const DemoState &state, QJsonObject channel) {
    if (state.omitDepositLimits) {
        channel.remove(u"minDeposit"_s);
        channel.remove(u"maxDeposit"_s);
    }
    return channel;
}

// The seed's categories as the platform serves them now: those a test named, in its order (ids as text,
// whether the seed writes them as numbers or texts), else all of them.
QList<QJsonObject> servedCategories(const DemoState &state) {
    QList<QJsonObject> seeded;
    for (const QJsonValue &value : state.paymentCatalogue().value(u"payment_cats").toArray())
        seeded.append(value.toObject());
    if (state.depositCategoryIds.isEmpty())
        return seeded;
    QList<QJsonObject> served;
    for (const QString &id : state.depositCategoryIds) {
        for (const QJsonObject &category : std::as_const(seeded)) {
            if (category.value(u"category_id").toVariant().toString() == id)
                served.append(category);
        }
    }
    return served;
}

ApiReply categories(DemoState &state, Member *member, const ApiCall &) {
    QJsonArray cats;
    for (QJsonObject category : servedCategories(state)) {
        if (state.depositCategoriesOfOneId.contains(category.value(u"category_id").toVariant().toString()))
            category.insert(u"category_id", state.depositCategoriesOfOneId.first().toInt());
        QJsonArray channels;
        for (const QJsonValue &channel : category.value(u"list").toArray()) {
            QJsonObject shown = served(state, channel.toObject());
            if (hiddenFrom(shown, *member))
                continue;
            shown.remove(u"deposit_from");
            shown.remove(u"hidden_for");
            if (state.reverseDepositChannels)
                channels.prepend(shown);
            else
                channels.append(shown);
        }
        category.insert(u"list", channels);
        cats.append(category);
    }
    return ApiReply::ok(QJsonObject{{u"payment_cats"_s, cats}});
}

// The channel behind a form request, refused when it is unknown, of the other pay type or closed to the
// member.
QJsonObject channelOf(const DemoState &state, const Member &member, const ApiCall &call,
                      const QString &paytype) {
    QString found;
    const QJsonObject channel = state.paymentChannel(call.field(u"bankTypeId"_s), &found);
    return found == paytype && !hiddenFrom(channel, member) ? served(state, channel) : QJsonObject();
}

ApiReply onlineForm(DemoState &state, Member *member, const ApiCall &call) {
    const QJsonObject channel = channelOf(state, *member, call, u"auto"_s);
    if (channel.isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"支付通道不存在或已关闭"_s);
    // The platform's defaults hold its general minimum; the channel's own minimum comes with the amount
    // field, which the app lays over the defaults (nested rules merged, lists appended).
    QJsonObject defaults{
        {u"bankTypeId"_s, channel.value(u"bankTypeId")},
        {u"deposit_from"_s, channel.value(u"deposit_from")},
        {u"rules"_s, QJsonObject{{u"required"_s, true}, {u"tags"_s, QJsonArray{u"amount"_s}}}}};
    QJsonObject amountField{
        {u"type"_s, u"number"_s},
        {u"label"_s, u"存款金额"_s},
        {u"field_name"_s, u"deposit_amount"_s},
        {u"rules"_s, QJsonObject{{u"decimals"_s, 2}, {u"tags"_s, QJsonArray{u"channel"_s}}}}};
    if (channel.contains(u"minDeposit"_s)) {
        defaults.insert(u"minDeposit"_s, 1);
        defaults.insert(u"maxDeposit"_s, limitOf(channel, u"maxDeposit"_s));
        amountField.insert(u"minDeposit"_s, limitOf(channel, u"minDeposit"_s));
    }
    const QJsonArray inputs{
        amountField,
        QJsonObject{{u"type"_s, u"text"_s}, {u"label"_s, u"备注"_s}, {u"field_name"_s, u"player_notes"_s}}};
    return ApiReply::ok(QJsonObject{{u"default_fields"_s, defaults}, {u"player_input_fields"_s, inputs}});
}

// Why an entered amount cannot be taken for this channel, or empty text when it can.
QString amountProblem(const QJsonObject &channel, const QString &text, double *amount) {
    if (!ApiSupport::parseAmount(text, amount))
        return u"请输入正确的存款金额"_s;
    // A channel served without limits takes any amount above zero.
    if (!channel.contains(u"minDeposit"_s))
        return {};
    const int low = limitOf(channel, u"minDeposit"_s);
    const int high = limitOf(channel, u"maxDeposit"_s);
    if (*amount < low || *amount > high)
        return u"存款金额须在%1至%2之间"_s.arg(low).arg(high);
    return {};
}

QJsonObject manualAccount(const DemoState &state, const QString &bankTypeId) {
    return state.paymentCatalogue().value(u"manual_accounts").toObject().value(bankTypeId).toObject();
}

ApiReply onlineRequest(DemoState &state, Member *member, const ApiCall &call) {
    const QJsonObject channel = channelOf(state, *member, call, u"auto"_s);
    if (channel.isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"支付通道不存在或已关闭"_s);
    double amount = 0;
    if (const QString problem = amountProblem(channel, call.field(u"deposit_amount"_s), &amount);
        !problem.isEmpty())
        return ApiReply::fail(DemoCode::BadField, problem);
    const QString order = state.nextId(u"D"_s);
    const QString amountText = money(amount);
    const QString signature =
        u"v1+"_s + QString::fromLatin1(QCryptographicHash::hash((order + u'|' + amountText).toUtf8(),
                                                                QCryptographicHash::Sha256)
                                           .toHex()
                                           .left(24));
    state.pendingPayments.insert(order, PendingPayment{member->username, order,
                                                       channel.value(u"bank_name_local").toString(), amount,
                                                       false, signature});
    state.addHistory(*member, QJsonObject{{u"trans_type"_s, u"deposit"_s},
                                          {u"secure_id"_s, order},
                                          {u"pay_type"_s, channel.value(u"bank_name_local")},
                                          {u"pay_bank"_s, channel.value(u"bank_name_local")},
                                          {u"status"_s, u"待支付"_s},
                                          {u"amount"_s, amountText},
                                          {u"notes"_s, u"在线支付"_s},
                                          {u"player_notes"_s, QString()}});
    // The provider's address carries a signed query; its "+" travels as "%2B" and must arrive so.
    const QString address = absoluteUrl(call.baseUrl, u"/pay/gateway/"_s + order) + u"?amount="_s +
                            amountText + u"&sign="_s +
                            QString::fromLatin1(QUrl::toPercentEncoding(signature));
    return ApiReply::ok(QJsonObject{{u"url"_s, state.servedPaymentUrl.value_or(address)}});
}

ApiReply manualForm(DemoState &state, Member *member, const ApiCall &call) {
    const QJsonObject channel = channelOf(state, *member, call, u"manual"_s);
    const QString bankTypeId = call.field(u"bankTypeId"_s);
    const QJsonObject account = manualAccount(state, bankTypeId);
    if (channel.isEmpty() || account.isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"收款账户暂不可用"_s);
    QJsonObject form = account;
    form.remove(u"qr_picture");
    form.insert(u"account_icon", absoluteUrl(call.baseUrl, u"/images/bank/%1.png"_s.arg(bankTypeId)));
    form.insert(u"account_image", ApiSupport::hasQrPicture(account)
                                      ? absoluteUrl(call.baseUrl, ApiSupport::qrPicturePath(bankTypeId))
                                      : QString());
    form.insert(u"bankTypeId", bankTypeId);
    // A limit left out stays out: an undefined value inserts nothing.
    form.insert(u"minDeposit", channel.value(u"minDeposit"));
    form.insert(u"maxDeposit", channel.value(u"maxDeposit"));
    form.insert(u"payment_account_id", channel.value(u"pay_acc_id"));
    const QString secureId = state.nextId(u"M"_s);
    member->openDepositRefs.insert(secureId, bankTypeId);
    form.insert(u"secure_id", secureId);
    return ApiReply::ok(form);
}

// A reference is good for one deposit, only for the member whose form it came from and only on the channel
// that form was for.
std::optional<ApiReply> referenceRefusal(const Member &member, const QString &secureId,
                                         const QString &channel) {
    if (member.usedDepositRefs.contains(secureId))
        return ApiReply::fail(DemoCode::AlreadyDone, u"该存款单已提交，请勿重复提交"_s);
    if (member.openDepositRefs.value(secureId) != channel)
        return ApiReply::fail(DemoCode::NotFound, u"存款单号无效，请重新打开存款页面"_s);
    return std::nullopt;
}

ApiReply manualRequest(DemoState &state, Member *member, const ApiCall &call) {
    const QJsonObject channel = channelOf(state, *member, call, u"manual"_s);
    const QJsonObject account = manualAccount(state, call.field(u"bankTypeId"_s));
    if (channel.isEmpty() || account.isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"收款账户暂不可用"_s);
    if (call.field(u"secure_id"_s).isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"存款单号缺失，请重新打开存款页面"_s);
    if (const std::optional<ApiReply> refused =
            referenceRefusal(*member, call.field(u"secure_id"_s), call.field(u"bankTypeId"_s)))
        return *refused;
    double amount = 0;
    if (const QString problem = amountProblem(channel, call.field(u"amount"_s), &amount); !problem.isEmpty())
        return ApiReply::fail(DemoCode::BadField, problem);
    const double rate = account.value(u"exchange_rate").toString().toDouble();
    const double credit = rate > 0 ? std::round(amount * rate * 100) / 100 : amount;
    const QString secureId = call.field(u"secure_id"_s);
    member->openDepositRefs.remove(secureId);
    member->usedDepositRefs.append(secureId);
    state.addHistory(*member,
                     QJsonObject{{u"trans_type"_s, u"deposit"_s},
                                 {u"secure_id"_s, secureId},
                                 {u"pay_type"_s, channel.value(u"bank_name_local")},
                                 {u"pay_bank"_s, account.value(u"bank")},
                                 {u"status"_s, u"审核中"_s},
                                 {u"amount"_s, money(credit)},
                                 {u"notes"_s, rate > 0 ? u"%1 USDT"_s.arg(money(amount)) : u"银行转账"_s},
                                 {u"player_notes"_s, QString()}});
    member->lastManualDeposit = QJsonObject{{u"bank"_s, account.value(u"title")},
                                            {u"amount"_s, money(amount)},
                                            {u"deposit_time"_s, DemoState::now()},
                                            {u"secure_id"_s, secureId},
                                            {u"status"_s, u"processing"_s}};
    member->lastManualCredit = credit;
    member->manualPollsLeft = state.manualDepositPolls;
    return ApiReply::ok(QJsonObject{{u"secure_id"_s, secureId}}, u"存款申请已提交，请等待审核"_s);
}

// The platform looks at a deposit for a few answers, then approves it, or declines it when its whole yuan
// end in 4.
ApiReply lastResult(DemoState &state, Member *member, const ApiCall &) {
    QJsonObject &last = member->lastManualDeposit;
    if (last.value(u"status").toString() == u"processing" && member->manualPollsLeft >= 0) {
        if (member->manualPollsLeft > 0) {
            --member->manualPollsLeft;
        } else {
            const qint64 whole = qint64(std::floor(last.value(u"amount").toString().toDouble()));
            const QString status = whole % 10 == 4 ? u"declined"_s : u"success"_s;
            state.settleDeposit(*member, last.value(u"secure_id").toString(), status,
                                member->lastManualCredit);
            last.insert(u"status", status);
        }
    }
    return ApiReply::ok(last);
}

} // namespace

QList<ApiEndpoint> depositEndpoints() {
    return {{u"depositPaymentCategories"_s, true, &categories},
            {u"thirdPartyDepositForm"_s, true, &onlineForm, {u"bankTypeId"_s}},
            {u"thirdPartyDepositRequest"_s, true, &onlineRequest, {u"bankTypeId"_s, u"deposit_amount"_s}},
            {u"manualDepositForm"_s, true, &manualForm, {u"bankTypeId"_s}},
            {u"manualDepositRequest"_s, true, &manualRequest, {u"bankTypeId"_s, u"secure_id"_s, u"amount"_s}},
            {u"manualDepositLastResult"_s, true, &lastResult}};
}
