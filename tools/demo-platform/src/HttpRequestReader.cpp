#include "HttpRequestReader.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString apiPrefix = u"/api/player_center/"_s;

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

QString text(const std::string &bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString rawPath(const httplib::Request &request) {
    const QString target = text(request.target);
    const qsizetype mark = target.indexOf(u'?');
    return mark < 0 ? target : target.left(mark);
}

QMap<QString, QString> queryFields(const httplib::Request &request) {
    const QString target = text(request.target);
    const qsizetype mark = target.indexOf(u'?');
    return mark < 0 ? QMap<QString, QString>() : formFields(target.mid(mark + 1));
}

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

QMap<QString, QString> allFields(const httplib::Request &request) {
    QMap<QString, QString> fields = queryFields(request);
    const QMap<QString, QString> body = bodyFields(request);
    for (auto it = body.cbegin(); it != body.cend(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

QString baseUrl(const httplib::Request &request) {
    const std::string host = request.get_header_value("Host");
    return u"http://"_s + (host.empty() ? u"127.0.0.1"_s : text(host));
}

ApiCall apiCall(const httplib::Request &request) {
    ApiCall call;
    call.baseUrl = baseUrl(request);
    call.fields = allFields(request);
    for (const auto &[name, part] : request.files) {
        if (!part.filename.empty())
            call.files.append({text(name), text(part.filename), text(part.content_type),
                               QByteArray(part.content.data(), qsizetype(part.content.size()))});
    }
    const QString path = rawPath(request);
    if (!path.startsWith(apiPrefix))
        return call;
    // Segments are decoded one by one so that an encoded "/" inside a user name stays in its segment.
    const QStringList segments = path.mid(apiPrefix.size()).split(u'/');
    call.endpoint = QUrl::fromPercentEncoding(segments.value(0).toUtf8());
    if (call.endpoint == u"isPlayerExist" && segments.size() >= 3) {
        call.fields.insert(u"path_api_key"_s, QUrl::fromPercentEncoding(segments.at(1).toUtf8()));
        call.fields.insert(u"username"_s, QUrl::fromPercentEncoding(segments.mid(2).join(u'/').toUtf8()));
    }
    return call;
}

QJsonObject fieldsObject(const QMap<QString, QString> &fields, bool redactSecrets) {
    QJsonObject object;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const bool secret = redactSecrets && it.key().contains(u"password"_s, Qt::CaseInsensitive);
        object.insert(it.key(), secret ? u"***"_s : it.value());
    }
    return object;
}

} // namespace HttpRequestReader
