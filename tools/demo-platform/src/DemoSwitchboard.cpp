// The test switchboard under /__demo/: faults, reset, the request log and a look at a member's state.
#include "DemoServer.h"

#include "HttpRequestReader.h"

#include <QJsonDocument>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace HttpRequestReader;

namespace {

constexpr auto jsonType = "application/json; charset=utf-8";

void sendJson(httplib::Response &response, const QJsonValue &value, int status = 200) {
    const QJsonDocument doc =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    response.status = status;
    response.set_content(doc.toJson(QJsonDocument::Compact).toStdString(), jsonType);
}

void sendError(httplib::Response &response, const QString &message) {
    sendJson(response, QJsonObject{{u"ok"_s, false}, {u"error"_s, message}}, 400);
}

QJsonObject memberSummary(const Member &member) {
    QJsonObject wallets;
    for (auto it = member.subWallets.cbegin(); it != member.subWallets.cend(); ++it)
        wallets.insert(it.key(), it.value());
    return QJsonObject{{u"username"_s, member.username},
                       {u"playerId"_s, member.playerId},
                       {u"mainwallet"_s, member.mainWallet},
                       {u"frozen"_s, member.frozen},
                       {u"subwallets"_s, wallets},
                       {u"profile"_s, member.profile},
                       {u"mail_verified"_s, member.mailVerified},
                       {u"id_number"_s, member.idNumber},
                       {u"kyc_images"_s, QJsonArray::fromStringList(member.kycImages)},
                       {u"bank_accounts"_s, member.bankAccounts},
                       {u"history"_s, member.history},
                       {u"messages"_s, member.messages},
                       {u"last_manual_deposit"_s, member.lastManualDeposit},
                       {u"applied_promos"_s, QJsonArray::fromStringList(member.appliedPromos)}};
}

} // namespace

// A setting of the platform with two values until reset: `field` is `choice.on` (the flag set) or
// `choice.off`.
void DemoServer::installSwitch(const char *path, const SwitchChoice &choice, bool DemoState::*flag) {
    m_server.Post(path, [this, choice, flag](const httplib::Request &request, httplib::Response &response) {
        const QString value = allFields(request).value(choice.field);
        if (value != choice.on && value != choice.off)
            return sendError(response, u"%1 must be %2 or %3"_s.arg(choice.field, choice.on, choice.off));
        auto guard = m_state.lock();
        m_state.*flag = value == choice.on;
        sendJson(response, QJsonObject{{u"ok"_s, true}});
    });
}

// A setting of the platform given as one text field, which must be sent (it may be empty), until reset.
void DemoServer::installTextSetting(const char *path, const QString &field,
                                    std::function<void(DemoState &state, const QString &value)> apply) {
    m_server.Post(path, [this, field, apply](const httplib::Request &request, httplib::Response &response) {
        const QMap<QString, QString> fields = allFields(request);
        if (!fields.contains(field))
            return sendError(response, u"need "_s + field);
        auto guard = m_state.lock();
        apply(m_state, fields.value(field));
        sendJson(response, QJsonObject{{u"ok"_s, true}});
    });
}

void DemoServer::installMemberRemoval(const char *path, const QString &field, const QString &missing,
                                      std::function<bool(Member &member, const QString &value)> remove) {
    m_server.Post(
        path, [this, field, missing, remove](const httplib::Request &request, httplib::Response &response) {
            const QMap<QString, QString> fields = allFields(request);
            auto guard = m_state.lock();
            Member *member = m_state.member(fields.value(u"username"_s, u"demo"_s));
            if (!member)
                return sendError(response, u"no such member"_s);
            if (!remove(*member, fields.value(field)))
                return sendError(response, missing);
            sendJson(response, QJsonObject{{u"ok"_s, true}});
        });
}

