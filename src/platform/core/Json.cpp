/*
 * Wraps one JSON value and reads it leniently. `parseFragment` accepts any JSON text, bare numbers
 * and strings included, and `parse` turns a failure into null. Indexing by key or position yields
 * an empty `Json` on a type mismatch or out-of-range index, so lookups can be chained without
 * checks. The typed getters coerce between numbers, booleans and strings and return the caller's
 * fallback when nothing fits. Numbers go through `exactInteger`, so 64-bit integers keep every
 * digit.
 */
#include "Json.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <cmath>
#include <limits>

namespace kit {
namespace {
// Qt keeps a number written as an integer of the 64-bit range exactly; a double would round it above 2^53.
// toInteger() gives its default for a fraction or a number beyond the range, so two defaults tell that
// from a real 0 or 1.
std::optional<qint64> exactInteger(const QJsonValue &value) {
    // Worked cases: 7 gives 7 from the first call; 0 gives 0 from both calls and is a real 0; 2.5
    // gives 0 and then 1, so it is no integer.
    const qint64 integer = value.toInteger(0);
    if (integer != 0 || value.toInteger(1) == 0)
        return integer;
    return std::nullopt;
}

// Converting a double outside the integer range is undefined behaviour; saturate instead.
qint64 toInteger(double d) {
    // NaN becomes 0.
    if (std::isnan(d))
        return 0;
    // Just under 2^63 (about 9.22e18), so every value that passes both checks fits before it is
    // truncated toward zero.
    if (d >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}
} // namespace

std::optional<QJsonValue> Json::parseFragment(const QByteArray &bytes) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // With no error, the document holds either an object or an array.
    if (error.error == QJsonParseError::NoError) {
        if (doc.isObject())
            return QJsonValue(doc.object());
        return QJsonValue(doc.array());
    }
    // QJsonDocument refuses bare values; wrapping them in an array tells "not JSON" from "not an object".
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + bytes + ']', &error);
    if (error.error != QJsonParseError::NoError || !wrapped.isArray() || wrapped.array().size() != 1)
        return std::nullopt;
    return wrapped.array().at(0);
}

Json Json::parse(const QByteArray &bytes) {
    return Json(parseFragment(bytes).value_or(QJsonValue::Null));
}

Json Json::operator[](const QString &key) const {
    if (!m_value.isObject())
        return {};
    return Json(m_value.toObject().value(key));
}

Json Json::operator[](qsizetype index) const {
    if (!m_value.isArray())
        return {};
    const QJsonArray array = m_value.toArray();
    if (index < 0 || index >= array.size())
        return {};
    return Json(array.at(index));
}

QString Json::string() const {
    switch (m_value.type()) {
    case QJsonValue::String:
        return m_value.toString();
    case QJsonValue::Bool:
        return m_value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // Integers print without a decimal point; other numbers get the shortest text that reads
        // back to the same double.
        return numberText();
    default:
        return {};
    }
}

QString Json::numberText() const {
    if (!m_value.isDouble())
        return {};
    if (const std::optional<qint64> integer = exactInteger(m_value))
        return QString::number(*integer);
    return QString::number(m_value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> Json::stringValue() const {
    if (!m_value.isString())
        return std::nullopt;
    return m_value.toString();
}

qint64 Json::integer(qint64 fallback) const {
    switch (m_value.type()) {
    case QJsonValue::Double:
        // A fraction or an out-of-range number falls back to truncating the double with
        // saturation, so 2.9 gives 2.
        return exactInteger(m_value).value_or(toInteger(m_value.toDouble()));
    case QJsonValue::Bool:
        return m_value.toBool() ? 1 : 0;
    case QJsonValue::String: {
        bool ok = false;
        const QString text = m_value.toString().trimmed();
        const qint64 v = text.toLongLong(&ok);
        if (ok)
            return v;
        const double d = text.toDouble(&ok);
        return ok ? toInteger(d) : fallback;
    }
    default:
        return fallback;
    }
}

double Json::number(double fallback) const {
    switch (m_value.type()) {
    case QJsonValue::Double:
        return m_value.toDouble();
    case QJsonValue::Bool:
        return m_value.toBool() ? 1 : 0;
    case QJsonValue::String: {
        bool ok = false;
        const double d = m_value.toString().trimmed().toDouble(&ok);
        return ok ? d : fallback;
    }
    default:
        return fallback;
    }
}

bool Json::boolean(bool fallback) const {
    switch (m_value.type()) {
    case QJsonValue::Bool:
        return m_value.toBool();
    case QJsonValue::Double:
        // Any nonzero number, including a fraction, is true.
        return m_value.toDouble() != 0;
    case QJsonValue::String: {
        // Case and surrounding spaces are ignored, so " YES " is true. Any other text, such as
        // "2", gives the fallback.
        const QString text = m_value.toString().trimmed().toLower();
        if (text == u"true" || text == u"1" || text == u"yes")
            return true;
        if (text == u"false" || text == u"0" || text == u"no")
            return false;
        return fallback;
    }
    default:
        return fallback;
    }
}

qsizetype Json::size() const {
    if (m_value.isArray())
        return m_value.toArray().size();
    if (m_value.isObject())
        return m_value.toObject().size();
    // Scalars and null count as empty.
    return 0;
}

std::optional<Json> Json::merged(const Json &other) const {
    if (!isObject() || !other.isObject())
        return std::nullopt;
    QJsonObject result = object();
    const QJsonObject extra = other.object();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        result.insert(it.key(), it.value());
    return Json(result);
}

QByteArray Json::toCompactJson() const {
    if (m_value.isObject())
        return QJsonDocument(m_value.toObject()).toJson(QJsonDocument::Compact);
    if (m_value.isArray())
        return QJsonDocument(m_value.toArray()).toJson(QJsonDocument::Compact);
    // A bare value is written inside a one-element array and the brackets are cut off, so 42
    // becomes "42" and the string a becomes "\"a\"".
    const QByteArray wrapped = QJsonDocument(QJsonArray{m_value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace kit
