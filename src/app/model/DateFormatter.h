#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One date formatter for the whole app; each user sets the format it needs. Texts are fixed Gregorian formats
// with ASCII digits (the C locale), never the device's language.
class DateFormatter {
public:
    QString dateFormat() const { return m_format; }
    void setDateFormat(const QString &format) { m_format = format; }
    // The reading of the text (in UTC, so no zone change shifts it); invalid when the text does not match the
    // whole format.
    QDateTime dateFromString(const QString &text) const;
    // The moment as read in its own time zone setting: a local time as the device's clock shows it, a parsed
    // text as it was written.
    QString stringFromDate(const QDateTime &date) const;

private:
    QString m_format;
};
DateFormatter &sharedDateFormatter();

// "yyyy-MM-dd HH:mm:ss" to "MM-dd HH:mm:ss"; nullopt for any other input.
std::optional<QString> shortDateTime(const QString &text);
