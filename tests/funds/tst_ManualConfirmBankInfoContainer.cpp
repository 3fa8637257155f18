// The receiving-account card against the demo platform: rows, the opening-bank row, copying, and the QR
// picture with its long press.
#include "support/screen/ScreenHost.h"

#include "app/view/BaseViewController.h"
#include "funds/view/ManualConfirmBankInfoContainer.h"
#include "funds/view/ManualConfirmBankInfoView.h"
#include "funds/view/ManualConfirmQrCodeView.h"
#include "platform/core/ImageLoader.h"
#include "platform/core/PhotoAlbum.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/web/Pasteboard.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kit::anchors;

namespace {
// Drives ManualConfirmBankInfoContainer against the demo platform that ScreenHost runs. Each test
// builds a ManualConfirmBodyModel with account() and places a card under a bare BaseViewController
// through showCard(). It then checks the rows and heights, the copy buttons, and the QR picture
// with its long press. init() empties the shared ImageLoader's memory cache and points its disk
// cache at a new temporary directory before every test, so a picture comes from the network unless
// one test loads the same address twice. QR tests wait for qrcodeView()->image() to be non-null
// before pressing, and replyMs bounds each wait for a network reply.
constexpr int replyMs = 20000;

// Builds the account every test starts from. Only the branch and the picture address vary, because
// those two decide which optional rows the card shows and so its height. secureId "M0007" is what
// the remark row must show.
ManualConfirmBodyModel account(const QString &branch, const QString &image) {
    ManualConfirmBodyModel item;
    item.title = u"中国工商银行"_s;
    item.bank = u"工商银行深圳分行"_s;
    item.branch = branch;
    item.account_number = u"6222 0240 0012 3456 789"_s;
    item.account_name = u"深圳市鑫盛贸易有限公司"_s;
    item.secureId = u"M0007"_s;
    item.accountImage = image;
    return item;
}

// Returns the action interface of the widget's accessible interface, the route a screen reader
// takes to press a control or open its menu.
QAccessibleActionInterface *actions(QObject *control) {
    return QAccessible::queryAccessibleInterface(control)->actionInterface();
}
} // namespace

class tst_ManualConfirmBankInfoContainer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void rowsShowTheAccount_data();
    void rowsShowTheAccount();
    void copyPutsTheValueOnThePasteboard_data();
    void copyPutsTheValueOnThePasteboard();
    void longPressOffersTheLoadedPicture();
    void pressBeforeThePictureHasLoadedDoesNothing();
    void nonWebAddressShowsNothingAndIgnoresThePress_data();
    void nonWebAddressShowsNothingAndIgnoresThePress();
    void savedPictureDecodesToTheAccountsData_data();
    void savedPictureDecodesToTheAccountsData();
    void secondCardLoadsThePictureFromTheCache();
    void everyControlWorksThroughAccessibility();

private:
    ManualConfirmBankInfoContainer *showCard(const ManualConfirmBodyModel &item);
    // The picture address on the demo platform for a channel's QR code; "401" gives the base URL
    // followed by /images/qr/401.png, the same path the cache test counts requests for.
    QString qrAddress(const QString &bankTypeId) const {
        return m_host.demo.baseUrl() + u"/images/qr/%1.png"_s.arg(bankTypeId);
    }

    // Owns the demo platform (m_host.demo) and the screen stack; it is started once in
    // initTestCase and reset before each test.
    ScreenHost m_host;
    // Installed as the pasteboard in initTestCase, so every copy lands here where the tests can
    // read it back.
    kit::MemoryPasteboard m_pasteboard;
    // Replaced in each init(); assigning a new one deletes the previous QTemporaryDir, and the
    // previous test's disk cache goes with it.
    std::unique_ptr<QTemporaryDir> m_cacheDir;
};

void tst_ManualConfirmBankInfoContainer::initTestCase() {
    // The platform and the pasteboard are set up once for the run; init() only returns them to a
    // known state between tests.
    QVERIFY(m_host.start());
    kit::Pasteboard::install(&m_pasteboard);
}

void tst_ManualConfirmBankInfoContainer::init() {
    QVERIFY(m_host.reset());
    // Each test starts with nothing cached, in memory or on disk.
    kit::ImageLoader::shared().clearMemoryCache();
    // A fresh directory per test, handed to the loader on the next line so nothing cached on disk
    // survives from an earlier test.
    m_cacheDir = std::make_unique<QTemporaryDir>();
    kit::ImageLoader::shared().setDiskCacheDirectory(m_cacheDir->path());
    // Seeded with a known text so that a copy of an empty value shows as a change: afterwards the
    // pasteboard must read the empty string, not "before".
    m_pasteboard.setString(u"before"_s);
}

