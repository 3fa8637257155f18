/*
 * Checks RegisterFieldRules::judge without a window. Each judging case starts from the seeded
 * rules, may swap the user name's pattern, and compares the two-part judgement of characters and
 * length. Further cases cover judging with empty rules and how RegisterSettingsViewModel strips a
 * rule's ends into a pattern. Others check decoding a settings reply that picks the default or
 * restricted pattern per field, a backtracking pattern that must still return, and tip texts that
 * ignore the bounds.
 */
#include "member/model/RegisterFieldRules.h"
#include "member/viewmodel/RegisterSettingsViewModel.h"
#include "platform/core/Json.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using Field = RegisterFieldRules::Field;
using Judgement = RegisterFieldRules::Judgement;

// These declarations let the data columns and QFETCH carry Field and Judgement values.
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(Judgement)

namespace {
// The seeded rules of the demo platform: user name 4-16, password 6-20, phone 11-11, personal name 2-10.
RegisterSettingsModel seededRules() {
    RegisterSettingsModel rules;
    // Each rule is min length, max length, then pattern; this pattern is anchored at both ends, so
    // the whole name must be lowercase letters or digits.
    rules.userName = {4, 16, u"^[a-z0-9]+$"_s};
    // The two lookaheads demand at least one digit and one letter somewhere, so "abc123" fits and
    // "abcdef" does not.
    rules.password = {6, 20, u"^(?=.*[0-9])(?=.*[a-zA-Z])[A-Za-z0-9]+$"_s};
    // The phone rule carries only bounds, 11 to 11, so a phone of 10 digits fails on length alone.
    rules.contactNumber = {11, 11};
    rules.firstName = {2, 10};
    return rules;
}

// An unparsable text or a non-object document yields an empty object here, not an error.
kit::Json json(const char *text) {
    return kit::Json(QJsonDocument::fromJson(text).object());
}
} // namespace

class tst_RegisterFieldRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void judging_data();
    void judging();
    void nothingGovernedIsFitBeforeTheRules_data();
    void nothingGovernedIsFitBeforeTheRules();
    void ruleToPattern_data();
    void ruleToPattern();
    void restrictedModeIsChosenPerField_data();
    void restrictedModeIsChosenPerField();
    void pathologicalRuleAnswersAtOnce();
    void tipTextsStayWhateverTheBounds();
};

