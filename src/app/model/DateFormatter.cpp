#include "DateFormatter.h"

#include <QCalendar>
#include <QCoreApplication>
#include <QLocale>
#include <QThread>

namespace {
// Server dates and the dates we send are fixed Gregorian formats with ASCII digits, whatever the device's
// language: the C locale reads and writes them.
const QLocale &fixedLocale() {
    static const QLocale locale = QLocale::c();
    return locale;
}
} // namespace

// The text is read as a wall-clock reading in UTC: a time that the device's zone skips at a daylight-saving
// change is still a valid reading, and formatting it again gives the same text back.
QDateTime DateFormatter::dateFromString(const QString &text) const {
    if (m_format.isEmpty())
        return {};
    return fixedLocale().toDateTime(text + QStringLiteral(" UTC"), m_format + QStringLiteral(" t"),
                                    QCalendar(QCalendar::System::Gregorian));
}

QString DateFormatter::stringFromDate(const QDateTime &date) const {
    return fixedLocale().toString(date, m_format, QCalendar(QCalendar::System::Gregorian));
}

DateFormatter &sharedDateFormatter() {
    static DateFormatter formatter;
    return formatter;
}

// Long replies are mapped on a worker thread, which must not share the UI thread's formatter.
std::optional<QString> shortDateTime(const QString &text) {
    DateFormatter own;
    const QCoreApplication *app = QCoreApplication::instance();
    DateFormatter &formatter = app && QThread::currentThread() == app->thread() ? sharedDateFormatter() : own;
    formatter.setDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime moment = formatter.dateFromString(text);
    if (!moment.isValid())
        return std::nullopt;
    formatter.setDateFormat(QStringLiteral("MM-dd HH:mm:ss"));
    return formatter.stringFromDate(moment);
}
