/*
 * Small helpers shared by the endpoint handlers: money formatting, strict amount parsing, URL
 * joining, mail masking, QR data for manual accounts and picture sniffing by leading bytes.
 */
#include "ApiSupport.h"

#include <QRegularExpression>

namespace ApiSupport {

QString money(double amount) {
    return QString::number(amount, 'f', 2);
}

bool parseAmount(const QString &text, double *amount) {
    // Allows one to nine integer digits and up to two decimals after trimming: "12.5" passes,
    // while "1e3", "-5", ".5" and "1.234" fail. "0.00" matches the pattern but fails the positive
    // check.
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,2})?$"));
    if (!pattern.match(text.trimmed()).hasMatch())
        return false;
    *amount = text.trimmed().toDouble();
    return *amount > 0;
}

QString absoluteUrl(const QString &baseUrl, const QString &path) {
    // Any path that begins with "http" is taken as already absolute.
    return path.startsWith(u"http") ? path : baseUrl + path;
}

QString maskedMail(const QString &mail) {
    const qsizetype at = mail.indexOf(u'@');
    return at <= 1 ? mail : mail.left(1) + QStringLiteral("***") + mail.mid(at);
}

bool hasQrPicture(const QJsonObject &account) {
    return account.value(u"qr_picture").toBool();
}

QString qrPicturePath(const QString &bankTypeId) {
    return QStringLiteral("/images/qr/%1.png").arg(bankTypeId);
}

QString qrPaymentData(const QJsonObject &account) {
    const QString number = account.value(u"account_number").toString();
    // An account with an exchange rate encodes its number alone; any other adds the holder's name
    // on a second line.
    if (!account.value(u"exchange_rate").toString().isEmpty())
        return number;
    return number + u'\n' + account.value(u"account_name").toString();
}

QString pictureType(const QByteArray &data) {
    if (data.startsWith(QByteArray("\xFF\xD8\xFF", 3)))
        return QStringLiteral("image/jpeg");
    if (data.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)))
        return QStringLiteral("image/png");
    return {};
}

} // namespace ApiSupport
