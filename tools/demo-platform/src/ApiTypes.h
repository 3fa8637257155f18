#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

// One file part of a multipart request, kept for the handlers and the request log.
struct UploadPart {
    QString name;
    QString filename;
    QString contentType;
    QByteArray data;
};

// What a handler sees of one player-centre call: the endpoint, the decoded fields and the uploads.
struct ApiCall {
    QString endpoint;
    QMap<QString, QString> fields;
    QList<UploadPart> files;
    QString baseUrl;

    QString field(const QString &key) const { return fields.value(key); }
};

// The reply envelope of every player-centre endpoint.
struct ApiReply {
    bool success = true;
    int code = 0;
    QString message;
    QJsonValue result;

    static ApiReply ok(const QJsonValue &result = QJsonValue(), const QString &message = {}) {
        return {true, 0, message, result};
    }
    static ApiReply fail(int code, const QString &message) { return {false, code, message, QJsonValue()}; }
};

// Failure codes of the demo platform; 161 is the one the app treats as "login ended".
namespace DemoCode {
inline constexpr int BadApiKey = 2;
inline constexpr int BadField = 101;
inline constexpr int WrongPassword = 102;
inline constexpr int NotEnoughMoney = 103;
inline constexpr int NotFound = 104;
inline constexpr int AlreadyDone = 105;
inline constexpr int NameFree = 106;
inline constexpr int MissingField = 107;
inline constexpr int HolderNotMember = 120;
inline constexpr int MailNotVerified = 130;
inline constexpr int MailNotBound = 131;
inline constexpr int TooFrequent = 110;
inline constexpr int BadPicture = 116;
inline constexpr int LoginEnded = 161;
inline constexpr int UnknownEndpoint = 404;
inline constexpr int WrongMethod = 405;
} // namespace DemoCode
