#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One date formatter for the whole app (system locale and time zone); each user sets the format it needs.
class DateFormatter {
public:
    QString dateFormat() const { return m_format; }
    void setDateFormat(const QString &format) { m_format = format; }
    // An invalid QDateTime when the text does not match the whole format.
    QDateTime dateFromString(const QString &text) const;
    QString stringFromDate(const QDateTime &date) const;

private:
    QString m_format;
};
DateFormatter &sharedDateFormatter();

// "yyyy-MM-dd HH:mm:ss" to "MM-dd HH:mm:ss"; nullopt for any other input.
std::optional<QString> shortDateTime(const QString &text);
