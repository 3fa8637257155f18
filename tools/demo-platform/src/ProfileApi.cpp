// Profile, password, mail and identity verification, and the member's messages.
#include "ApiSupport.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>

using namespace Qt::StringLiterals;
using ApiSupport::absoluteUrl;

namespace {

// The shortest gap allowed between two verification mails for one member: one minute.
constexpr qint64 mailIntervalMs = 60 * 1000;
// The largest accepted size of a single identity picture: 5,242,880 bytes. A picture of exactly
// that size passes.
constexpr qsizetype kycPictureLimit = 5 * 1024 * 1024;

ApiReply profile(DemoState &, Member *member, const ApiCall &) {
    return ApiReply::ok(member->profile);
}

// Which profile fields a member may change, with the rule each new value must pass. The real name is not
// among them: withdrawals are checked against it.
const QHash<QString, QString> &editableFields() {
    // Every pattern is anchored, so it must match the whole value. contactNumber is a 1 followed
    // by ten digits, for example "13800138000"; birthdate is checked for shape only (four, two and
    // two digits). Address and IM accounts take 1 to 100 and 1 to 50 characters, and '.' does not
    // match a line break.
    static const QHash<QString, QString> rules{{u"email"_s, u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s},
                                               {u"contactNumber"_s, u"^1\\d{10}$"_s},
                                               {u"birthdate"_s, u"^\\d{4}-\\d{2}-\\d{2}$"_s},
                                               {u"address"_s, u"^.{1,100}$"_s},
                                               {u"imAccount"_s, u"^.{1,50}$"_s},
                                               {u"imAccount2"_s, u"^.{1,50}$"_s}};
    return rules;
}

// The field name is checked before its value. Any write to email clears mailVerified, even one
// that stores the same address again, so the address must be verified anew.
ApiReply updateProfile(DemoState &, Member *member, const ApiCall &call) {
    const QString field = call.field(u"field"_s);
    const QString value = call.field(u"value"_s);
    if (!editableFields().contains(field))
        return ApiReply::fail(DemoCode::BadField, u"该资料不可修改"_s);
    if (!QRegularExpression(editableFields().value(field)).match(value).hasMatch())
        return ApiReply::fail(DemoCode::BadField, u"格式不正确，请重新输入"_s);
    member->profile.insert(field, value);
    if (field == u"email")
        member->mailVerified = false;
    return ApiReply::ok(member->profile, u"资料修改成功"_s);
}

// The checks run in order: the old password must match, the length must be 6 to 20 UTF-16 units,
// at least one ASCII letter and one digit are needed, and the new password must differ from the
// old. "abc123" passes, while "abcdef" fails on digits. Only after every check passes is the
// password stored and dropTokensOf called for the member's user name.
ApiReply updatePassword(DemoState &state, Member *member, const ApiCall &call) {
    const QString password = call.field(u"password"_s);
    if (call.field(u"password_old"_s) != member->password)
        return ApiReply::fail(DemoCode::WrongPassword, u"原密码错误"_s);
    if (password.size() < 6 || password.size() > 20)
        return ApiReply::fail(DemoCode::BadField, u"新密码长度须为6-20位"_s);
    static const QRegularExpression letter(u"[A-Za-z]"_s);
    static const QRegularExpression digit(u"[0-9]"_s);
    if (!letter.match(password).hasMatch() || !digit.match(password).hasMatch())
        return ApiReply::fail(DemoCode::BadField, u"新密码须同时包含字母和数字"_s);
    if (password == member->password)
        return ApiReply::fail(DemoCode::BadField, u"新密码不能与原密码相同"_s);
    member->password = password;
    state.dropTokensOf(member->username);
    // With omitPasswordResults set, the reply carries an empty data object instead of the
    // per-platform list.
    if (state.omitPasswordResults)
        return ApiReply::ok(QJsonObject(), u"密码修改成功，请重新登录"_s);
    QJsonArray results;
    // Each entry in the games' platforms array yields one result. The integer id is turned into a
    // string, so a missing or non-numeric id becomes "0".
    for (const QJsonValue &value : state.games().value(u"platforms").toArray()) {
        const QJsonObject platform = value.toObject();
        // One game system that refuses, as real ones sometimes do.
        results.append(QJsonObject{{u"id"_s, QString::number(platform.value(u"id").toInt())},
                                   {u"success"_s, platform.value(u"system_code").toString() != u"SABA"},
                                   {u"system_code"_s, platform.value(u"system_code")}});
    }
    return ApiReply::ok(QJsonObject{{u"game_password_results"_s, results}}, u"密码修改成功，请重新登录"_s);
}

// Refuses when no email is bound, when it is already verified, or when the last send was under a
// minute ago; lastMailSentMs of 0 means nothing has been sent yet. With a send at t, a retry at
// t+59 s gives TooFrequent and one at t+60 s goes through. No mail leaves the process: the code
// and a link built from baseUrl, the user name and the code are printed to standard output and
// flushed at once.
ApiReply sendVerificationMail(DemoState &state, Member *member, const ApiCall &call) {
    const QString mail = member->profile.value(u"email").toString();
    if (mail.isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"请先绑定邮箱"_s);
    if (member->mailVerified)
        return ApiReply::fail(DemoCode::AlreadyDone, u"邮箱已验证，无需重复验证"_s);
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (member->lastMailSentMs > 0 && nowMs - member->lastMailSentMs < mailIntervalMs)
        return ApiReply::fail(DemoCode::TooFrequent, u"发送过于频繁，请稍后再试"_s);
    member->lastMailSentMs = nowMs;
    std::printf("demo mail to %s: verification code %s, link %s/mail/verify/%s/%s\n", qPrintable(mail),
                qPrintable(state.verificationCode()), qPrintable(call.baseUrl), qPrintable(member->username),
                qPrintable(state.verificationCode()));
    std::fflush(stdout);
    return ApiReply::ok(QJsonObject(), u"验证邮件已发送至%1"_s.arg(ApiSupport::maskedMail(mail)));
}

// Separate failure codes distinguish a missing address from an unverified one; the success reply
// carries only verified true.
ApiReply mailStatus(DemoState &, Member *member, const ApiCall &) {
    if (member->profile.value(u"email").toString().isEmpty())
        return ApiReply::fail(DemoCode::MailNotBound, u"未绑定邮箱"_s);
    if (!member->mailVerified)
        return ApiReply::fail(DemoCode::MailNotVerified, u"邮箱尚未验证"_s);
    return ApiReply::ok(QJsonObject{{u"verified"_s, true}});
}

// Each stored picture id becomes an absolute URL in upload order: an id X gives the base URL
// followed by "/kyc/X.jpg".
ApiReply kycList(DemoState &, Member *member, const ApiCall &call) {
    QJsonArray list;
    for (const QString &id : std::as_const(member->kycImages))
        list.append(absoluteUrl(call.baseUrl, u"/kyc/%1.jpg"_s.arg(id)));
    return ApiReply::ok(QJsonObject{{u"list"_s, list}, {u"id_number"_s, member->idNumber}});
}

// Only parts named kyc_image[] that carry data count. Every picture is checked for type and then
// size before the ID number (17 digits, then a digit or an X in either case), and nothing is
// stored until all checks pass, so one bad picture rejects the whole upload. Each accepted picture
// gets its own id from nextId and is appended after any earlier ones.
ApiReply kycUpload(DemoState &state, Member *member, const ApiCall &call) {
    static const QRegularExpression idNumber(u"^\\d{17}[\\dXx]$"_s);
    QList<UploadPart> pictures;
    for (const UploadPart &part : call.files) {
        if (part.name == u"kyc_image[]" && !part.data.isEmpty())
            pictures.append(part);
    }
    if (pictures.isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"请上传证件照片"_s);
    for (const UploadPart &part : std::as_const(pictures)) {
        if (ApiSupport::pictureType(part.data).isEmpty())
            return ApiReply::fail(DemoCode::BadPicture, u"仅支持JPG或PNG格式的图片"_s);
        if (part.data.size() > kycPictureLimit)
            return ApiReply::fail(DemoCode::BadPicture, u"单张图片不能超过5MB"_s);
    }
    if (!idNumber.match(call.field(u"id_number"_s)).hasMatch())
        return ApiReply::fail(DemoCode::BadField, u"身份证号码格式不正确"_s);
    member->idNumber = call.field(u"id_number"_s);
    for (const UploadPart &part : std::as_const(pictures)) {
        const QString id = state.nextId(u"K"_s);
        state.kycStore.insert(id, part.data);
        member->kycImages.append(id);
    }
    return ApiReply::ok(QJsonObject(), u"上传成功，请等待审核"_s);
}

// Text, date and sender come from the last thread entry. With an empty thread, the text is empty
// and the date falls back to the message's own date. Some values appear under two keys (detail and
// message, recepient and recipient), and messageDetailsId is the thread length as a string.
QJsonObject inboxEntry(const Member &member, const QJsonObject &message) {
    const QJsonArray thread = message.value(u"thread").toArray();
    const QJsonObject last = thread.isEmpty() ? QJsonObject() : thread.last().toObject();
    const QString text = last.value(u"message").toString();
    return QJsonObject{
        {u"messageId"_s, message.value(u"messageId")},
        {u"subject"_s, message.value(u"subject")},
        {u"detail"_s, text},
        {u"message"_s, text},
        {u"date"_s, last.value(u"date").toString(message.value(u"date").toString())},
        {u"message_type"_s, u"1"_s},
        {u"status"_s, u"1"_s},
        {u"session"_s, message.value(u"messageId")},
        {u"sender"_s, last.value(u"flag").toString() == u"admin" ? u"客服"_s : member.username},
        {u"recepient"_s, member.username},
        {u"recipient"_s, member.username},
        {u"playerId"_s, member.playerId},
        {u"adminId"_s, u"1"_s},
        {u"player_unread"_s, message.value(u"player_unread")},
        {u"admin_unread"_s, u"0"_s},
        {u"flag"_s, last.value(u"flag")},
        {u"deleted"_s, u"0"_s},
        {u"deleted_at"_s, QString()},
        {u"deleted_by"_s, QString()},
        {u"messageDetailsId"_s, QString::number(thread.size())}};
}

// A linear search by messageId; returns -1 when no message matches.
qsizetype messageIndex(const Member &member, const QString &id) {
    for (qsizetype i = 0; i < member.messages.size(); ++i) {
        if (member.messages.at(i).toObject().value(u"messageId").toString() == id)
            return i;
    }
    return -1;
}

// The operator's answer to a member's message, once its time has come.
void deliverOperatorAnswers(Member &member) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto due = member.operatorAnswersDue.begin(); due != member.operatorAnswersDue.end();) {
        const qsizetype index = messageIndex(member, due.key());
        if (due.value() > now || index < 0) {
            due = index < 0 ? member.operatorAnswersDue.erase(due) : std::next(due);
            continue;
        }
        QJsonObject message = member.messages.at(index).toObject();
        QJsonArray thread = message.value(u"thread").toArray();
        thread.append(QJsonObject{
            {u"flag"_s, u"admin"_s},
            {u"date"_s, QDateTime::fromMSecsSinceEpoch(due.value()).toString(u"yyyy-MM-dd HH:mm:ss")},
            {u"message"_s, u"您好，已收到您的消息，客服会尽快为您处理。"_s}});
        message.insert(u"thread", thread);
        message.insert(u"player_unread", u"1"_s);
        member.messages.replace(index, message);
        due = member.operatorAnswersDue.erase(due);
    }
}

