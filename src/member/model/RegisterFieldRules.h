#pragma once

#include "member/model/RegisterSettingsModel.h"

#include <QString>

// How the registration form judges the text of each of its fields: a characters rule and a length rule, with
// the fixed tip texts that stand for them. The user name's and the password's rules and the bounds of the
// phone number and the personal name come from the platform; until they arrive (all zero, no pattern) those
// four fields fail for every text but the empty one, which still fails its characters rule.
class RegisterFieldRules {
public:
    enum class Field { UserName, Password, Confirmation, RealName, Phone, Code };

    struct Judgement {
        bool charsFit = false;
        bool lengthFit = false;
        bool bothFit() const { return charsFit && lengthFit; }
        friend bool operator==(const Judgement &, const Judgement &) = default;
    };

    struct Tips {
        QString chars;
        QString length; // empty for the confirmation, which has no length rule
    };

    static constexpr qsizetype codeMinLength = 4;
    static constexpr qsizetype codeMaxLength = 6;

    // `password` is the password field's current text; only the confirmation reads it, and judges equality
    // alone (its length rule always passes).
    static Judgement judge(Field field, const RegisterSettingsModel &rules, const QString &text,
                           const QString &password = {});
    // The tip texts stay as they are whatever bounds the platform sends.
    static Tips tips(Field field);
};
