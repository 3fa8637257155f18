#include "TextPatterns.h"

#include "platform/core/BoundedRegex.h"
#include "platform/core/Json.h"

#include <QHash>
#include <QJsonObject>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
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

namespace {
// Field rules are judged on every edit burst with the same few patterns: each is compiled once.
const kit::BoundedRegex &compiledPattern(const QString &pattern) {
    static QHash<QString, std::shared_ptr<kit::BoundedRegex>> compiled;
    constexpr qsizetype kept = 32;
    if (const auto found = compiled.constFind(pattern); found != compiled.cend())
        return **found;
    if (compiled.size() >= kept)
        compiled.clear();
    auto regex =
        std::make_shared<kit::BoundedRegex>(pattern.isEmpty() ? QString() : toEngineDialect(pattern));
    return **compiled.insert(pattern, std::move(regex));
}
} // namespace

bool matchesRegex(const QString &pattern, const QString &subject) {
    // Unicode properties make \w, \d, \s and \b cover Chinese letters and other scripts, as on the phone.
    // A pattern that does not compile, or a match that runs out of its budget of work, is no match.
    return compiledPattern(pattern).match(subject).found;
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
