#include "TextPatterns.h"

#include "platform/core/Json.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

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
} // namespace

QString substringByOffsets(const QString &text, int dropStart, int dropEnd) {
    const QList<qsizetype> boundaries = graphemeBoundaries(text);
    const qsizetype characters = boundaries.size() - 1;
    const qsizetype start = qMax(0, dropStart);
    const qsizetype end = characters - qMax(0, dropEnd);
    if (start >= end)
        return {};
    return text.mid(boundaries.at(start), boundaries.at(end) - boundaries.at(start));
}

qsizetype characterCount(const QString &text) {
    return graphemeBoundaries(text).size() - 1;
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
