/*
 * Judges each registration field's text against a characters pattern and a length range, and
 * returns the two results separately. It also gives fixed tip texts for each field. The user name
 * and password use the platform's pattern and range. The personal name and phone number use fixed
 * patterns with the platform's ranges. The verification code uses a fixed pattern and the fixed
 * range of 4 to 6.
 */
#include "RegisterFieldRules.h"

#include "app/model/TextPatterns.h"

namespace {
// Admits only Latin letters and the common CJK ideograph range, with at least one character.
const QString realNamePattern = QStringLiteral("^[a-zA-Z\\u4e00-\\u9fa5]+$");
// Any run of digits whose first digit is not zero. Length is checked separately.
const QString phonePattern = QStringLiteral("^[1-9]{1}[0-9]{0,}$");
const QString codePattern = QStringLiteral("^[0-9]{1,}$");

// Both bounds are inclusive and count characters through characterCount. For example, bounds of 6
// and 12 accept 6 and 12 characters but reject 5 and 13.
bool within(const QString &text, qint64 minLen, qint64 maxLen) {
    const qsizetype length = characterCount(text);
    return minLen <= length && length <= maxLen;
}

RegisterFieldRules::Judgement ruled(const RegisterSettingsModel::Rule &rule, const QString &text) {
    return {matchesRegex(rule.regex, text), within(text, rule.minLen, rule.maxLen)};
}

RegisterFieldRules::Judgement bounded(const QString &pattern, const RegisterSettingsModel::Bounds &bounds,
                                      const QString &text) {
    return {matchesRegex(pattern, text), within(text, bounds.minLen, bounds.maxLen)};
}
} // namespace

RegisterFieldRules::Judgement RegisterFieldRules::judge(Field field, const RegisterSettingsModel &rules,
                                                        const QString &text, const QString &password) {
    switch (field) {
    case Field::UserName:
        return ruled(rules.userName, text);
    case Field::Password:
        return ruled(rules.password, text);
    case Field::Confirmation:
        // Only equality is checked, so an empty confirmation matches an empty password.
        return {text == password, true};
    case Field::RealName:
        return bounded(realNamePattern, rules.firstName, text);
    case Field::Phone:
        return bounded(phonePattern, rules.contactNumber, text);
    case Field::Code:
        // A 4-digit code passes both rules. A 7-digit code fits the characters rule but fails the
        // length rule.
        return bounded(codePattern, {codeMinLength, codeMaxLength}, text);
    }
    // Reached only for a value outside the enum, and reports both rules as failed.
    return {};
}

RegisterFieldRules::Tips RegisterFieldRules::tips(Field field) {
    switch (field) {
    case Field::UserName:
        return {QStringLiteral("由小写字母和数字组成"), QStringLiteral("用户名 长度必须为6-12之间")};
    case Field::Password:
        return {QStringLiteral("由小写字母和数字组成"), QStringLiteral("输入密码 长度必须为6-20之间")};
    case Field::Confirmation:
        return {QStringLiteral("确认密码必须和输入密码一致"), QString()};
    case Field::RealName:
        return {QStringLiteral("数字、特殊字符不被允许"), QStringLiteral("真实姓名 长度必须为2-20之间")};
    case Field::Phone:
        return {QStringLiteral("必须为数字,第一个数字不能使用0"), QStringLiteral("电话号码 长度必须为11")};
    case Field::Code:
        return {QStringLiteral("必须为数字"), QStringLiteral("验证码 长度必须为4-6之间")};
    }
    return {};
}
