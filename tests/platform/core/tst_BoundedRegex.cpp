// Server patterns end within a fixed budget of work on any text, however they are written; an answer that
// would take longer is no match, and a pattern cannot raise the budget from inside.
#include "platform/core/BoundedRegex.h"

#include <QTest>

using kit::BoundedRegex;
using namespace Qt::StringLiterals;

namespace {
// The most one match may overshoot its budget: the last item's charge, the whole text moved over and a
// back-reference as long as the text.
qint64 allowedWork(qsizetype length) {
    // Worked for a text of 5,000 characters: defaultBudget + 16 + 10,000. The sum is done in
    // qint64 so that a large budget cannot overflow int.
    return BoundedRegex::defaultBudget + 16 + 2 * qint64(length);
}
} // namespace

class tst_BoundedRegex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersAsTheEngineDoes_data();
    void answersAsTheEngineDoes();
    void runawayPatternsGiveUpWithinTheBudget_data();
    void runawayPatternsGiveUpWithinTheBudget();
    void fieldRulesOnLongTextsStayFarBelowTheBudget_data();
    void fieldRulesOnLongTextsStayFarBelowTheBudget();
    void budgetIsTheCallersOnly();
};

// valid is false only for the empty and the non-compiling pattern, and both also give found false.
// No row is allowed to hit the budget.
void tst_BoundedRegex::answersAsTheEngineDoes_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("found");
    QTest::newRow("anywhere") << u"b"_s << u"abc"_s << true << true;
    QTest::newRow("anchored whole") << u"^[a-z0-9]{4,16}$"_s << u"abc123"_s << true << true;
    QTest::newRow("anchored, too long") << u"^[a-z0-9]{4,16}$"_s << u"abcdefghijklmnopq"_s << true << false;
    QTest::newRow("look-aheads") << u"^(?=.*\\d)(?=.*[a-z]).{6,16}$"_s << u"abc123"_s << true << true;
    QTest::newRow("back-reference") << u"^(ab)\\1$"_s << u"abab"_s << true << true;
    // Python-style named groups, (?P<x>…) and (?P=x), must compile and match.
    QTest::newRow("named back-reference") << u"^(?P<x>a)(?P=x)$"_s << u"aa"_s << true << true;
    // \w must match Chinese letters, so the engine has to treat the text as Unicode, not as ASCII.
    QTest::newRow("letters of any script") << u"^\\w{2,5}$"_s << u"李雷"_s << true << true;
    QTest::newRow("code point") << u"^[\\x{4e00}-\\x{9fa5}]+$"_s << u"中文"_s << true << true;
    // A null QString subject is matched as the empty text, so ^$ finds it.
    QTest::newRow("empty subject") << u"^$"_s << QString() << true << true;
    // An empty pattern counts as invalid, and matching with it finds nothing.
    QTest::newRow("empty pattern") << QString() << u"abc"_s << false << false;
    QTest::newRow("does not compile") << u"(a"_s << u"a"_s << false << false;
    // A lone high surrogate before 'a' makes the whole text give no match, even though 'a' is in
    // it; this is not reported as over budget.
    QTest::newRow("lone surrogate") << u"a"_s << QString(QChar(0xd800)) + u'a' << true << false;
}

void tst_BoundedRegex::answersAsTheEngineDoes() {
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(bool, valid);
    QFETCH(bool, found);
    const BoundedRegex regex(pattern);
    QCOMPARE(regex.isValid(), valid);
    const BoundedRegex::Match match = regex.match(subject);
    QCOMPARE(match.found, found);
    // None of these cases come near the budget, so each answer is the engine's own.
    QVERIFY(!match.overBudget);
}

void tst_BoundedRegex::runawayPatternsGiveUpWithinTheBudget_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    // Each subject is a run of 'a' ended by '!'. The '$' can never follow the run, so the engine
    // tries every split before it fails.
    const QString a5000 = QString(4999, u'a') + u'!';
    const QString a32767 = QString(32766, u'a') + u'!';
    QTest::newRow("back-reference, 5,000") << u"(a*)\\1$"_s << a5000;
    QTest::newRow("back-reference, 32,767") << u"(a*)\\1$"_s << a32767;
    QTest::newRow("word back-reference, 5,000") << u"(\\w*)\\1$"_s << a5000;
    QTest::newRow("word back-reference, 32,767") << u"(\\w*)\\1$"_s << a32767;
    // At each position, the look-ahead scans forward to the 'x', so the work grows with the square
    // of the length.
    QTest::newRow("look-ahead in a repeat, 2,002") << u"(?:(?=.*x).)*$"_s << QString(2000, u'a') + u"xb";
    QTest::newRow("look-ahead in a repeat, 32,767") << u"(?:(?=.*x).)*$"_s << QString(32765, u'a') + u"xb";
    QTest::newRow("nested repeat, 32,767") << u"(a+)+$"_s << a32767;
    QTest::newRow("nested repeat of words, 32,767") << u"^(\\w+\\s?)*$"_s << a32767;
    // PCRE2's in-pattern limit settings at the start of a pattern must not lift the caller's
    // budget.
    QTest::newRow("limit raised inside, 32,767") << u"(*LIMIT_MATCH=4000000000)(a+)+$"_s << a32767;
    QTest::newRow("limits raised inside, 32,767")
        << u"(*LIMIT_HEAP=4000000000)(*LIMIT_DEPTH=4000000000)(*NO_START_OPT)(a*)\\1$"_s << a32767;
}