// The thread as the platform sends it: newest first.
QJsonArray newestFirst(const QJsonArray &thread) {
    // prepend puts each later entry before the earlier ones, so [a, b, c] becomes [c, b, a].
    QJsonArray reversed;
    for (const QJsonValue &entry : thread)
        reversed.prepend(entry);
    return reversed;
}

// Answers that have come due are delivered first, so both the inbox and a single thread include
// them. Without a messageId the whole inbox is listed; with one, that message is marked read
// (player_unread "0") and its thread is returned newest first.
ApiReply messages(DemoState &, Member *member, const ApiCall &call) {
    deliverOperatorAnswers(*member);
    const QString id = call.field(u"messageId"_s);
    if (id.isEmpty()) {
        QJsonArray inbox;
        for (const QJsonValue &message : member->messages)
            inbox.append(inboxEntry(*member, message.toObject()));
        return ApiReply::ok(QJsonObject{{u"messages"_s, inbox}});
    }
    const qsizetype index = messageIndex(*member, id);
    if (index < 0)
        return ApiReply::fail(DemoCode::NotFound, u"消息不存在"_s);
    QJsonObject message = member->messages.at(index).toObject();
    message.insert(u"player_unread", u"0"_s);
    member->messages.replace(index, message);
    return ApiReply::ok(newestFirst(message.value(u"thread").toArray()));
}

