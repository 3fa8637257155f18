/*
 * Reads the registration rules from the reply. The user name and password each get bounds plus a
 * pattern; the contact number and first name get bounds only.
 */
#include "RegisterSettingsViewModel.h"

#include "app/model/TextPatterns.h"

namespace {
RegisterSettingsModel::Rule ruleFrom(const kit::Json &result, const char *name) {
    const kit::Json validator = result["validators"][name];
    const bool restricted = result["settings"][name]["restricted_mode"].boolean();
    // If settings.<name>.restricted_mode is true, the validator's "restrict_regex" is used;
    // otherwise its "default_regex" is used.
    const QString rule = validator[restricted ? "restrict_regex" : "default_regex"].string();
    return {validator["min"].integer(), validator["max"].integer(),
            RegisterSettingsViewModel::patternFromRule(rule)};
}

RegisterSettingsModel::Bounds boundsFrom(const kit::Json &result, const char *name) {
    const kit::Json validator = result["validators"][name];
    return {validator["min"].integer(), validator["max"].integer()};
}
} // namespace

QString RegisterSettingsViewModel::patternFromRule(const QString &rule) {
    // Drops one character from each end, so "/^[a-z]+$/" becomes "^[a-z]+$".
    return substringByOffsets(rule, 1, 1);
}

RequestOutcome RegisterSettingsViewModel::decodeSettings(const kit::Json &result) {
    modelData.userName = ruleFrom(result, "username");
    modelData.password = ruleFrom(result, "password");
    modelData.contactNumber = boundsFrom(result, "contact_number");
    modelData.firstName = boundsFrom(result, "first_name");
    // Each field's model is replaced outright, so nothing from an earlier reply survives.
    return succeeded();
}