void tst_RegisterFieldRules::judging_data() {
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("pattern"); // replaces the user name's pattern when not empty
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("charsFit");
    QTest::addColumn<bool>("lengthFit");
    // A null string: an empty pattern column keeps the seeded pattern, and password only matters
    // for the confirmation rows.
    const QString none;

    // The server's bounds decide, not the tip text's 6-12.
    QTest::newRow("name of 14 within 4-16")
        << Field::UserName << none << u"abcdefghij1234"_s << none << true << true;
    // 3 is below the minimum of 4, so only the length half fails; the characters still match.
    QTest::newRow("name of 3") << Field::UserName << none << u"abc"_s << none << true << false;
    QTest::newRow("name of 17") << Field::UserName << none << u"abcdefghijklmnopq"_s << none << true << false;
    QTest::newRow("name with _") << Field::UserName << none << u"ab_cd"_s << none << false << true;
    QTest::newRow("name with capitals") << Field::UserName << none << u"AbCd"_s << none << false << true;
    // The pattern needs at least one character and 0 is below 4, so both halves fail.
    QTest::newRow("empty name") << Field::UserName << none << QString() << none << false << false;
    // An unanchored pattern counts a match anywhere in the text: "abc1" contains a digit, so the
    // characters fit.
    QTest::newRow("unanchored pattern finds a part")
        << Field::UserName << u"[0-9]"_s << u"abc1"_s << none << true << true;
    QTest::newRow("unanchored pattern, no part")
        << Field::UserName << u"[0-9]"_s << u"abcd"_s << none << false << true;
    QTest::newRow("\\u4e00-style rule, ideographs")
        << Field::UserName << u"^[\\u4e00-\\u9fa5a-z]+$"_s << u"张伟abc"_s << none << true << true;
    QTest::newRow("\\u4e00-style rule, a digit")
        << Field::UserName << u"^[\\u4e00-\\u9fa5a-z]+$"_s << u"张伟ab1"_s << none << false << true;
    // Length counts characters, not UTF-16 units: "ab😀" is 3, below 4, though it takes 4 units.
    QTest::newRow("an emoji counts one") << Field::UserName << u"^.+$"_s << u"ab😀"_s << none << true << false;
    // 15 letters plus one character outside the basic plane is 16, at the maximum; counted in
    // UTF-16 units it would be 17 and fail.
    QTest::newRow("a rare ideograph counts one")
        << Field::UserName << u"^.+$"_s << QString(15, u'a') + u"𠀀"_s << none << true << true;
    // A pattern that fails to compile rejects every text, while the length of 4 still fits.
    QTest::newRow("pattern that does not compile")
        << Field::UserName << u"([a-z"_s << u"abcd"_s << none << false << true;

    QTest::newRow("password with letters and digits")
        << Field::Password << none << u"abc123"_s << none << true << true;
    QTest::newRow("password of letters only")
        << Field::Password << none << u"abcdef"_s << none << false << true;
    QTest::newRow("password of 5") << Field::Password << none << u"abc12"_s << none << true << false;

    QTest::newRow("confirmation equal")
        << Field::Confirmation << none << u"abc123"_s << u"abc123"_s << true << true;
    QTest::newRow("confirmation differs")
        << Field::Confirmation << none << u"abc12"_s << u"abc123"_s << false << true;
    // The confirmation only compares with the password, so two empty texts fit on both halves.
    QTest::newRow("two empty texts are equal")
        << Field::Confirmation << none << QString() << QString() << true << true;

    QTest::newRow("two ideographs") << Field::RealName << none << u"张伟"_s << none << true << true;
    QTest::newRow("letters") << Field::RealName << none << u"Wei"_s << none << true << true;
    QTest::newRow("one ideograph") << Field::RealName << none << u"张"_s << none << true << false;
    // A digit, space, underscore or bracket each fails the personal name's characters, while 3
    // characters still fit its 2-10 length.
    for (const QString &bad : {u"张伟1"_s, u"张 伟"_s, u"张_伟"_s, u"张[伟"_s})
        QTest::addRow("name with %s", qPrintable(bad))
            << Field::RealName << none << bad << none << false << true;
    // U+9FA6 is one past the range end, so the characters fail.
    QTest::newRow("ideograph beyond U+9FA5")
        << Field::RealName << none << u"张\u9fa6"_s << none << false << true;

    QTest::newRow("phone of 11") << Field::Phone << none << u"13800138000"_s << none << true << true;
    // Eleven digits fit the length, but a leading 0 fails the characters.
    QTest::newRow("phone starting with 0")
        << Field::Phone << none << u"03800138000"_s << none << false << true;
    QTest::newRow("phone of 10") << Field::Phone << none << u"1380013800"_s << none << true << false;
    QTest::newRow("phone with a letter") << Field::Phone << none << u"1380013800a"_s << none << false << true;

    // Cut from "1234567": 3 and 7 digits fall outside, 4 to 6 fit; these code bounds do not come
    // from the seeded rules.
    for (int digits = 3; digits <= 7; ++digits) {
        const bool fits = digits >= 4 && digits <= 6;
        QTest::addRow("code of %d digits", digits)
            << Field::Code << none << u"1234567"_s.left(digits) << none << true << fits;
    }
    QTest::newRow("code with a letter") << Field::Code << none << u"12a4"_s << none << false << true;
}

void tst_RegisterFieldRules::judging() {
    QFETCH(Field, field);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QString, password);
    QFETCH(bool, charsFit);
    QFETCH(bool, lengthFit);
    // Built fresh for each row, so a swapped pattern cannot leak into the next row.
    RegisterSettingsModel rules = seededRules();
    if (!pattern.isEmpty())
        rules.userName.regex = pattern;
    // The extra parentheses keep the comma inside the braced Judgement from splitting the macro's
    // arguments.
    QCOMPARE(RegisterFieldRules::judge(field, rules, text, password), (Judgement{charsFit, lengthFit}));
}

void tst_RegisterFieldRules::nothingGovernedIsFitBeforeTheRules_data() {
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("user name") << Field::UserName << u"newplayer"_s;
    QTest::newRow("empty user name") << Field::UserName << QString();
    QTest::newRow("password") << Field::Password << u"abc123"_s;
    QTest::newRow("personal name") << Field::RealName << u"张伟"_s;
    QTest::newRow("phone") << Field::Phone << u"13800138000"_s;
}

// Before the rules arrive, or for good when their request fails, the starting rules hold.
void tst_RegisterFieldRules::nothingGovernedIsFitBeforeTheRules() {
    QFETCH(Field, field);
    QFETCH(QString, text);
    // A default-constructed model stands for rules not yet arrived: no governed field fits, not
    // even the empty user name.
    QVERIFY(!RegisterFieldRules::judge(field, RegisterSettingsModel(), text).bothFit());
}