// The emptiness check uses the trimmed text, but the stored text is the field exactly as sent. A
// due time is set only when operatorAnswerMs is positive and no answer is pending for this
// message, so several messages before the answer get a single answer timed from the first. With
// operatorAnswerMs at 30000 and a message at 10:00:00, the answer is dated 10:00:30 and shows up
// at the next messages call after that.
ApiReply addMessage(DemoState &state, Member *member, const ApiCall &call) {
    const QString text = call.field(u"message"_s).trimmed();
    if (text.isEmpty())
        return ApiReply::fail(DemoCode::BadField, u"请输入消息内容"_s);
    const qsizetype index = messageIndex(*member, call.field(u"messageId"_s));
    if (index < 0)
        return ApiReply::fail(DemoCode::NotFound, u"消息不存在"_s);
    QJsonObject message = member->messages.at(index).toObject();
    QJsonArray thread = message.value(u"thread").toArray();
    thread.append(QJsonObject{
        {u"flag"_s, u"player"_s}, {u"date"_s, DemoState::now()}, {u"message"_s, call.field(u"message"_s)}});
    message.insert(u"thread", thread);
    member->messages.replace(index, message);
    if (state.operatorAnswerMs > 0 &&
        !member->operatorAnswersDue.contains(message.value(u"messageId").toString()))
        member->operatorAnswersDue.insert(message.value(u"messageId").toString(),
                                          QDateTime::currentMSecsSinceEpoch() + state.operatorAnswerMs);
    return ApiReply::ok(QJsonObject(), u"发送成功"_s);
}

} // namespace

// Lists this file's nine handlers with their endpoint names; the second member is true for every
// entry.
QList<ApiEndpoint> profileEndpoints() {
    return {{u"getPlayerProfile"_s, true, &profile},
            {u"updatePlayerProfile2"_s, true, &updateProfile, {u"field"_s, u"value"_s}},
            {u"updatePlayerPassword"_s, true, &updatePassword, {u"password_old"_s, u"password"_s}},
            {u"mailVerifySend"_s, true, &sendVerificationMail},
            {u"mailVerifyStatus"_s, true, &mailStatus},
            {u"playerKycImageList"_s, true, &kycList},
            {u"playerKycImageUpload"_s, true, &kycUpload, {u"id_number"_s}},
            {u"message"_s, true, &messages},
            {u"addMessage"_s, true, &addMessage, {u"messageId"_s, u"message"_s}}};
}
