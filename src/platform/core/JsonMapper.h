/*
 * Maps JSON objects onto model structs through a per-model list of JsonField entries, each pairing
 * a key with a reader and a writer that field() builds from a pointer to member. fromJson and
 * toJson walk that list in order, and each entry passes the value to the JsonConvert
 * specialization for the member's type, which recurses into nested models, shared pointers and
 * lists. modelFromJson and listFromJson check the outer shape first and give nullopt for a wrong
 * one, whereas fromJson reads anything that is not an object as an empty object, so every field
 * keeps its default.
 */
#pragma once

#include "Json.h"
#include "Money.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

// One shared mapper from JSON to plain model structs. A model declares its fields once, each with the JSON
// key it is read from:
//
//   struct BankModel {
//       QString bankName;
//       bool isDefault = false;
//       static const QList<kit::JsonField<BankModel>> &jsonFields();   // { kit::field("bankName",
//       &BankModel::bankName), ... }
//   };
//
// Missing keys keep the struct's defaults; values of a loose type are converted by the lenient reader.
namespace kit {

// read fills the member from a present, non-null value; write inserts the member under its key
// into the object being built.
template <class M> struct JsonField {
    QString key;
    std::function<void(M &, const Json &)> read;
    std::function<void(const M &, QJsonObject &)> write;
};

// Any type with a static jsonFields() counts as a model, which selects the JsonConvert
// specialization that recurses through fromJson and toJson.
template <class M>
concept JsonModel = requires {
    M::jsonFields();
};

template <class T> struct JsonConvert;

template <> struct JsonConvert<QString> {
    static QString read(const Json &j) { return j.string(); }
    static QJsonValue write(const QString &v) { return v; }
};
template <> struct JsonConvert<bool> {
    static bool read(const Json &j) { return j.boolean(); }
    static QJsonValue write(bool v) { return v; }
};
template <> struct JsonConvert<int> {
    static int read(const Json &j) { return int(j.integer()); }
    static QJsonValue write(int v) { return v; }
};
template <> struct JsonConvert<qint64> {
    static qint64 read(const Json &j) { return j.integer(); }
    static QJsonValue write(qint64 v) { return v; }
};
template <> struct JsonConvert<double> {
    static double read(const Json &j) { return j.number(); }
    static QJsonValue write(double v) { return v; }
};
template <> struct JsonConvert<Money> {
    static Money read(const Json &j) { return Money::fromJson(j); }
    static QJsonValue write(Money v) { return v.exactText(); }
};
template <> struct JsonConvert<QJsonValue> {
    static QJsonValue read(const Json &j) { return j.value(); }
    static QJsonValue write(const QJsonValue &v) { return v; }
};
template <> struct JsonConvert<Json> {
    static Json read(const Json &j) { return j; }
    static QJsonValue write(const Json &v) { return v.value(); }
};

template <JsonModel M> M fromJson(const Json &json);
template <JsonModel M> QJsonObject toJson(const M &model);

template <JsonModel M> struct JsonConvert<M> {
    static M read(const Json &j) { return fromJson<M>(j); }
    static QJsonValue write(const M &v) { return toJson(v); }
};
// Reading always yields a non-null pointer; a null pointer is written as JSON null.
template <class T> struct JsonConvert<std::shared_ptr<T>> {
    static std::shared_ptr<T> read(const Json &j) { return std::make_shared<T>(JsonConvert<T>::read(j)); }
    static QJsonValue write(const std::shared_ptr<T> &v) {
        return v ? JsonConvert<T>::write(*v) : QJsonValue(QJsonValue::Null);
    }
};
// A value that is not an array reads as an empty list, because QJsonValue::toArray gives an empty
// array for it; elements are converted one by one with the element type's reader.
template <class T> struct JsonConvert<QList<T>> {
    static QList<T> read(const Json &j) {
        QList<T> out;
        const QJsonArray array = j.array();
        out.reserve(array.size());
        for (const QJsonValue &v : array)
            out.append(JsonConvert<T>::read(Json(v)));
        return out;
    }
    static QJsonValue write(const QList<T> &list) {
        QJsonArray array;
        for (const T &v : list)
            array.append(JsonConvert<T>::write(v));
        return array;
    }
};

// The reader assigns the converted value to the member; the writer converts the member back and
// stores it under the same key.
template <class M, class T> JsonField<M> field(const char *key, T M::*member) {
    return JsonField<M>{
        QString::fromUtf8(key),
        [member](M &m, const Json &j) { m.*member = JsonConvert<T>::read(j); },
        [member, key](const M &m, QJsonObject &o) {
            o.insert(QString::fromUtf8(key), JsonConvert<T>::write(m.*member));
        },
    };
}

template <JsonModel M> M fromJson(const Json &json) {
    M model{};
    const QJsonObject object = json.object();
    for (const JsonField<M> &f : M::jsonFields()) {
        const auto it = object.constFind(f.key);
        // A missing key, JSON null or undefined skips the reader, so the member keeps its value
        // from M's value-initialization; a null "isDefault" leaves false.
        if (it != object.constEnd() && !it->isNull() && !it->isUndefined())
            f.read(model, Json(*it));
    }
    return model;
}

// Every field is written in jsonFields() order, so a model with a null shared pointer still gets
// its key, with a null value.
template <JsonModel M> QJsonObject toJson(const M &model) {
    QJsonObject object;
    for (const JsonField<M> &f : M::jsonFields())
        f.write(model, object);
    return object;
}

// One record from a JSON object; nullopt for any other shape.
template <JsonModel M> std::optional<M> modelFromJson(const Json &json) {
    if (!json.isObject())
        return std::nullopt;
    return fromJson<M>(json);
}

// A list from a JSON array whose every element is an object; nullopt for any other shape.
template <class T> std::optional<QList<T>> listFromJson(const Json &json) {
    // One non-object element rejects the whole list; without this check fromJson would turn that
    // element into a default-valued record.
    if (!json.isArray())
        return std::nullopt;
    const QJsonArray array = json.array();
    for (const QJsonValue &v : array)
        if (!v.isObject())
            return std::nullopt;
    return JsonConvert<QList<T>>::read(json);
}

} // namespace kit
