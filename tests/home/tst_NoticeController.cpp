// The announcement list: equal-width category buttons with the underline under the selected one, and each
// category's announcements as cards whose rows are exactly as tall as their wrapped text needs.
#include "support/screen/ScreenHost.h"

#include "app/model/Theme.h"
#include "app/view/BaseViewController.h"
#include "home/view/NoticeBodyCell.h"
#include "home/view/NoticeController.h"
#include "home/view/NoticeHeaderView.h"
#include "platform/ui/TableView.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The title is filled in so the display test can check that it never shows; only the content and
// the date are used.
std::shared_ptr<HomeAnnouncementsModel> announcement(const QString &content) {
    auto item = std::make_shared<HomeAnnouncementsModel>();
    item->title = u"标题不显示"_s;
    item->content = content;
    item->start_date = u"2026-12-14 08:00:00"_s;
    return item;
}

// Long enough to wrap to three lines at the card's 315-point text width, as the row-height test
// checks.
const QString threeLines = u"尊敬的会员：本平台已启用新的备用域名，请妥善保存，谨防假冒网站。"
                           u"周六周日电子游艺返水比例提升至1.2%，无上限。即日起每天三场红包雨。"_s;

// Three categories: the first has a long and an empty announcement, the second one announcement,
// and the third a markup string followed by plain text.
QList<HomeAnnouncementsSectionModel> categories() {
    return {{u"系统公告"_s, {announcement(threeLines), announcement(QString())}},
            {u"活动公告"_s, {announcement(u"新春红包雨活动开启"_s)}},
            {u"维护公告"_s, {announcement(u"<b>x</b>"_s), announcement(u"PT电子例行维护"_s)}}};
}

// The list pushed on a plain screen in the host's phone window, filled as the home page fills it.
struct NoticeHost {
    ScreenHost &screens;
    NoticeController *screen = nullptr;

    // A plain screen is shown first and the list is pushed on top, with its sections set before
    // the push.
    NoticeHost(ScreenHost &screenHost, const QList<HomeAnnouncementsSectionModel> &sections)
        : screens(screenHost) {
        screens.show(new BaseViewController);
        screen = new NoticeController;
        screen->setSections(sections);
        screens.push(screen);
    }
    NoticeHeaderView *header() const { return screen->headerView(); }
    kit::TableView *table() const { return screen->tableView(); }
    NoticeBodyCell *card(int row) const {
        return static_cast<NoticeBodyCell *>(table()->cellForRow(kit::IndexPath::forRow(row, 0)));
    }
    // The content text of every row, in row order; a reload that added rows twice would show as
    // repeats.
    QStringList shown() const {
        QStringList texts;
        for (int row = 0; row < table()->numberOfRows(0); ++row)
            texts << card(row)->contentLbl()->text();
        return texts;
    }
    // The underline's horizontal centre. With three 125-wide buttons, button i's centre is 125 × i
    // + 62.5.
    qreal lineCentre() const { return header()->line()->x() + header()->line()->width() / 2.0; }
};
} // namespace

class tst_NoticeController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void threeCategoriesShareTheWidth();
    void tappingACategoryMovesTheUnderlineAndShowsItsCards();
    void tappingTheSelectedCategoryReloadsIt();
    void rowsAreTheTextHeightPlus45();
    void serverTextIsShownAsItIs();
    void noCategoriesShowTheTitleOnly();
    void listWorksThroughTheAccessibilityInterface();

private:
    ScreenHost m_host;
};

void tst_NoticeController::initTestCase() {
    QVERIFY(m_host.start(ScreenHost::Platform::None));
}

void tst_NoticeController::init() {
    QVERIFY(m_host.reset());
}

