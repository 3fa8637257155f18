#pragma once

#include "platform/core/ClassRegistry.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

namespace kit {
class ViewController;
}

// Screen and bar metrics of the phone screen the window imitates (set once at start-up from `--screen`).
double screenWidth();
double screenHeight();
bool isNotchScreen();         // a height of exactly 812 or 896
double navigationBarHeight(); // status bar included: 88 on a notch screen, else 64
double statusBarHeight();     // 44 or 20
double tabBarHeight();        // 83 or 49

QColor themeColor();
QColor appBackgroundColor();

// Addresses, read from the deployment settings at every call so an override at start-up always counts.
QString apiBaseURL();
// The player site's login-with-token address for the stored member, ending in "?next="; empty when logged
// out.
QString loginWithTokenURL();
QString chatPageURL();

// App notifications, posted with no object and no user info.
inline const QString kUserLoginNotification = QStringLiteral("kUserLoginNotification");
inline const QString kTokenCheckNotification = QStringLiteral("kTokenCheckNotification");
inline const QString kPresentImagePickerNotification = QStringLiteral("kPresentImagePickerNotification");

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

// True when the pattern compiles and finds a match anywhere in the subject; the empty pattern never matches.
bool matchesRegex(const QString &pattern, const QString &subject);
// Path of `fileName` in the app's documents folder (its own data folder); nullopt when there is none.
std::optional<QString> documentsPath(const QString &fileName);
// Tests point the documents folder elsewhere; an empty path restores the system's.
void setDocumentsDirectoryForTesting(const QString &directory);

// A new screen of a registered class (owned by the caller), or nullptr.
kit::ViewController *viewControllerFromClassName(const QString &className);
// The factory of a registered class; an empty function for an unknown name.
kit::ClassRegistry::Factory classFromName(const QString &className);

// Drops `dropStart` characters at the start and `dropEnd` at the end (user-perceived characters). Negative
// counts count as 0; counts that overlap give the empty text.
QString substringByOffsets(const QString &text, int dropStart, int dropEnd);
// "_json:" followed by an object keyed by language number ("1" English, "2" Chinese, "3" Thai): the Chinese
// text.
std::optional<QString> localizedJSONText(const QString &text);
// "yyyy-MM-dd HH:mm:ss" to "MM-dd HH:mm:ss"; nullopt for any other input.
std::optional<QString> shortDateTime(const QString &text);

// "#RRGGBB" in either case with the given alpha (clamped to 0...1); any other text gives opaque black.
QColor colorFromHexString(const QString &hex, double alpha = 1.0);
// An image of `size` points (one pixel per point) filled with the colour; a null image for an empty size.
QImage imageWithColor(const QColor &color, const QSizeF &size);
