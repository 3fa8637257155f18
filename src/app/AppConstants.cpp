#include "AppConstants.h"

#include "app/AppConfig.h"
#include "app/model/UserAccount.h"
#include "platform/core/Json.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>

double screenWidth() {
    return kit::Screen::bounds().width();
}
double screenHeight() {
    return kit::Screen::bounds().height();
}
bool isNotchScreen() {
    return kit::Screen::isNotch();
}
double navigationBarHeight() {
    return kit::Screen::navigationBarHeight();
}
double statusBarHeight() {
    return kit::Screen::statusBarHeight();
}
double tabBarHeight() {
    return kit::Screen::tabBarHeight();
}

QColor themeColor() {
    return QColor(9, 46, 130);
}
QColor appBackgroundColor() {
    return QColor(0xEF, 0xEF, 0xF4);
}

QString apiBaseURL() {
    return AppConfig::shared().playerSiteUrl + QStringLiteral("/api/player_center/");
}

QString loginWithTokenURL() {
    const auto account = UserAccount::load();
    if (!account)
        return {};
    // The token is a path segment: encoded so that no character of it can change the address's shape.
    const QString token = QString::fromLatin1(QUrl::toPercentEncoding(account->token));
    return AppConfig::shared().playerSiteUrl + QStringLiteral("/iframe/auth/login_with_token/") + token +
           QStringLiteral("?next=");
}

QString chatPageURL() {
    const AppConfig &config = AppConfig::shared();
    return config.chatSiteUrl + QStringLiteral("/chat/text/chat_") + config.chatPageId +
           QStringLiteral(".html?skill=") + config.chatRoutingId + QStringLiteral("&l=zh");
}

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

namespace {
// Backtracking steps one match may take: far more than a field rule needs on a typed value, few enough
// that a pathological pattern such as (a+)+$ gives up at once instead of freezing the screen.
constexpr int kRegexMatchLimit = 100000;

// Length of the code-point escape at `at` (backslash, u and 4 hex digits, or backslash, U and 8), else 0.
qsizetype codePointEscapeLength(const QString &pattern, qsizetype at) {
    const QChar kind = pattern.at(at + 1);
    const qsizetype digits = kind == u'u' ? 4 : kind == u'U' ? 8 : 0;
    if (digits == 0 || at + 2 + digits > pattern.size())
        return 0;
    const QStringView hex = QStringView(pattern).mid(at + 2, digits);
    const bool allHex = std::all_of(
        hex.begin(), hex.end(), [](QChar c) { return QStringView(u"0123456789abcdefABCDEF").contains(c); });
    return allHex ? 2 + digits : 0;
}

// Server patterns are written for the phone's engine, which reads the escapes backslash-u with 4 hex digits
// and backslash-U with 8 as code points; ours spells them \x{...}. Everything else, quoted \Q...\E text
// included, goes on as written.
QString toEngineDialect(const QString &pattern) {
    QString out;
    out.reserve(pattern.size() + 16);
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) != u'\\' || i + 1 == pattern.size()) {
            out += pattern.at(i);
            continue;
        }
        const QChar next = pattern.at(i + 1);
        const qsizetype escape = quoted ? 0 : codePointEscapeLength(pattern, i);
        if (escape > 0) {
            out += QStringLiteral("\\x{") + pattern.mid(i + 2, escape - 2) + u'}';
            i += escape - 1;
        } else if (quoted && next != u'E') {
            out += pattern.at(i); // a lone backslash inside \Q...\E is literal
        } else {
            quoted = next == u'Q' || (quoted && next != u'E');
            out += pattern.mid(i, 2);
            ++i;
        }
    }
    return out;
}
} // namespace

bool matchesRegex(const QString &pattern, const QString &subject) {
    if (pattern.isEmpty())
        return false;
    // Unicode properties make \w, \d, \s and \b cover Chinese letters and other scripts, as on the phone.
    const QRegularExpression expression(QStringLiteral("(*LIMIT_MATCH=%1)").arg(kRegexMatchLimit) +
                                            toEngineDialect(pattern),
                                        QRegularExpression::UseUnicodePropertiesOption);
    // A pattern that does not compile, or a match that runs out of steps, counts as no match.
    return expression.isValid() && expression.match(subject).hasMatch();
}

namespace {
QString &documentsOverride() {
    static QString directory;
    return directory;
}

// Boundaries between user-perceived characters, so an emoji or a combined letter counts as one.
QList<qsizetype> graphemeBoundaries(const QString &text) {
    QList<qsizetype> boundaries{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        boundaries.append(finder.position());
    if (boundaries.last() != text.size())
        boundaries.append(text.size());
    return boundaries;
}

// Two hexadecimal digits; anything else in the group counts as 0.
int hexGroup(const QString &group) {
    static const QRegularExpression twoHexDigits(QStringLiteral("^[0-9A-F]{2}$"));
    return twoHexDigits.match(group).hasMatch() ? group.toInt(nullptr, 16) : 0;
}
} // namespace

std::optional<QString> documentsPath(const QString &fileName) {
    QString directory = documentsOverride();
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (directory.isEmpty())
        return std::nullopt;
    return QDir(directory).filePath(fileName);
}

void setDocumentsDirectoryForTesting(const QString &directory) {
    documentsOverride() = directory;
}

kit::ViewController *viewControllerFromClassName(const QString &className) {
    return kit::ClassRegistry::shared().createAs<kit::ViewController>(className);
}

kit::ClassRegistry::Factory classFromName(const QString &className) {
    if (!kit::ClassRegistry::shared().contains(className))
        return {};
    return [className] { return kit::ClassRegistry::shared().create(className); };
}

QString substringByOffsets(const QString &text, int dropStart, int dropEnd) {
    const QList<qsizetype> boundaries = graphemeBoundaries(text);
    const qsizetype characters = boundaries.size() - 1;
    const qsizetype start = qMax(0, dropStart);
    const qsizetype end = characters - qMax(0, dropEnd);
    if (start >= end)
        return {};
    return text.mid(boundaries.at(start), boundaries.at(end) - boundaries.at(start));
}

std::optional<QString> localizedJSONText(const QString &text) {
    const QString json = substringByOffsets(text, 6, 0);
    const auto value = kit::Json::parseFragment(json.toUtf8());
    if (!value || !value->isObject())
        return std::nullopt;
    const QJsonValue chinese = value->toObject().value(QStringLiteral("2"));
    if (!chinese.isString())
        return std::nullopt;
    return chinese.toString();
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

QColor colorFromHexString(const QString &hex, double alpha) {
    if (hex.size() != 7 || !hex.startsWith(u'#'))
        return QColor(0, 0, 0);
    const QString digits = hex.toUpper().mid(1);
    QColor color(hexGroup(digits.mid(0, 2)), hexGroup(digits.mid(2, 2)), hexGroup(digits.mid(4, 2)));
    color.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return color;
}

QImage imageWithColor(const QColor &color, const QSizeF &size) {
    const QSize pixels = size.toSize();
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(image.rect(), color);
    return image;
}
