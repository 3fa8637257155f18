/*
 * Builds the online-deposit form by laying the first input field over the default fields and
 * decoding the result into the form model. merged recurses through objects and appends arrays,
 * while mergedForm refuses two values whose top-level types differ.
 */
#include "AutoConfirmBodyViewModel.h"

namespace {

QJsonValue merged(const QJsonValue &base, const QJsonValue &over) {
    if (base.isObject() && over.isObject()) {
        QJsonObject result = base.toObject();
        const QJsonObject extra = over.toObject();
        for (auto it = extra.begin(); it != extra.end(); ++it)
            result.insert(it.key(), result.contains(it.key()) ? merged(result.value(it.key()), it.value())
                                                              : it.value());
        return result;
    }
    if (base.isArray() && over.isArray()) {
        QJsonArray result = base.toArray();
        for (const QJsonValue &element : over.toArray())
            result.append(element);
        return result;
    }
    // Scalars, and a pair of different kinds, take over's value: 5 laid over {"x":1} gives 5.
    return over;
}

} // namespace

std::optional<kit::Json> AutoConfirmBodyViewModel::mergedForm(const kit::Json &base, const kit::Json &over) {
    // A missing value reads as null, so "no input fields" differs in type from an object of defaults.
    const QJsonValue::Type baseType = base.isNull() ? QJsonValue::Null : base.value().type();
    const QJsonValue::Type overType = over.isNull() ? QJsonValue::Null : over.value().type();
    if (baseType != overType)
        return std::nullopt;
    return kit::Json(merged(base.value(), over.value()));
}

RequestOutcome AutoConfirmBodyViewModel::decodeForm(const kit::Json &result) {
    const std::optional<kit::Json> form =
        mergedForm(result["default_fields"], result["player_input_fields"][0]);
    // Two missing values pass the type check but are no object, so the result is unusable and
    // modelData stays as it was.
    if (!form || !form->isObject())
        return RequestOutcome::unusable();
    modelData = kit::fromJson<AutoConfirmBodyModel>(*form);
    return succeeded();
}
