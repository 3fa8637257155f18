/*
 * Converts a parsed httplib request into Qt strings and field maps. The target is split at its
 * first '?' into path and query, form text is decoded into a key-sorted map, and multipart parts
 * become plain fields when they have no file name and uploads when they do. apiCall combines these
 * into an ApiCall: fields come from the query on GET and from the body otherwise, and the endpoint
 * (plus, for isPlayerExist, the key and user name) comes from the path. The logging helpers reuse
 * the same splitting and pass each value through loggedValue, so the same keys are hidden in the
 * body, the query and the token-login path.
 */
#include "HttpRequestReader.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString apiPrefix = u"/api/player_center/"_s;
const QString tokenLoginPrefix = u"/iframe/auth/login_with_token/"_s;

// Any key containing "password" in any case matches, so "password_old" and "newPassword" are
// hidden as well.
bool isPassword(const QString &key) {
    return key.contains(u"password"_s, Qt::CaseInsensitive);
}

// Logins, identity documents and bank accounts: never in a log as they are.
bool isMaskedSecret(const QString &key) {
    // Unlike isPassword, only these four exact spellings match, and the comparison is
    // case-sensitive.
    static const QStringList keys{u"token"_s, u"id_number"_s, u"idNumber"_s, u"bankAccNum"_s};
    return keys.contains(key);
}

// Because QMap::insert replaces, a repeated key keeps its last value. Plus signs become spaces
// before decoding, while an encoded "%2B" decodes afterwards, so "name=Li+Lei&x=%2B&x=1" gives
// name "Li Lei" and x "1".
QMap<QString, QString> formFields(QString encoded) {
    // Form encoding writes a space as "+"; QUrlQuery would keep it.
    encoded.replace(u'+', u"%20"_s);
    QMap<QString, QString> fields;
    const QUrlQuery query(encoded);
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        fields.insert(item.first, item.second);
    return fields;
}

} // namespace

