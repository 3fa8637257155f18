#include "TextPatterns.h"

#include "platform/core/Json.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

bool matchesRegex(const QString &pattern, const QString &subject) {
    if (pattern.isEmpty())
        return false;
    const QRegularExpression expression(pattern);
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
