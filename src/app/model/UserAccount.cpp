#include "UserAccount.h"

#include "app/model/DocumentsDirectory.h"
#include "platform/core/SecureStore.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <plist/plist.h>

#include <memory>

namespace {
std::function<qint64()> &pinnedClock() {
    static std::function<qint64()> function;
    return function;
}

QString storeItemName() {
    return QString::fromLatin1(UserAccount::storeItem);
}

// The account as last decoded, with the store's change count read just before: every request asks for
// it, and decoding the item each time would cost more than the rest of the request's own work.
struct KeptAccount {
    quint64 storeChanges = 0; // no count is 0: nothing kept yet
    std::optional<UserAccount> account;
};

KeptAccount &keptAccount() {
    static KeptAccount kept;
    return kept;
}

std::optional<QString> strictString(const QJsonObject &object, const QString &key) {
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

// A JSON number without a fraction that fits 64 bits.
std::optional<qint64> strictInteger(const QJsonObject &object, const QString &key) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const qint64 integer = value.toInteger(0);
    if (integer == 0 && value.toInteger(1) != 0)
        return std::nullopt;
    return integer;
}

// A compact JSON text of one value, for writing the keys in their fixed order.
QByteArray jsonText(const QJsonValue &value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

using Plist = std::unique_ptr<std::remove_pointer_t<plist_t>, decltype(&plist_free)>;

// Read with its length: a string of an old or damaged file may hold U+0000, on which libplist's
// zero-terminated getter aborts the process.
plist_t dictString(plist_t dict, const char *key, QByteArrayView expected) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!PLIST_IS_STRING(node))
        return nullptr;
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(node, &length);
    return text && QByteArrayView(text, qsizetype(length)) == expected ? node : nullptr;
}

plist_t objectByUid(plist_t objects, plist_t uidNode) {
    if (!PLIST_IS_UID(uidNode))
        return nullptr;
    uint64_t index = 0;
    plist_get_uid_val(uidNode, &index);
    return index < plist_array_get_size(objects) ? plist_array_get_item(objects, uint32_t(index)) : nullptr;
}

// A data object of the archive: plain data, or a dictionary of class NSData/NSMutableData holding "NS.data".
std::optional<QByteArray> archivedData(plist_t objects, plist_t object) {
    if (PLIST_IS_DICT(object)) {
        plist_t classInfo = objectByUid(objects, plist_dict_get_item(object, "$class"));
        if (!PLIST_IS_DICT(classInfo) || (!dictString(classInfo, "$classname", "NSData") &&
                                          !dictString(classInfo, "$classname", "NSMutableData")))
            return std::nullopt;
        object = plist_dict_get_item(object, "NS.data");
    }
    if (!PLIST_IS_DATA(object))
        return std::nullopt;
    uint64_t length = 0;
    const char *bytes = plist_get_data_ptr(object, &length);
    return QByteArray(bytes, qsizetype(length));
}

// The root object of a keyed archive when it is a data object.
std::optional<QByteArray> unarchiveRootData(const QByteArray &file) {
    plist_t parsed = nullptr;
    plist_from_memory(file.constData(), uint32_t(file.size()), &parsed);
    const Plist root(parsed, &plist_free);
    if (!PLIST_IS_DICT(root.get()) || !dictString(root.get(), "$archiver", "NSKeyedArchiver"))
        return std::nullopt;
    plist_t objects = plist_dict_get_item(root.get(), "$objects");
    plist_t top = plist_dict_get_item(root.get(), "$top");
    if (!PLIST_IS_ARRAY(objects) || !PLIST_IS_DICT(top))
        return std::nullopt;
    plist_t object = objectByUid(objects, plist_dict_get_item(top, "root"));
    return object ? archivedData(objects, object) : std::nullopt;
}

// The earlier app kept the account in a keyed-archive file; it is moved into the secret store once.
std::optional<UserAccount> migrateEarlierFile() {
    const auto path = documentsPath(storeItemName());
    if (!path)
        return std::nullopt;
    QFile file(*path);
    constexpr qint64 sensibleLimit = 1 << 20;
    if (file.size() > sensibleLimit || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto data = unarchiveRootData(file.readAll());
    file.close();
    const auto account = data ? UserAccount::decode(*data) : std::nullopt;
    if (!account)
        return std::nullopt;
    // The file goes only once the store holds the record, so a refusing store cannot lose the login.
    if (account->save())
        QFile::remove(*path);
    return account;
}
} // namespace

std::optional<UserAccount> UserAccount::decode(const QByteArray &json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto playerName = strictString(object, QStringLiteral("playerName"));
    const auto playerId = strictString(object, QStringLiteral("playerId"));
    const auto token = strictString(object, QStringLiteral("token"));
    const auto timeStamp = strictInteger(object, QStringLiteral("timeStamp"));
    if (!playerName || !playerId || !token || !timeStamp)
        return std::nullopt;
    return UserAccount{*playerName, *playerId, *token, *timeStamp};
}

QByteArray UserAccount::encode() const {
    return "{\"playerName\":" + jsonText(playerName) + ",\"playerId\":" + jsonText(playerId) +
           ",\"token\":" + jsonText(token) + ",\"timeStamp\":" + QByteArray::number(timeStamp) + '}';
}

bool UserAccount::save() const {
    return kit::SecureStore::shared().write(storeItemName(), encode());
}

std::optional<UserAccount> UserAccount::load() {
    KeptAccount &kept = keptAccount();
    const quint64 changes = kit::SecureStore::changeCount();
    if (kept.storeChanges == changes)
        return kept.account;
    const auto stored = kit::SecureStore::shared().read(storeItemName());
    kept = {changes, stored ? decode(*stored) : migrateEarlierFile()};
    return kept.account;
}

void UserAccount::whenLoadable(std::function<void()> ready) {
    kit::SecureStore::shared().whenReadable(storeItemName(), std::move(ready));
}

void UserAccount::remove() {
    kit::SecureStore::shared().remove(storeItemName());
    if (const auto path = documentsPath(storeItemName()))
        QFile::remove(*path);
}

void UserAccount::expireIfOld(qint64 now) {
    const auto account = load();
    constexpr qint64 maximumAge = 7199;
    // Compared this way round so that no time stamp, however odd, can overflow the subtraction.
    if (account && account->timeStamp < now - maximumAge)
        remove();
}

qint64 UserAccount::currentTime() {
    const auto &pinned = pinnedClock();
    return pinned ? pinned() : QDateTime::currentSecsSinceEpoch();
}

void UserAccount::setClockForTesting(std::function<qint64()> pinned) {
    pinnedClock() = std::move(pinned);
}
