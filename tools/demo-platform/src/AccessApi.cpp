// Login, logout, registration and password recovery: the endpoints a visitor reaches without a login.
#include "ApiSupport.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The result of a successful login or registration: the name, the player id and a token freshly
// issued by state.issueToken for that name.
QJsonObject accountResult(DemoState &state, const Member &member) {
    return QJsonObject{{u"playerName"_s, member.username},
                       {u"playerId"_s, member.playerId},
                       {u"token"_s, state.issueToken(member.username)}};
}

// An empty name after trimming, or an empty password, gives 101 BadField. An unknown name and a
// wrong password both give 102 with one message, so a caller cannot tell the two apart. The name
// is trimmed for the lookup, but the password is compared exactly as sent.
ApiReply login(DemoState &state, Member *, const ApiCall &call) {
    const QString username = call.field(u"username"_s).trimmed();
    if (username.isEmpty() || call.field(u"password"_s).isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"请输入用户名和密码"_s);
    Member *member = state.member(username);
    if (!member || member->password != call.field(u"password"_s))
        return ApiReply::fail(DemoCode::WrongPassword, u"用户名或密码错误"_s);
    return ApiReply::ok(accountResult(state, *member), u"登录成功"_s);
}

// logout is a member endpoint in accessEndpoints, so the dispatcher has already matched this token
// to the username before the token is dropped.
ApiReply logout(DemoState &state, Member *, const ApiCall &call) {
    state.dropToken(call.field(u"token"_s));
    return ApiReply::ok(QJsonObject(), u"您已安全退出"_s);
}

// Serves state.servedRegistration when it holds a value, and state.registration() otherwise.
ApiReply regSettings(DemoState &state, Member *, const ApiCall &) {
    return ApiReply::ok(state.servedRegistration.value_or(state.registration()));
}

ApiReply playerExists(DemoState &state, Member *, const ApiCall &call) {
    // The platform answers "exists" as a success and "free" as a failure.
    if (state.member(call.field(u"username"_s)))
        return ApiReply::ok(QJsonObject{{u"exists"_s, true}}, u"该用户名已被使用"_s);
    // Code 106 NameFree; the strictness test expects it for a name no member holds.
    return ApiReply::fail(DemoCode::NameFree, u"该用户名可以使用"_s);
}

// Exactly eleven digits with a leading 1, such as 13800138000; a leading + or a country code
// fails.
bool isPhoneNumber(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^1\\d{10}$"));
    return pattern.match(text).hasMatch();
}

// Issues a ticket id, records ticket to phone in state.smsTickets and prints
// state.verificationCode() to stdout in place of a real SMS. createPlayer later requires both the
// same ticket with the same phone and that same code.
ApiReply sendRegistrationSms(DemoState &state, Member *, const ApiCall &call) {
    const QString phone = call.field(u"contactNumber"_s);
    if (!isPhoneNumber(phone))
        return ApiReply::fail(DemoCode::BadField, u"请输入正确的手机号码"_s);
    const QString ticket = state.nextId(u"T"_s);
    state.smsTickets.insert(ticket, phone);
    std::printf("demo SMS to %s: verification code %s\n", qPrintable(phone),
                qPrintable(state.verificationCode()));
    // The flush makes the code appear at once even when stdout is a pipe.
    std::fflush(stdout);
    return ApiReply::ok(QJsonObject{{u"tuid"_s, ticket}}, u"验证码已发送，请注意查收"_s);
}

// Returns the first failing rule's message, or an empty string when every rule passes. The order
// is name format, name taken, password length, confirmation, real name, terms, and last the SMS
// ticket and code.
QString registrationProblem(DemoState &state, const ApiCall &call) {
    const QJsonObject rules = state.registration().value(u"validators").toObject();
    const QString username = call.field(u"username"_s);
    const QString password = call.field(u"password"_s);
    // The bounds come from the registration validators. A rule absent there reads min and max as
    // 0, so only an empty text passes it.
    const auto within = [&rules](const QString &key, const QString &text) {
        const QJsonObject rule = rules.value(key).toObject();
        return text.size() >= rule.value(u"min").toInt() && text.size() <= rule.value(u"max").toInt();
    };
    // The name may hold only lowercase letters and digits: demo01 passes, while Demo and demo_1
    // fail.
    if (!within(u"username"_s, username) || !QRegularExpression(u"^[a-z0-9]+$"_s).match(username).hasMatch())
        return u"用户名格式不正确"_s;
    if (state.member(username))
        return u"该用户名已被使用"_s;
    if (!within(u"password"_s, password))
        return u"密码长度不符合要求"_s;
    if (password != call.field(u"cpassword"_s))
        return u"两次输入的密码不一致"_s;
    if (!within(u"first_name"_s, call.field(u"firstName"_s)))
        return u"请输入真实姓名"_s;
    if (call.field(u"terms"_s) != u"1")
        return u"请同意用户条款"_s;
    // The ticket must map to the phone now submitted, so a code obtained for one number cannot
    // register another.
    if (state.smsTickets.value(call.field(u"tuid"_s)) != call.field(u"contactNumber"_s) ||
        call.field(u"verify_code"_s) != state.verificationCode())
        return u"短信验证码错误"_s;
    return {};
}

