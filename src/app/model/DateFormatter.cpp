#include "DateFormatter.h"

#include <QLocale>

QDateTime DateFormatter::dateFromString(const QString &text) const {
    return QLocale::system().toDateTime(text, m_format);
}

QString DateFormatter::stringFromDate(const QDateTime &date) const {
    return QLocale::system().toString(date, m_format);
}

DateFormatter &sharedDateFormatter() {
    static DateFormatter formatter;
    return formatter;
}

std::optional<QString> shortDateTime(const QString &text) {
    DateFormatter &formatter = sharedDateFormatter();
    formatter.setDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime moment = formatter.dateFromString(text);
    if (!moment.isValid())
        return std::nullopt;
    formatter.setDateFormat(QStringLiteral("MM-dd HH:mm:ss"));
    return formatter.stringFromDate(moment);
}