ManualConfirmBankInfoContainer *
tst_ManualConfirmBankInfoContainer::showCard(const ManualConfirmBodyModel &item) {
    // Shows an empty screen and anchors the card 15 px in from each side and 64 px from the top.
    // The height comes from heightFor(item) before setItem runs, so the card's own layout has to
    // fit inside it, which the last check of rowsShowTheAccount confirms.
    auto *screen = m_host.show(new BaseViewController);
    auto *card = new ManualConfirmBankInfoContainer(screen->view());
    kit::AnchorLayout::of(screen->view())
        ->place(card)
        .left(leftOf(screen->view()) + 15)
        .right(rightOf(screen->view()) - 15)
        .top(topOf(screen->view()) + 64)
        .height(ManualConfirmBankInfoContainer::heightFor(item));
    card->setItem(item);
    card->show();
    return card;
}

void tst_ManualConfirmBankInfoContainer::rowsShowTheAccount_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("image");
    QTest::addColumn<qreal>("height");
    // Heights start at 280; a branch adds 60 and a picture adds 180, so 280+60=340, 280+180=460
    // and 280+60+180=520. The picture address only matters to the layout by being empty or not.
    QTest::newRow("neither") << QString() << QString() << 280.0;
    QTest::newRow("branch") << u"深圳福田支行"_s << QString() << 340.0;
    QTest::newRow("picture") << QString() << u"http://127.0.0.1:9/qr.png"_s << 460.0;
    QTest::newRow("both") << u"深圳福田支行"_s << u"http://127.0.0.1:9/qr.png"_s << 520.0;
}

void tst_ManualConfirmBankInfoContainer::rowsShowTheAccount() {
    QFETCH(QString, branch);
    QFETCH(QString, image);
    QFETCH(qreal, height);
    const ManualConfirmBodyModel item = account(branch, image);
    // heightFor is static and is checked before any card exists, so the height depends on the item
    // alone.
    QCOMPARE(ManualConfirmBankInfoContainer::heightFor(item), height);
    ManualConfirmBankInfoContainer *card = showCard(item);
    QCOMPARE(card->tipsLbl()->text(), u"银行信息"_s);
    QCOMPARE(card->titleView()->item().value, item.title);
    QCOMPARE(card->noView()->item().key, u"收款卡号"_s);
    QCOMPARE(card->noView()->item().value, item.account_number);
    QCOMPARE(card->nameView()->item().value, item.account_name);
    QCOMPARE(card->remakView()->item().value, u"M0007"_s);
    // The opening-bank row shows the bank, never the branch, and only when there is a branch; without it
    // "备注内容" moves up under "收款姓名".
    QCOMPARE(card->branchView()->isVisible(), !branch.isEmpty());
    QCOMPARE(card->branchView()->item().value, branch.isEmpty() ? QString() : item.bank);
    QCOMPARE(card->branchView()->height(), branch.isEmpty() ? 0 : 60);
    // Rows touch edge to edge. QRect::bottom() is y+height-1, hence the +1, and with a branch the
    // remark row starts 60 px lower than without one.
    QCOMPARE(card->remakView()->y(), card->nameView()->geometry().bottom() + 1 + (branch.isEmpty() ? 0 : 60));
    QCOMPARE(card->qrcodeView()->isVisible(), !image.isEmpty());
    // A card without a picture collapses the picture area to zero height instead of keeping its
    // 150 px.
    QCOMPARE(card->qrcodeView()->height(), image.isEmpty() ? 0 : 150);
    // Everything the card shows fits in the height it is given.
    const QWidget *lowest = image.isEmpty() ? static_cast<QWidget *>(card->remakView()) : card->qrcodeView();
    // bottom() is the last pixel row inside the widget, so it must lie strictly above the card's
    // height.
    QVERIFY(lowest->geometry().bottom() < card->height());
}

void tst_ManualConfirmBankInfoContainer::copyPutsTheValueOnThePasteboard_data() {
    QTest::addColumn<QString>("number");
    // The empty row checks that copying an empty value writes an empty string over the seeded
    // "before", rather than leaving the pasteboard untouched.
    QTest::newRow("card number") << u"6222 0240 0012 3456 789"_s;
    QTest::newRow("empty value") << QString();
}

void tst_ManualConfirmBankInfoContainer::copyPutsTheValueOnThePasteboard() {
    QFETCH(QString, number);
    ManualConfirmBodyModel item = account(QString(), QString());
    item.account_number = number;
    ManualConfirmBankInfoContainer *card = showCard(item);
    // The copy button's accessible name is 复制 followed by the row's key; the accessibility test
    // checks the same rule for every row.
    QCOMPARE(card->noView()->copyBtn()->accessibleName(), u"复制收款卡号"_s);
    QTest::mouseClick(card->noView()->copyBtn(), Qt::LeftButton);
    QCOMPARE(m_pasteboard.string(), number);
    // Copying also shows a toast, which overlayTexts lists while it is on screen.
    QVERIFY(m_host.overlayTexts().contains(u"已复制到剪切板"_s));
}

