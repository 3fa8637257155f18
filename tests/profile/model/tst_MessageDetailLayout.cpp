/*
 * Checks the frames that prepare gives one message row under fixed text metrics, and that the
 * thread view model turns a newest-first reply into oldest-first rows. Each case builds its model
 * through prepared. The date row, avatar and bubble are compared with rectangles worked out by
 * hand from 15-wide characters and 18-high lines on a 375-wide screen.
 */
#include "platform/core/Json.h"
#include "profile/model/MessageDetailBodyModel.h"
#include "profile/viewmodel/MessageDetailBodyViewModel.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr qreal screenWidth = 375;

// Every character 15 wide and every line 18 high, wrapped at the given width.
MessageLayoutMetrics fixedMetrics() {
    // Width is min(natural, maxWidth) and height is 18 per line, with at least one line even for
    // empty text. For example, 30 characters at 187.5 measure 450 wide, and ceil(2.4) gives 3
    // lines, so the text is 187.5 × 54.
    return {screenWidth, [](const QString &text, qreal maxWidth) {
                const qreal natural = text.size() * 15.0;
                const qreal lines = std::max(1.0, std::ceil(natural / maxWidth));
                return QSizeF(std::min(natural, maxWidth), 18 * lines);
            }};
}

// Each call prepares a fresh model, so nothing carries over from one call to the next.
MessageDetailBodyModel prepared(const QString &date, const QString &message, const QString &flag) {
    MessageDetailBodyModel model;
    model.date = date;
    model.message = message;
    model.flag = flag;
    model.prepare(fixedMetrics());
    return model;
}
} // namespace

// Where a thread's rows put the date, the avatar and the bubble.
class tst_MessageDetailLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestEnvironment::init(); }
    void frames_data();
    void frames();
    void sameDateTwiceGetsTwoDateRows();
    void threadIsPreparedAndShownOldestFirst();
};

void tst_MessageDetailLayout::frames_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("shownDate");
    QTest::addColumn<QRectF>("dateFrame");
    QTest::addColumn<QRectF>("iconFrame");
    QTest::addColumn<QRectF>("textFrame");
    // After the three inputs, the columns hold what prepare must produce: the shown date, the
    // three frames and the row's height.
    QTest::addColumn<double>("cellHeight");
    // 4 characters: 60 × 18, so the bubble is 100 × 58 and ends below the avatar.
    QTest::newRow("operator, one line")
        << u"2021-03-05 08:09:10"_s << u"您好您好"_s << u"admin"_s << u"03-05 08:09:10"_s
        << QRectF(0, 0, screenWidth, 40) << QRectF(10, 50, 45, 45) << QRectF(65, 50, 100, 58) << 118.0;
    // 30 characters wrap within half the width (187.5) on 3 lines: the bubble ends 10 left of the avatar.
    QTest::newRow("member, long") << u"2021-03-05 08:09:10"_s << QString(30, u'长') << u"player"_s
                                  << u"03-05 08:09:10"_s << QRectF(0, 0, screenWidth, 40)
                                  << QRectF(screenWidth - 55, 50, 45, 45)
                                  << QRectF(screenWidth - 65 - 227.5, 50, 227.5, 94) << 154.0;
    // Without a parsed date there is no date row, so the avatar starts at 10 instead of 50. One
    // character makes a 15 × 18 text and a 55 × 58 bubble, so the row is 10 + 58 + 10 = 78 high.
    QTest::newRow("unparseable date") << u"2021/03/05 08:09"_s << u"好"_s << u"admin"_s << QString()
                                      << QRectF() << QRectF(10, 10, 45, 45) << QRectF(65, 10, 55, 58) << 78.0;
    // Any flag but the operator's is the member's.
    QTest::newRow("unknown flag") << QString() << u"好"_s << u"system"_s << QString() << QRectF()
                                  << QRectF(screenWidth - 55, 10, 45, 45)
                                  << QRectF(screenWidth - 65 - 55, 10, 55, 58) << 78.0;
}

void tst_MessageDetailLayout::frames() {
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(QString, flag);
    const MessageDetailBodyModel model = prepared(date, message, flag);
    QTEST(model.date, "shownDate");
    QTEST(model.dateFrame, "dateFrame");
    QTEST(model.iconFrame, "iconFrame");
    QTEST(model.textFrame, "textFrame");
    QTEST(model.cellHeight, "cellHeight");
    QCOMPARE(model.lastDate, model.date);
    // The bubble is 40 wider than its text, and the text stays within half the screen; the long
    // case meets the limit exactly, since 227.5 − 40 = 187.5.
    QVERIFY(model.textFrame.width() - 40 <= screenWidth / 2);
}

// Two rows prepared apart each keep a 40-high date row, even with the same date.
void tst_MessageDetailLayout::sameDateTwiceGetsTwoDateRows() {
    const auto first = prepared(u"2021-03-05 08:09:10"_s, u"一"_s, u"admin"_s);
    const auto second = prepared(u"2021-03-05 08:09:10"_s, u"二"_s, u"player"_s);
    QCOMPARE(first.dateFrame.height(), 40.0);
    QCOMPARE(second.dateFrame.height(), 40.0);
}

void tst_MessageDetailLayout::threadIsPreparedAndShownOldestFirst() {
    MessageDetailBodyViewModel thread;
    thread.metrics = fixedMetrics();
    const auto result = kit::Json(QJsonDocument::fromJson(R"([
        {"date":"2021-03-05 08:09:12","message":"新","flag":"admin"},
        {"date":"2021-03-05T08:09:11","message":"中","flag":"player"},
        {"date":"2021-03-05 08:09:10","message":"旧","flag":"player"}])")
                                      .array());
    // The reply lists the newest message first, and the rows come out reversed.
    QVERIFY(thread.handleResult(result).isSuccess());
    QCOMPARE(thread.modelData.size(), 3);
    QCOMPARE(thread.modelData.at(0).message, u"旧"_s);
    QCOMPARE(thread.modelData.at(0).date, u"03-05 08:09:10"_s);
    // The middle message's date, written with a T, is not shown, so its row has no date row and
    // its avatar sits at 10.
    QCOMPARE(thread.modelData.at(1).date, QString());
    QCOMPARE(thread.modelData.at(1).iconFrame.top(), 10.0);
    // The newest message's date parses, so its row keeps a date row and its avatar sits below it
    // at 50.
    QCOMPARE(thread.modelData.at(2).iconFrame, QRectF(10, 50, 45, 45));
}

QTEST_MAIN(tst_MessageDetailLayout)
#include "tst_MessageDetailLayout.moc"
