#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace kit {

// Lenient read access to JSON: lookups on a missing key or on a value of another kind give null, and the
// typed views convert where a server is known to be loose (numbers as text, booleans as 0/1).
class Json {
public:
    Json() = default;
    Json(const QJsonValue &value) : m_value(value) {}
    Json(const QJsonObject &object) : m_value(object) {}
    Json(const QJsonArray &array) : m_value(array) {}

    // Bytes that are not JSON give null. Bare values at the top level are accepted.
    static Json parse(const QByteArray &bytes);
    // Strict parse that allows bare values; nullopt when the bytes are not JSON at all.
    static std::optional<QJsonValue> parseFragment(const QByteArray &bytes);

    Json operator[](const QString &key) const;
    Json operator[](const char *key) const { return (*this)[QString::fromUtf8(key)]; }
    Json operator[](qsizetype index) const;
    Json operator[](int index) const { return (*this)[qsizetype(index)]; }

    bool isNull() const { return m_value.isNull() || m_value.isUndefined(); }
    bool isObject() const { return m_value.isObject(); }
    bool isArray() const { return m_value.isArray(); }
    bool isString() const { return m_value.isString(); }
    bool isNumber() const { return m_value.isDouble(); }
    bool isBool() const { return m_value.isBool(); }

    // Text view: a text unchanged, a number or boolean in its text form, anything else empty.
    QString string() const;
    // A number as written: an integer of the 64-bit range with all its digits, any other number in the
    // shortest text that reads back as the same double ("1234567.89", "0.1"); empty for anything else.
    QString numberText() const;
    // Text only when the value is text; numbers and the rest give nullopt.
    std::optional<QString> stringValue() const;
    // Integer view: a number (fraction dropped), a text holding an integer, a boolean as 0/1; else
    // `fallback`.
    qint64 integer(qint64 fallback = 0) const;
    double number(double fallback = 0) const;
    // Boolean view: a boolean, a non-zero number, or the texts "true"/"1"; else `fallback`.
    bool boolean(bool fallback = false) const;

    QJsonObject object() const { return m_value.toObject(); }
    QJsonArray array() const { return m_value.toArray(); }
    const QJsonValue &value() const { return m_value; }
    qsizetype size() const;

    // Members of `other` over the members of this object; nullopt unless both are objects.
    std::optional<Json> merged(const Json &other) const;

    QByteArray toCompactJson() const;

private:
    QJsonValue m_value = QJsonValue::Null;
};

} // namespace kit