void tst_ManualConfirmBankInfoContainer::longPressOffersTheLoadedPicture() {
    ManualConfirmBankInfoContainer *card = showCard(account(QString(), qrAddress(u"401"_s)));
    QList<QImage> offered;
    // qrcodeLongPress is the card's callback for a long press; collecting each image lets the test
    // count the offers and compare the last one with the shown picture.
    card->qrcodeLongPress = [&](const QImage &image) { offered << image; };
    // Presses are only acted on once a picture has loaded, so the test waits for one first.
    QTRY_VERIFY_WITH_TIMEOUT(!card->qrcodeView()->image().isNull(), replyMs);
    // A short tap is no long press.
    QTest::mouseClick(card->qrcodeView(), Qt::LeftButton);
    // Waiting longer than longPressMs after a plain click shows that the release ended the press
    // before it counted as long.
    QTest::qWait(ManualConfirmQrCodeView::longPressMs + 200);
    QVERIFY(offered.isEmpty());
    // Held for half a second.
    QTest::mousePress(card->qrcodeView(), Qt::LeftButton);
    // The button stays down while QTRY_COMPARE polls, so the offer comes from the hold passing
    // longPressMs.
    QTRY_COMPARE(offered.size(), 1);
    QTest::mouseRelease(card->qrcodeView(), Qt::LeftButton);
    QCOMPARE(offered.first(), card->qrcodeView()->image());
    // The desktop's context-menu click or key.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(10, 10),
                           card->qrcodeView()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(card->qrcodeView(), &menu);
    // A plain compare suffices here: sendEvent delivers the context-menu event directly, and the
    // offer has already been made when it returns.
    QCOMPARE(offered.size(), 2);
}

void tst_ManualConfirmBankInfoContainer::pressBeforeThePictureHasLoadedDoesNothing() {
    // Slows the QR picture reply, so the card is visible for a while with no image yet.
    QVERIFY(m_host.demo.setFault(u"/images/qr/"_s, u"slow"_s, 1, 3000));
    ManualConfirmBankInfoContainer *card = showCard(account(QString(), qrAddress(u"301"_s)));
    int offered = 0;
    card->qrcodeLongPress = [&](const QImage &) { ++offered; };
    QVERIFY(card->qrcodeView()->isVisible());
    QVERIFY(card->qrcodeView()->image().isNull());
    // The show-menu action is the accessible way to reach the long-press offer, and before the
    // image arrives it must offer nothing.
    actions(card->qrcodeView())->doAction(QAccessibleActionInterface::showMenuAction());
    QTest::qWait(100);
    QCOMPARE(offered, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!card->qrcodeView()->image().isNull(), replyMs);
    // Once the picture has loaded, the same action offers it.
    actions(card->qrcodeView())->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_COMPARE(offered, 1);
}

void tst_ManualConfirmBankInfoContainer::nonWebAddressShowsNothingAndIgnoresThePress_data() {
    QTest::addColumn<bool>("localFile");
    QTest::addColumn<QString>("address");
    // Two addresses the loader does not fetch: a file: URL of a real PNG, and text that is no URL
    // at all.
    QTest::newRow("a real picture's file address") << true << QString();
    QTest::newRow("not an address") << false << u"::no address::"_s;
}

void tst_ManualConfirmBankInfoContainer::nonWebAddressShowsNothingAndIgnoresThePress() {
    QFETCH(bool, localFile);
    QFETCH(QString, address);
    QTemporaryDir dir;
    // The file address points at a real 60×60 image, so a view that stays empty shows the address
    // is refused for what it is, not for a missing file.
    if (localFile) {
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save(dir.filePath(u"qr.png"_s)));
        address = QUrl::fromLocalFile(dir.filePath(u"qr.png"_s)).toString();
    }
    ManualConfirmBankInfoContainer *card = showCard(account(QString(), address));
    int offered = 0;
    card->qrcodeLongPress = [&](const QImage &) { ++offered; };
    // The area is there, 150 × 150, and stays empty.
    QCOMPARE(card->qrcodeView()->size(), QSize(150, 150));
    // Gives any load time to land before checking that none did.
    QTest::qWait(300);
    QVERIFY(card->qrcodeView()->image().isNull());
    // A press action on a view without a picture must not reach qrcodeLongPress.
    actions(card->qrcodeView())->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(100);
    QCOMPARE(offered, 0);
}