// The ticket is removed only after every check passes, so a failed attempt can be retried with the
// same ticket, while a successful one cannot be repeated.
ApiReply createPlayer(DemoState &state, Member *, const ApiCall &call) {
    const QString problem = registrationProblem(state, call);
    if (!problem.isEmpty())
        return ApiReply::fail(DemoCode::BadField, problem);
    state.smsTickets.remove(call.field(u"tuid"_s));
    const QString username = call.field(u"username"_s);
    // The optional profile fields start empty. Until it is filled, the empty email can never pass
    // sendRecoveryCode, which refuses an empty target.
    const QJsonObject profile{{u"username"_s, username},
                              {u"firstName"_s, call.field(u"firstName"_s)},
                              {u"contactNumber"_s, call.field(u"contactNumber"_s)},
                              {u"email"_s, QString()},
                              {u"birthdate"_s, QString()},
                              {u"address"_s, QString()},
                              {u"imAccount"_s, QString()},
                              {u"imAccount2"_s, QString()}};
    // The reference that addMember returns is used directly to issue the new member's first token.
    Member &member = state.addMember(username, call.field(u"password"_s), profile);
    return ApiReply::ok(accountResult(state, member), u"注册成功"_s);
}

// Recovery channels: the profile key that must match and the form field it is typed into.
struct RecoveryChannel {
    QString profileKey;
    QString field;
    // Message for a target that is empty or differs from the profile value.
    QString mismatch;
};

// SMS recovery compares the form's mobile_number with the profile's contactNumber; mail recovery
// uses email for both.
const RecoveryChannel smsChannel{u"contactNumber"_s, u"mobile_number"_s, u"手机号码与账号不匹配"_s};
const RecoveryChannel mailChannel{u"email"_s, u"email"_s, u"邮箱与账号不匹配"_s};

// An unknown user gets 104 NotFound, and an empty or non-matching target gets 101. On success the
// channel is recorded as the user's pending recovery, one entry per user, so a later send on the
// other channel replaces it.
ApiReply sendRecoveryCode(DemoState &state, const ApiCall &call, const RecoveryChannel &channel) {
    const Member *member = state.member(call.field(u"username"_s));
    if (!member)
        return ApiReply::fail(DemoCode::NotFound, u"该用户名不存在"_s);
    const QString target = call.field(channel.field);
    if (target.isEmpty() || member->profile.value(channel.profileKey).toString() != target)
        return ApiReply::fail(DemoCode::BadField, channel.mismatch);
    state.recoveryCodes.insert(member->username, channel.profileKey);
    std::printf("demo recovery code for %s via %s: %s\n", qPrintable(member->username),
                qPrintable(channel.profileKey), qPrintable(state.verificationCode()));
    std::fflush(stdout);
    return ApiReply::ok(QJsonObject(), u"验证码已发送"_s);
}

// The pending recovery must have been started on this same channel and the code must match, so a
// mail reset after an SMS send fails. The password is changed only after the length and
// confirmation checks pass.
ApiReply resetPassword(DemoState &state, const ApiCall &call, const RecoveryChannel &channel) {
    Member *member = state.member(call.field(u"username"_s));
    if (!member)
        return ApiReply::fail(DemoCode::NotFound, u"该用户名不存在"_s);
    if (state.recoveryCodes.value(member->username) != channel.profileKey ||
        call.field(u"verify_code"_s) != state.verificationCode())
        return ApiReply::fail(DemoCode::BadField, u"验证码错误或已过期"_s);
    const QString password = call.field(u"password"_s);
    // These bounds are fixed here, unlike registration, which takes its bounds from the
    // validators.
    if (password.size() < 6 || password.size() > 20)
        return ApiReply::fail(DemoCode::BadField, u"密码长度须为6-20位"_s);
    if (password != call.field(u"password_conf"_s))
        return ApiReply::fail(DemoCode::BadField, u"两次输入的密码不一致"_s);
    member->password = password;
    state.recoveryCodes.remove(member->username);
    // Ending every token of the user forces all existing logins to log in again with the new
    // password.
    state.dropTokensOf(member->username);
    return ApiReply::ok(QJsonObject(), u"密码已重置，请重新登录"_s);
}

// Thin adapters that fit the two channels to the ApiHandler signature.
ApiReply smsRecoverySend(DemoState &state, Member *, const ApiCall &call) {
    return sendRecoveryCode(state, call, smsChannel);
}
ApiReply smsRecoveryReset(DemoState &state, Member *, const ApiCall &call) {
    return resetPassword(state, call, smsChannel);
}
ApiReply mailRecoverySend(DemoState &state, Member *, const ApiCall &call) {
    return sendRecoveryCode(state, call, mailChannel);
}
ApiReply mailRecoveryReset(DemoState &state, Member *, const ApiCall &call) {
    return resetPassword(state, call, mailChannel);
}

} // namespace

// Every endpoint here but logout is open to visitors, and isPlayerExist is the only GET. The
// required lists check presence only, so handlers still reject empty values.
QList<ApiEndpoint> accessEndpoints() {
    // Both reset endpoints share one required list.
    const QStringList reset{u"username"_s, u"verify_code"_s, u"password"_s, u"password_conf"_s};
    return {{u"login"_s, false, &login, {u"username"_s, u"password"_s}},
            {u"logout"_s, true, &logout},
            {u"getRegSettings"_s, false, &regSettings},
            {u"isPlayerExist"_s, false, &playerExists, {u"username"_s}, u"GET"_s},
            {u"smsRegSendSms"_s, false, &sendRegistrationSms, {u"contactNumber"_s}},
            {u"smsRegCreatePlayer"_s,
             false,
             &createPlayer,
             {u"contactNumber"_s, u"verify_code"_s, u"tuid"_s, u"username"_s, u"password"_s, u"cpassword"_s}},
            {u"passwordRecovSmsSend"_s, false, &smsRecoverySend, {u"username"_s, u"mobile_number"_s}},
            {u"passwordRecovSmsRecv"_s, false, &smsRecoveryReset, reset},
            {u"passwordRecovMailSend"_s, false, &mailRecoverySend, {u"username"_s, u"email"_s}},
            {u"passwordRecovMailRecv"_s, false, &mailRecoveryReset, reset}};
}