void tst_RegisterFieldRules::ruleToPattern_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("slashes") << u"/^[a-z0-9]+$/"_s << u"^[a-z0-9]+$"_s;
    QTest::newRow("three characters") << u"/a/"_s << u"a"_s;
    // The first and last characters are dropped, so "/a/" gives "a" and a rule of two characters
    // or fewer gives an empty pattern.
    QTest::newRow("two characters") << u"//"_s << QString();
    QTest::newRow("one character") << u"/"_s << QString();
    QTest::newRow("none") << QString() << QString();
    // Each end is removed as a whole character, so a surrogate pair is never split.
    QTest::newRow("an emoji at an end is one character") << u"😀^a$😀"_s << u"^a$"_s;
}

void tst_RegisterFieldRules::ruleToPattern() {
    QFETCH(QString, rule);
    QFETCH(QString, pattern);
    QCOMPARE(RegisterSettingsViewModel::patternFromRule(rule), pattern);
    // An empty pattern never matches, so the characters rule fails for every text.
    if (pattern.isEmpty()) {
        RegisterSettingsModel rules = seededRules();
        rules.userName.regex = pattern;
        QVERIFY(!RegisterFieldRules::judge(Field::UserName, rules, u"abcd"_s).charsFit);
    }
}

void tst_RegisterFieldRules::restrictedModeIsChosenPerField_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("userPattern");
    QTest::addColumn<QString>("passwordPattern");
    QTest::newRow("both restricted") << QByteArray(R"({"username":{"restricted_mode":true},
        "password":{"restricted_mode":true}})")
                                     << u"R"_s << u"r"_s;
    QTest::newRow("user name only") << QByteArray(R"({"username":{"restricted_mode":true}})") << u"R"_s
                                    << u"d"_s;
    QTest::newRow("password only") << QByteArray(R"({"password":{"restricted_mode":true}})") << u"D"_s
                                   << u"r"_s;
    // With no settings, both fields keep their default patterns.
    QTest::newRow("missing") << QByteArray("{}") << u"D"_s << u"d"_s;
}

void tst_RegisterFieldRules::restrictedModeIsChosenPerField() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, userPattern);
    QFETCH(QString, passwordPattern);
    // The user name's min comes as text and its max as a number, the password the other way round,
    // so both spellings are decoded.
    const QByteArray result = R"({"validators":{
        "username":{"min":"4","max":16,"default_regex":"/D/","restrict_regex":"/R/"},
        "password":{"min":6,"max":"20","default_regex":"/d/","restrict_regex":"/r/"},
        "contact_number":{"min":"11","max":"11"}},
        "settings":)" + settings +
                              "}";
    RegisterSettingsViewModel model;
    QVERIFY(model.decodeSettings(json(result.constData())).isSuccess());
    // Patterns read with their slashes stripped: "R" and "r" are the restricted rules, "D" and "d"
    // the defaults.
    QCOMPARE(model.modelData.userName.regex, userPattern);
    QCOMPARE(model.modelData.password.regex, passwordPattern);
    // Bounds sent as numeric texts count; missing keys read as 0.
    QCOMPARE(model.modelData.userName.minLen, 4);
    QCOMPARE(model.modelData.password.maxLen, 20);
    QCOMPARE(model.modelData.contactNumber.maxLen, 11);
    // firstName has no entry under validators, so its bounds read as 0.
    QCOMPARE(model.modelData.firstName.maxLen, 0);
}

// A rule that backtracks without end on a long name gives up at once and counts as no match; without the
// engine's limit this call would not come back.
void tst_RegisterFieldRules::pathologicalRuleAnswersAtOnce() {
    RegisterSettingsModel rules = seededRules();
    // Sixty a's then "!" can never match the trailing $, and the nested + lets the engine retry
    // every split of the a's; the 1-100 bounds keep the length half fitting at 61.
    rules.userName = {1, 100, u"(a+)+$"_s};
    const QString name = QString(60, u'a') + u'!';
    QVERIFY(!RegisterFieldRules::judge(Field::UserName, rules, name).charsFit);
}

void tst_RegisterFieldRules::tipTextsStayWhateverTheBounds() {
    // The length tip keeps its fixed 6-12 while the seeded bounds are 4-16.
    QCOMPARE(RegisterFieldRules::tips(Field::UserName).length, u"用户名 长度必须为6-12之间"_s);
    // The confirmation has no length tip.
    QCOMPARE(RegisterFieldRules::tips(Field::Confirmation).length, QString());
    QCOMPARE(RegisterFieldRules::tips(Field::Phone).chars, u"必须为数字,第一个数字不能使用0"_s);
}

// No widgets are made, so a GUI-less application suffices.
QTEST_GUILESS_MAIN(tst_RegisterFieldRules)
#include "tst_RegisterFieldRules.moc"