void tst_ManualConfirmBankInfoContainer::savedPictureDecodesToTheAccountsData_data() {
    QTest::addColumn<QString>("bankTypeId");
    QTest::addColumn<QString>("data");
    // Each demo channel's QR picture encodes the data of its account; the bank channel's holds a
    // card number and an account name on two lines.
    QTest::newRow("bank") << u"302"_s << u"6214 8300 0987 6543\n广州市恒达科技有限公司"_s;
    QTest::newRow("coin") << u"401"_s << u"TXyz9QdemoWa11etAddre55ForTronUSDT"_s;
}

// What the card offers is the picture as loaded: saved as the album saves it, it still reads back.
void tst_ManualConfirmBankInfoContainer::savedPictureDecodesToTheAccountsData() {
    QFETCH(QString, bankTypeId);
    QFETCH(QString, data);
    ManualConfirmBankInfoContainer *card = showCard(account(QString(), qrAddress(bankTypeId)));
    QTRY_VERIFY_WITH_TIMEOUT(!card->qrcodeView()->image().isNull(), replyMs);
    QImage offered;
    card->qrcodeLongPress = [&](const QImage &image) { offered = image; };
    // Runs the long-press path directly, without a timed mouse hold.
    card->longGesture();
    QTemporaryDir dir;
    kit::DesktopPhotoAlbum album;
    // Saved through a DesktopPhotoAlbum into a folder of its own, so the file is written the way
    // the album writes it.
    album.setFolder(dir.path());
    QString error;
    // save returns the path of the written file, or an empty string with error filled in, which
    // the QVERIFY2 below prints.
    const QString path = album.save(offered, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    QVERIFY2(!zbarimg.isEmpty(), "zbarimg (Debian's zbar-tools) is needed; scripts/deps.sh installs it");
    QProcess decoder;
    // --raw prints only the decoded data and -q drops the status lines; -Sbinary leaves the bytes
    // as they are, so the output compares as UTF-8.
    decoder.start(zbarimg, {u"--raw"_s, u"-q"_s, u"-Sbinary"_s, path});
    QVERIFY(decoder.waitForFinished(20000));
    // In binary mode the data comes as it is, without a line end of its own.
    QCOMPARE(QString::fromUtf8(decoder.readAllStandardOutput()), data);
}

void tst_ManualConfirmBankInfoContainer::secondCardLoadsThePictureFromTheCache() {
    // The branch only changes the layout here; the picture address is what the cache is tested
    // with.
    const ManualConfirmBodyModel item = account(u"深圳福田支行"_s, qrAddress(u"301"_s));
    ManualConfirmBankInfoContainer *first = showCard(item);
    QTRY_VERIFY_WITH_TIMEOUT(!first->qrcodeView()->image().isNull(), replyMs);
    // The first card makes exactly one request for the picture.
    QCOMPARE(m_host.demo.requestCount(u"/images/qr/301.png"_s), 1);
    ManualConfirmBankInfoContainer *second = showCard(item);
    // The second card has its image as soon as it is shown, without waiting, because the loader
    // answers from its cache.
    QVERIFY(!second->qrcodeView()->image().isNull());
    QTest::qWait(200);
    // After a pause the count is still one, so the second card made no request of its own.
    QCOMPARE(m_host.demo.requestCount(u"/images/qr/301.png"_s), 1);
}

void tst_ManualConfirmBankInfoContainer::everyControlWorksThroughAccessibility() {
    ManualConfirmBankInfoContainer *card = showCard(account(u"深圳福田支行"_s, qrAddress(u"301"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(!card->qrcodeView()->image().isNull(), replyMs);
    int offered = 0;
    card->qrcodeLongPress = [&](const QImage &) { ++offered; };
    QAccessibleInterface *qr = QAccessible::queryAccessibleInterface(card->qrcodeView());
    // The QR view is named for screen readers, and its press action leads to the same offer as a
    // long press.
    QCOMPARE(qr->text(QAccessible::Name), u"收款二维码"_s);
    qr->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(offered, 1);
    // Every row has a copy button, including the title, branch and remark rows.
    for (ManualConfirmBankInfoView *row :
         {card->titleView(), card->noView(), card->nameView(), card->branchView(), card->remakView()}) {
        QAccessibleInterface *copy = QAccessible::queryAccessibleInterface(row->copyBtn());
        QCOMPARE(copy->text(QAccessible::Name), u"复制"_s + row->item().key);
        // Reset before each row so that each press has to write its own value.
        m_pasteboard.setString(u"before"_s);
        copy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_pasteboard.string(), row->item().value);
        // The value label reads out the value itself.
        QCOMPARE(QAccessible::queryAccessibleInterface(row->valueLbl())->text(QAccessible::Name),
                 row->item().value);
    }
}

QTEST_MAIN(tst_ManualConfirmBankInfoContainer)
#include "tst_ManualConfirmBankInfoContainer.moc"
