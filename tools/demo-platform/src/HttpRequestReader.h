#pragma once

#include "ApiTypes.h"

#include <QJsonObject>
#include <QUrl>

#include <httplib.h>

// Turns what the HTTP library parsed into the demo's own terms, decoding form fields and path segments.
namespace HttpRequestReader {
QString text(const std::string &bytes);
QString rawPath(const httplib::Request &request);
QMap<QString, QString> queryFields(const httplib::Request &request);
QMap<QString, QString> bodyFields(const httplib::Request &request);
// Query fields with the body's laid over them.
QMap<QString, QString> allFields(const httplib::Request &request);
QString baseUrl(const httplib::Request &request);
// The player-centre call behind /api/player_center/...; the endpoint is empty when the path has none.
ApiCall apiCall(const httplib::Request &request);
// Fields for the log: passwords as "***"; tokens, ID numbers and bank account numbers masked but for their
// last four characters (all masked when shorter than eight).
QJsonObject fieldsObject(const QMap<QString, QString> &fields, bool redactSecrets);
QString masked(const QString &secret);
// The path and the request target for the log, with the same secrets masked (the login-with-token path
// carries a token).
QString loggedPath(const httplib::Request &request);
QString loggedTarget(const httplib::Request &request);
} // namespace HttpRequestReader