namespace HttpRequestReader {

namespace {
// The password test runs first, so a key such as "password_token" gives "***" and never reaches
// masked().
QString loggedValue(const QString &key, const QString &value) {
    if (isPassword(key))
        return u"***"_s;
    return isMaskedSecret(key) ? masked(value) : value;
}
} // namespace

// The explicit length means an embedded NUL byte does not cut the string short.
QString text(const std::string &bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Reads the raw target, so percent escapes are still in place for apiCall to decode segment by
// segment.
QString rawPath(const httplib::Request &request) {
    const QString target = text(request.target);
    const qsizetype mark = target.indexOf(u'?');
    return mark < 0 ? target : target.left(mark);
}

// Everything after the first '?' is form-decoded. A target without '?', or one ending in it, gives
// an empty map.
QMap<QString, QString> queryFields(const httplib::Request &request) {
    const QString target = text(request.target);
    const qsizetype mark = target.indexOf(u'?');
    return mark < 0 ? QMap<QString, QString>() : formFields(target.mid(mark + 1));
}

// Multipart parts without a file name count as fields; those with one are left for apiCall's
// upload list. Other bodies are read only when Content-Type begins with the form type (rfind at
// position 0 is a prefix test), so a "; charset=..." suffix is accepted and a JSON body gives no
// fields.
QMap<QString, QString> bodyFields(const httplib::Request &request) {
    if (request.is_multipart_form_data()) {
        QMap<QString, QString> fields;
        for (const auto &[name, part] : request.files) {
            if (part.filename.empty())
                fields.insert(text(name), text(part.content));
        }
        return fields;
    }
    const std::string type = request.get_header_value("Content-Type");
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
        return {};
    return formFields(text(request.body));
}

// Body values are inserted second, so they replace query values that have the same key.
QMap<QString, QString> allFields(const httplib::Request &request) {
    QMap<QString, QString> fields = queryFields(request);
    const QMap<QString, QString> body = bodyFields(request);
    for (auto it = body.cbegin(); it != body.cend(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

QString baseUrl(const httplib::Request &request) {
    const std::string host = request.get_header_value("Host");
    // With no Host header the loopback address is used. The scheme is always http.
    return u"http://"_s + (host.empty() ? u"127.0.0.1"_s : text(host));
}

ApiCall apiCall(const httplib::Request &request) {
    ApiCall call;
    call.baseUrl = baseUrl(request);
    // A GET carries its fields in the query, any other method in its body only.
    call.fields = request.method == "GET" ? queryFields(request) : bodyFields(request);
    // Uploads are gathered from every part that has a file name, whatever the method, with their
    // bytes copied into a QByteArray.
    for (const auto &[name, part] : request.files) {
        if (!part.filename.empty())
            call.files.append({text(name), text(part.filename), text(part.content_type),
                               QByteArray(part.content.data(), qsizetype(part.content.size()))});
    }
    const QString path = rawPath(request);
    // Outside the API prefix the call keeps its fields and files, but its endpoint stays empty.
    if (!path.startsWith(apiPrefix))
        return call;
    // Segments are decoded one by one so that an encoded "/" inside a user name stays in its segment.
    const QStringList segments = path.mid(apiPrefix.size()).split(u'/');
    call.endpoint = QUrl::fromPercentEncoding(segments.value(0).toUtf8());
    if (call.endpoint == u"isPlayerExist") {
        // The name to check travels in the address only; a "username" in the query is not it.
        call.fields.remove(u"username"_s);
        // For "/api/player_center/isPlayerExist/k1/a%2Fb/c" the segments are isPlayerExist, k1,
        // a%2Fb and c. path_api_key becomes "k1", and username becomes "a/b/c", because the later
        // segments are rejoined with '/' before decoding. With fewer than three segments, no
        // username is left at all.
        if (segments.size() >= 3) {
            call.fields.insert(u"path_api_key"_s, QUrl::fromPercentEncoding(segments.at(1).toUtf8()));
            call.fields.insert(u"username"_s, QUrl::fromPercentEncoding(segments.mid(2).join(u'/').toUtf8()));
        }
    }
    return call;
}

// For example, the ten-character "abcdefghij" gives six stars followed by "ghij", while a
// seven-character secret becomes seven stars and an empty one stays empty.
QString masked(const QString &secret) {
    const qsizetype shown = secret.size() >= 8 ? 4 : 0;
    return QString(secret.size() - shown, u'*') + secret.right(shown);
}

// With redactSecrets false, every value is copied unchanged.
QJsonObject fieldsObject(const QMap<QString, QString> &fields, bool redactSecrets) {
    QJsonObject object;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        object.insert(it.key(), redactSecrets ? loggedValue(it.key(), it.value()) : it.value());
    return object;
}

// Only the first segment after the prefix is treated as the token, so
// "/iframe/auth/login_with_token/abcdefgh/x" is logged as the prefix followed by "****efgh/x".
QString loggedPath(const httplib::Request &request) {
    const QString path = rawPath(request);
    if (!path.startsWith(tokenLoginPrefix))
        return path;
    const QString rest = path.mid(tokenLoginPrefix.size());
    const qsizetype slash = rest.indexOf(u'/');
    const QString token = slash < 0 ? rest : rest.left(slash);
    return tokenLoginPrefix + masked(token) + (slash < 0 ? QString() : rest.mid(slash));
}

// Only pairs whose logged value differs from the decoded value are rewritten, so every other pair
// keeps its original encoding byte for byte, and a pair without '=' is left alone. Keys are
// decoded before lookup, so an encoded key is still caught. The replacement is percent-encoded, so
// "***" appears as "%2A%2A%2A".
QString loggedTarget(const httplib::Request &request) {
    const QString target = text(request.target);
    const qsizetype mark = target.indexOf(u'?');
    if (mark < 0)
        return loggedPath(request);
    QStringList pairs = target.mid(mark + 1).split(u'&');
    for (QString &pair : pairs) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = QUrl::fromPercentEncoding(pair.left(equals).toUtf8());
        const QString value = QUrl::fromPercentEncoding(pair.mid(equals + 1).replace(u'+', u' ').toUtf8());
        const QString logged = loggedValue(key, value);
        if (logged != value)
            pair = pair.left(equals + 1) + QString::fromLatin1(QUrl::toPercentEncoding(logged));
    }
    return loggedPath(request) + u'?' + pairs.join(u'&');
}

} // namespace HttpRequestReader
