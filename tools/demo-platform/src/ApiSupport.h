#pragma once

#include "ApiTypes.h"
#include "DemoState.h"

#include <QList>

using ApiHandler = ApiReply (*)(DemoState &state, Member *member, const ApiCall &call);

// One player-centre endpoint: handlers of member endpoints get the logged-in member, never null. A call
// without one of the required fields (absent, not merely empty) is refused before the handler runs.
struct ApiEndpoint {
    QString name;
    bool memberOnly = true;
    ApiHandler handler = nullptr;
    QStringList required = {};
    QString method = QStringLiteral("POST"); // the only method the endpoint answers
};

QList<ApiEndpoint> accessEndpoints();
QList<ApiEndpoint> profileEndpoints();
QList<ApiEndpoint> homeEndpoints();
QList<ApiEndpoint> fundsEndpoints();
QList<ApiEndpoint> depositEndpoints();

namespace ApiSupport {
QString money(double amount);
// Reads a decimal amount; false for anything but a plain positive number.
bool parseAmount(const QString &text, double *amount);
QString absoluteUrl(const QString &baseUrl, const QString &path);
QString maskedMail(const QString &mail);
// A manual account's QR picture: whether it has one, its address and the payment data it encodes (the coin
// address; for a bank, the card number and the holder's name on two lines).
bool hasQrPicture(const QJsonObject &account);
QString qrPicturePath(const QString &bankTypeId);
QString qrPaymentData(const QJsonObject &account);
// "image/jpeg" or "image/png" by the first bytes; empty for anything else.
QString pictureType(const QByteArray &data);
} // namespace ApiSupport