void DemoServer::installSwitchboard() {
    m_server.Post("/__demo/fault", [this](const httplib::Request &request, httplib::Response &response) {
        const QMap<QString, QString> fields = allFields(request);
        const QString target = fields.value(u"endpoint"_s);
        const QString kind = fields.value(u"kind"_s);
        if (kind == u"clear") {
            target.isEmpty() ? m_faults.clearAll() : m_faults.clear(target);
        } else if (target.isEmpty() || !FaultBoard::kinds().contains(kind)) {
            return sendError(response, u"need endpoint and one of: "_s + FaultBoard::kinds().join(u", "_s));
        } else {
            bool counted = false;
            const int count = fields.value(u"count"_s).toInt(&counted);
            const int ms = fields.value(u"ms"_s).toInt();
            bool coded = false;
            const int code = fields.value(u"code"_s).toInt(&coded);
            if (kind == u"failure" && !coded)
                return sendError(response, u"failure needs a whole-number code (and a message)"_s);
            const int after = std::max(0, fields.value(u"after"_s).toInt());
            m_faults.set(target, Fault{kind, counted && count > 0 ? count : -1, after, ms > 0 ? ms : 1000,
                                       code, fields.value(u"message"_s)});
        }
        note(QStringLiteral("switchboard: %1 on %2").arg(kind, target.isEmpty() ? u"everything"_s : target));
        sendJson(response, QJsonObject{{u"ok"_s, true}});
    });
    // Lets held replies go: `endpoint`, and `count` of them, oldest first (all when left out).
    m_server.Post("/__demo/release", [this](const httplib::Request &request, httplib::Response &response) {
        const QMap<QString, QString> fields = allFields(request);
        const QString endpoint = fields.value(u"endpoint"_s);
        if (endpoint.isEmpty())
            return sendError(response, u"need endpoint"_s);
        const int released = m_gate.release(endpoint, fields.value(u"count"_s).toInt());
        sendJson(response, QJsonObject{{u"released"_s, released}});
    });
    m_server.Get("/__demo/held", [this](const httplib::Request &request, httplib::Response &response) {
        const QString endpoint = queryFields(request).value(u"endpoint"_s);
        sendJson(response, QJsonObject{{u"endpoint"_s, endpoint}, {u"held"_s, m_gate.heldCount(endpoint)}});
    });
    m_server.Post("/__demo/reset", [this](const httplib::Request &, httplib::Response &response) {
        {
            auto guard = m_state.lock();
            m_state.reset();
        }
        m_faults.clearAll();
        m_gate.releaseAll();
        m_log.clear();
        sendJson(response, QJsonObject{{u"ok"_s, true}});
    });
    m_server.Get("/__demo/log", [this](const httplib::Request &request, httplib::Response &response) {
        const QString endpoint = queryFields(request).value(u"endpoint"_s);
        QJsonArray entries;
        for (const QJsonValue &entry : m_log.entries()) {
            if (endpoint.isEmpty() || entry.toObject().value(u"endpoint").toString() == endpoint)
                entries.append(entry);
        }
        sendJson(response, entries);
    });
    m_server.Get("/__demo/image-count", [this](const httplib::Request &request, httplib::Response &response) {
        const QString path = queryFields(request).value(u"path"_s, u"/images/"_s);
        sendJson(response, QJsonObject{{u"path"_s, path}, {u"count"_s, m_log.countPath(path)}});
    });
    m_server.Get("/__demo/endpoints", [this](const httplib::Request &, httplib::Response &response) {
        QStringList names = m_dispatcher.endpointNames();
        names.sort();
        sendJson(response, QJsonArray::fromStringList(names));
    });
    m_server.Get("/__demo/member", [this](const httplib::Request &request, httplib::Response &response) {
        auto guard = m_state.lock();
        const Member *member = m_state.member(queryFields(request).value(u"username"_s, u"demo"_s));
        if (!member)
            return sendError(response, u"no such member"_s);
        sendJson(response, memberSummary(*member));
    });
    // Lets a test change the promotion list between two loads, as an operator editing categories would:
    // fewer categories, the list last first, promotions taken off. Each field given sets its own part.
    m_server.Post("/__demo/promotions", [this](const httplib::Request &request, httplib::Response &response) {
        const QMap<QString, QString> fields = allFields(request);
        bool ok = true;
        const int count = fields.value(u"categories"_s, u"-1"_s).toInt(&ok);
        if (!ok || (fields.contains(u"categories"_s) && count < 0))
            return sendError(response, u"categories must be a whole number from 0"_s);
        const QString order = fields.value(u"order"_s);
        if (!order.isEmpty() && order != u"reversed" && order != u"as-seeded")
            return sendError(response, u"order must be reversed or as-seeded"_s);
        if (!fields.contains(u"categories"_s) && order.isEmpty() && !fields.contains(u"without"_s))
            return sendError(response, u"give categories, order or without"_s);
        auto guard = m_state.lock();
        if (fields.contains(u"categories"_s))
            m_state.promoCategoryLimit = count;
        if (!order.isEmpty())
            m_state.promosReversed = order == u"reversed";
        if (fields.contains(u"without"_s))
            m_state.promosLeftOut = fields.value(u"without"_s).split(u',', Qt::SkipEmptyParts);
        sendJson(response, QJsonObject{{u"ok"_s, true}});
    });
    // Lets a test change the game platforms between two lists: "ids" is the ids to list, comma-separated and
    // in their order (empty: none), or "all" for every platform as seeded.
    m_server.Post("/__demo/game-platforms",
                  [this](const httplib::Request &request, httplib::Response &response) {
                      const QString ids = allFields(request).value(u"ids"_s, u"all"_s);
                      auto guard = m_state.lock();
                      if (ids == u"all") {
                          m_state.listedPlatformIds.reset();
                          return sendJson(response, QJsonObject{{u"ok"_s, true}});
                      }
                      QList<int> listed;
                      for (const QString &id : ids.split(u',', Qt::SkipEmptyParts)) {
                          bool ok = false;
                          listed.append(id.trimmed().toInt(&ok));
                          if (!ok || m_state.platform(listed.last()).isEmpty())
                              return sendError(response, u"no game platform "_s + id);
                      }
                      m_state.listedPlatformIds = listed;
                      sendJson(response, QJsonObject{{u"ok"_s, true}});
                  });
    // Game platforms listed without their id ("without": ids, comma-separated; empty: each with its id);
    // until reset.
    installTextSetting("/__demo/game-platform-ids", u"without"_s, [](DemoState &state, const QString &ids) {
        state.platformsWithoutId = ids.split(u',', Qt::SkipEmptyParts);
    });
    // A platform that does not count a type's games.
    installSwitch("/__demo/games", {u"total"_s, u"omit"_s, u"send"_s}, &DemoState::omitGameCountTotal);
    // A platform that sends two games under one code: each page's second game under the first one's.
    installSwitch("/__demo/game-codes", {u"codes"_s, u"repeat"_s, u"own"_s}, &DemoState::repeatGameCodes);
    // Lets a test serve other registration rules: "settings" is the whole "result" of "getRegSettings" as
    // JSON (an object), until reset.
    m_server.Post("/__demo/registration",
                  [this](const httplib::Request &request, httplib::Response &response) {
                      const QJsonDocument settings =
                          QJsonDocument::fromJson(allFields(request).value(u"settings"_s).toUtf8());
                      if (!settings.isObject())
                          return sendError(response, u"settings must be a JSON object"_s);
                      auto guard = m_state.lock();
                      m_state.servedRegistration = settings.object();
                      sendJson(response, QJsonObject{{u"ok"_s, true}});
                  });
    // Lets a test shorten the game categories and add the banners an app must refuse.
    m_server.Post("/__demo/home", [this](const httplib::Request &request, httplib::Response &response) {
        const QMap<QString, QString> fields = allFields(request);
        bool ok = true;
        const int count = fields.value(u"categories"_s, u"-1"_s).toInt(&ok);
        if (!ok || count < -1)
            return sendError(response, u"categories must be a whole number from 0, or -1 for all"_s);
        auto guard = m_state.lock();
        m_state.gameCategoryLimit = count;
        m_state.testBanners = fields.value(u"test_banners"_s) == u"1";
        sendJson(response, QJsonObject{{u"ok"_s, true}});
    });
    // A platform whose password change reports no game systems.
    installSwitch("/__demo/password", {u"results"_s, u"omit"_s, u"send"_s}, &DemoState::omitPasswordResults);
    // A platform that lists card numbers masked but for their last four digits ("mask"), or in full ("full").
    installSwitch("/__demo/bank-cards", {u"numbers"_s, u"mask"_s, u"full"_s}, &DemoState::maskCardNumbers);
    // Cards listed without their playerBankDetailsId ("without": ids, comma-separated; empty: each with its
    // id); until reset.
    installTextSetting("/__demo/bank-card-ids", u"without"_s, [](DemoState &state, const QString &ids) {
        state.cardsWithoutId = ids.split(u',', Qt::SkipEmptyParts);
    });
    // A platform that lists the default card first ("default-first"), or as the cards were bound.
    installSwitch("/__demo/bank-card-order", {u"order"_s, u"default-first"_s, u"as-bound"_s},
                  &DemoState::defaultCardFirst);
    // Takes a bound card away, as the operator's site or another phone would ("id": its playerBankDetailsId;
    // "username" defaults to demo). The platform keeps a default: when the default goes, the first card left
    // becomes it.
    installMemberRemoval("/__demo/bank-card-remove", u"id"_s, u"no such card"_s,
                         [](Member &member, const QString &id) {
                             QJsonArray kept;
                             bool removedDefault = false;
                             for (const QJsonValue &value : std::as_const(member.bankAccounts)) {
                                 const QJsonObject account = value.toObject();
                                 if (account.value(u"playerBankDetailsId").toString() == id)
                                     removedDefault = account.value(u"isDefault").toBool();
                                 else
                                     kept.append(account);
                             }
                             if (kept.size() == member.bankAccounts.size())
                                 return false;
                             if (removedDefault && !kept.isEmpty()) {
                                 QJsonObject first = kept.first().toObject();
                                 first.insert(u"isDefault", true);
                                 kept.replace(0, first);
                             }
                             member.bankAccounts = kept;
                             return true;
                         });
    // Takes a conversation out of the inbox, as the operator's site would ("messageId"; "username" defaults
    // to demo).
    installMemberRemoval("/__demo/message-remove", u"messageId"_s, u"no such message"_s,
                         [](Member &member, const QString &id) {
                             QJsonArray kept;
                             for (const QJsonValue &value : std::as_const(member.messages))
                                 if (value.toObject().value(u"messageId").toString() != id)
                                     kept.append(value);
                             if (kept.size() == member.messages.size())
                                 return false;
                             member.messages = kept;
                             return true;
                         });
    // A platform whose balances show a transfer back one reply late ("late"), or at once.
    installSwitch("/__demo/transfer-balances", {u"balances"_s, u"late"_s, u"at-once"_s},
                  &DemoState::lateTransferBalances);
    // A platform whose channels set no deposit limits.
    installSwitch("/__demo/deposit-limits", {u"limits"_s, u"omit"_s, u"send"_s},
                  &DemoState::omitDepositLimits);
    // Lets a test reorder, close or open payment categories between two loads: "ids", the category ids to
    // send, comma-separated, in their order; empty: every category in seed order. Until reset.
    installTextSetting("/__demo/deposit-categories", u"ids"_s, [](DemoState &state, const QString &ids) {
        state.depositCategoryIds = ids.split(u',', Qt::SkipEmptyParts);
    });
    // Two categories or more under one id, that of the first named ("ids", comma-separated; empty: each its
    // own again), as a platform may send them; until reset.
    installTextSetting("/__demo/deposit-category-id", u"ids"_s, [](DemoState &state, const QString &ids) {
        state.depositCategoriesOfOneId = ids.split(u',', Qt::SkipEmptyParts);
    });
    // Each category's channels last first ("reversed"), or as seeded; until reset.
    installSwitch("/__demo/deposit-channels", {u"order"_s, u"reversed"_s, u"as-seeded"_s},
                  &DemoState::reverseDepositChannels);
    // Lets a test hand the app any payment address ("url"), as a provider might send it; until reset.
    installTextSetting("/__demo/payment-url", u"url"_s,
                       [](DemoState &state, const QString &url) { state.servedPaymentUrl = url; });
    // Long lists for tests and benchmarks of large replies, until reset: "records" more history records of
    // "type" (every amount written as "amount" when it is given), and "messages" more messages in the thread
    // "messageId" ("length": characters each, no space).
    m_server.Post("/__demo/long-lists", [this](const httplib::Request &request, httplib::Response &response) {
        const QMap<QString, QString> fields = allFields(request);
        bool recordsOk = true;
        bool messagesOk = true;
        const int records = fields.value(u"records"_s, u"0"_s).toInt(&recordsOk);
        const int messages = fields.value(u"messages"_s, u"0"_s).toInt(&messagesOk);
        const int length = fields.value(u"length"_s, u"0"_s).toInt();
        if (!recordsOk || !messagesOk || records < 0 || messages < 0)
            return sendError(response, u"records and messages must be whole numbers from 0"_s);
        auto guard = m_state.lock();
        Member *member = m_state.member(fields.value(u"username"_s, u"demo"_s));
        if (!member)
            return sendError(response, u"no such member"_s);
        if (records > 0)
            m_state.addLongHistory(*member, fields.value(u"type"_s, u"game"_s), records,
                                   fields.value(u"amount"_s));
        if (messages > 0 && !m_state.addLongThread(*member, fields.value(u"messageId"_s), messages, length))
            return sendError(response, u"no such thread"_s);
        sendJson(response, QJsonObject{{u"ok"_s, true}});
    });
    m_server.Post("/__demo/deposit", [this](const httplib::Request &request, httplib::Response &response) {
        const QMap<QString, QString> fields = allFields(request);
        auto guard = m_state.lock();
        Member *member = m_state.member(fields.value(u"username"_s, u"demo"_s));
        const QString status = fields.value(u"status"_s, u"success"_s);
        if (!member || member->lastManualDeposit.isEmpty())
            return sendError(response, u"no manual deposit to settle"_s);
        if (status != u"success" && status != u"declined" && status != u"processing")
            return sendError(response, u"status must be success, declined or processing"_s);
        bool counted = false;
        const int polls = fields.value(u"polls"_s).toInt(&counted);
        if (counted && polls < -1)
            return sendError(response, u"polls must be a whole number from 0, or -1 for never"_s);
        m_state.settleDeposit(*member, member->lastManualDeposit.value(u"secure_id").toString(), status,
                              member->lastManualCredit);
        member->lastManualDeposit.insert(u"status", status);
        member->manualPollsLeft = counted ? polls : m_state.manualDepositPolls;
        sendJson(response, member->lastManualDeposit);
    });
}