void tst_BoundedRegex::runawayPatternsGiveUpWithinTheBudget() {
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    const BoundedRegex regex(pattern);
    QVERIFY(regex.isValid());
    const BoundedRegex::Match match = regex.match(subject);
    // Giving up counts as no match and sets overBudget; by then, work may exceed the budget only
    // by allowedWork's margin.
    QVERIFY(!match.found);
    QVERIFY(match.overBudget);
    // On failure, the message prints the work actually spent.
    QVERIFY2(match.work <= allowedWork(subject.size()), qPrintable(QString::number(match.work)));
}

void tst_BoundedRegex::fieldRulesOnLongTextsStayFarBelowTheBudget_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("found");
    // 32,767 characters is the length used for every long row.
    const QString letters(32767, u'a');
    QTest::newRow("user name") << u"^[a-z0-9]{4,16}$"_s << letters << false;
    QTest::newRow("password, digit at the end")
        << u"^(?=.*\\d)(?=.*[a-z]).{6,16}$"_s << QString(32766, u'a') + u'1' << false;
    // Unanchored, with the digit first, both look-aheads succeed at position 0, so the rest of the
    // text is never needed.
    QTest::newRow("password, digit at the start")
        << u"(?=.*\\d)(?=.*[a-z])"_s << u'1' + QString(32766, u'a') << true;
    QTest::newRow("a letter somewhere") << u"[a-z]"_s << QString(32766, u'1') + u'a' << true;
    // A run of 32,767 ones fails the 11-digit phone rule because of its length, and must still
    // cost little.
    QTest::newRow("phone") << u"^1[3-9]\\d{9}$"_s << QString(32767, u'1') << false;
    QTest::newRow("Chinese name") << u"^[\\x{4e00}-\\x{9fa5}·]{2,20}$"_s << QString(32767, u'中') << false;
}

// A quarter of the budget is the most these use: the budget leaves room for any sensible rule.
void tst_BoundedRegex::fieldRulesOnLongTextsStayFarBelowTheBudget() {
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(bool, found);
    const BoundedRegex::Match match = BoundedRegex(pattern).match(subject);
    QCOMPARE(match.found, found);
    QVERIFY(!match.overBudget);
    // Worked: every row has to stay at or below defaultBudget / 4 units of work.
    QVERIFY2(match.work <= BoundedRegex::defaultBudget / 4, qPrintable(QString::number(match.work)));
}

void tst_BoundedRegex::budgetIsTheCallersOnly() {
    const QString subject = QString(40, u'a') + u'!';
    // (a+)+$ on 40 'a' and a '!' backtracks through about 2^40 splits, far more than a budget of
    // 1000 allows.
    const BoundedRegex regex(u"(a+)+$"_s);
    // The second argument sets the budget for this call only.
    const BoundedRegex::Match small = regex.match(subject, 1000);
    QVERIFY(small.overBudget);
    // Ceiling for this text: 1000 + 16 + 2 × 41 = 1098.
    QVERIFY(small.work <= 1000 + 16 + 2 * subject.size());
    // The same pattern asking for more from inside gets no more.
    const BoundedRegex::Match raised = BoundedRegex(u"(*LIMIT_MATCH=100000000)(a+)+$"_s).match(subject, 1000);
    // The pattern's own match limit of 100,000,000 is ignored; the caller's 1000 still applies.
    QVERIFY(raised.overBudget);
    QVERIFY(raised.work <= 1000 + 16 + 2 * subject.size());
    // Short texts fit easily: the answer is the engine's.
    QVERIFY(!regex.match(u"aaa!"_s).overBudget);
    QVERIFY(regex.match(u"aaaa"_s).found);
}

QTEST_APPLESS_MAIN(tst_BoundedRegex)
#include "tst_BoundedRegex.moc"