// 375 / 3 = 125 per button, each 44 high. The 25 × 2 underline sits on the bottom edge, where
// `bottom() + 1 = 44` because `QRect::bottom` is top + height - 1. Pixel (62, 43) falls on the
// underline; pixel (62, 5) is the white background above it.
void tst_NoticeController::threeCategoriesShareTheWidth() {
    NoticeHost host(m_host, categories());
    QCOMPARE(host.screen->title(), u"最新公告"_s);
    const QList<SelectableTitleBtn *> buttons = host.header()->buttons();
    QCOMPARE(buttons.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(buttons.at(i)->geometry(), QRect(125 * i, 0, 125, 44));
    QVERIFY(buttons.at(0)->isSelected());
    QCOMPARE(buttons.at(0)->titleColor(), Theme::themeColor());
    QCOMPARE(buttons.at(1)->titleColor(), Theme::lightGray());
    QCOMPARE(host.lineCentre(), 62.5);
    QCOMPARE(host.header()->line()->size(), QSize(25, 2));
    QCOMPARE(host.header()->line()->geometry().bottom() + 1, 44);
    const QImage drawn = host.header()->grab().toImage();
    QCOMPARE(drawn.pixelColor(62, 43), Theme::themeColor());
    QCOMPARE(drawn.pixelColor(62, 5), Theme::white());
    QCOMPARE(host.shown(), QStringList({threeLines, QString()}));
}

// The third button's centre is 250 + 62.5 = 312.5. Only the tapped button stays selected, and its
// two cards replace the first category's.
void tst_NoticeController::tappingACategoryMovesTheUnderlineAndShowsItsCards() {
    NoticeHost host(m_host, categories());
    QTest::mouseClick(host.header()->buttons().at(2), Qt::LeftButton);
    QCOMPARE(host.lineCentre(), 312.5);
    QVERIFY(host.header()->buttons().at(2)->isSelected());
    QVERIFY(!host.header()->buttons().at(0)->isSelected());
    QCOMPARE(host.screen->selectedSection().title, u"维护公告"_s);
    QCOMPARE(host.shown(), QStringList({u"<b>x</b>"_s, u"PT电子例行维护"_s}));
}

// A second tap on the selected button keeps it selected and shows its single card once, not
// doubled.
void tst_NoticeController::tappingTheSelectedCategoryReloadsIt() {
    NoticeHost host(m_host, categories());
    QTest::mouseClick(host.header()->buttons().at(1), Qt::LeftButton);
    QTest::mouseClick(host.header()->buttons().at(1), Qt::LeftButton);
    QVERIFY(host.header()->buttons().at(1)->isSelected());
    QCOMPARE(host.shown(), QStringList({u"新春红包雨活动开启"_s}));
}

// A row is its label height t plus 45, and the same value is stored in the model's `height`. The
// card is 30 higher than t, and the label is inset 15 inside it. For example, if t = 60 the row is
// 105 and the card 90. Empty content gives t = 0, so a 45 row and a 30 card.
void tst_NoticeController::rowsAreTheTextHeightPlus45() {
    NoticeHost host(m_host, categories());
    NoticeBodyCell *long_ = host.card(0);
    const int t = long_->contentLbl()->height();
    const QFontMetricsF metrics(long_->contentLbl()->font());
    // The text wraps to three lines at the card's text width.
    QCOMPARE(long_->contentLbl()->width(), 375 - 60);
    // The lower bound allows one point less than three line spacings, since the label height is a
    // whole number while the line spacing can be fractional.
    QVERIFY2(t >= 3 * metrics.lineSpacing() - 1 && t < 4 * metrics.lineSpacing(),
             qPrintable(QString::number(t)));
    const QRectF row = host.table()->rectForRow(kit::IndexPath::forRow(0, 0));
    QCOMPARE(row.height(), t + 45.0);
    QCOMPARE(host.screen->selectedSection().items.at(0)->height, t + 45.0);
    // The card: 15 in from both sides, 15 below the row's top, t + 30 high.
    QCOMPARE(long_->card()->geometry(), QRect(15, 15, 375 - 30, t + 30));
    QCOMPARE(long_->contentLbl()->geometry(), QRect(15, 15, 375 - 60, t));

    NoticeBodyCell *empty = host.card(1);
    QCOMPARE(host.table()->rectForRow(kit::IndexPath::forRow(1, 0)).height(), 45.0);
    QCOMPARE(empty->card()->height(), 30);
    // The date is filled in but given no place.
    QCOMPARE(empty->dateLbl()->text(), u"2026-12-14 08:00:00"_s);
    QVERIFY(!empty->dateLbl()->isVisible());
}

// Plain-text format shows the markup characters literally, and the hidden title never enters the
// label.
void tst_NoticeController::serverTextIsShownAsItIs() {
    NoticeHost host(m_host, categories());
    QTest::mouseClick(host.header()->buttons().at(2), Qt::LeftButton);
    QLabel *label = host.card(0)->contentLbl();
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), u"<b>x</b>"_s);
    QVERIFY(!label->text().contains(u"标题不显示"_s));
}

// With no sections there are no buttons and no rows, but the screen's title is still set.
void tst_NoticeController::noCategoriesShowTheTitleOnly() {
    NoticeHost host(m_host, {});
    QVERIFY(host.header()->buttons().isEmpty());
    QCOMPARE(host.table()->numberOfRows(0), 0);
    QCOMPARE(host.screen->title(), u"最新公告"_s);
}

// The accessible press selects the second button, which is polled because it may land after the
// call. Each card's accessible name is its content text.
void tst_NoticeController::listWorksThroughTheAccessibilityInterface() {
    NoticeHost host(m_host, categories());
    SelectableTitleBtn *second = host.header()->buttons().at(1);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(second);
    QCOMPARE(button->text(QAccessible::Name), u"活动公告"_s);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(second->isSelected());
    QCOMPARE(host.shown(), QStringList({u"新春红包雨活动开启"_s}));
    QCOMPARE(QAccessible::queryAccessibleInterface(host.card(0))->text(QAccessible::Name),
             u"新春红包雨活动开启"_s);
}

QTEST_MAIN(tst_NoticeController)
#include "tst_NoticeController.moc"
