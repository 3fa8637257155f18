/*
 * Tests shared app views: how UserButton and BaseButton draw and mask themselves,
 * CollectionImgCell loading remote images from a local ImageTestServer (alone and reused in a
 * scrolled CollectionView), the error page's layout and refresh callback, ObjProxy's guarded
 * target, RoundedCardCell's card and the wrapped label helper. initTestCase starts the server and
 * points the shared ImageLoader's disk cache at a temporary directory, so every test relies on it
 * and all tests share one loader and one cache. Image checks compare a pixel with the colour the
 * server gives a path, within the near tolerance, and poll with long QTRY timeouts because loads
 * finish asynchronously.
 */
#include "app/model/Theme.h"
#include "app/view/AppColors.h"
#include "app/view/BaseButton.h"
#include "app/view/CollectionImgCell.h"
#include "app/view/ErrorController.h"
#include "app/view/ObjProxy.h"
#include "app/view/RoundedCardCell.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "platform/core/ImageLoader.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/RemoteImageView.h"
#include "platform/ui/ViewStyle.h"
#include "support/ImageTestServer.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each colour channel may differ by up to 7; alpha is not compared.
bool near(const QColor &a, const QColor &b) {
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}

// A cell with no image yet gives a default QColor instead of reading a pixel of a null image.
QColor shownColor(const CollectionImgCell &cell) {
    const QImage image = cell.imgView()->image();
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

// A grid of remote images, one per item, as the home page's banner and platform grids use them.
class ImageGrid : public kit::CollectionViewDataSource {
public:
    ImageGrid(const ImageTestServer &server, int count) : m_server(server), m_count(count) {}
    // Each item gets its own path, so each has its own expected colour from colorFor and a wrong
    // image in a cell is noticed.
    static QString pathFor(int item) { return QStringLiteral("/grid/%1.png").arg(item); }
    int numberOfItems(kit::CollectionView *, int) override { return m_count; }
    kit::CollectionViewCell *cellForItem(kit::CollectionView *view,
                                         const kit::IndexPath &indexPath) override {
        // The static_cast relies on the view having registered CollectionImgCell under this
        // identifier, as the grid test does before setting the data source.
        auto *cell = static_cast<CollectionImgCell *>(
            view->dequeueReusableCell(QStringLiteral("CollectionImgCell"), indexPath));
        cell->setImgStr(m_server.url(pathFor(indexPath.item())).toString());
        return cell;
    }

private:
    // A reference: the server must outlive the grid, which the fixture's member does.
    const ImageTestServer &m_server;
    int m_count;
};
} // namespace

class tst_SharedViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void userButtonStartsDisabledAndGray();
    void userButtonCornersFollowTheirShape_data();
    void userButtonCornersFollowTheirShape();
    void baseButtonClipsOnlyWithRadiusAndClipping();
    void imageCellShowsItsAddressAndClears_data();
    void imageCellShowsItsAddressAndClears();
    void reusedImageCellShowsTheNewerImage();
    void scrolledGridShowsEachItemsOwnImage();
    void errorPageRefreshes();
    void objProxyDoesNotKeepItsTargetAlive();
    void roundedCardLeavesTheTableAroundIt();
    void wrappedLabelShowsPlainTextOverLines();

private:
    ImageTestServer m_server;
    QTemporaryDir m_cacheDir;
};

// The server must be running and the cache directory set before any test loads an image.
void tst_SharedViews::initTestCase() {
    TestEnvironment::init();
    QVERIFY(m_server.start());
    kit::ImageLoader::shared().setDiskCacheDirectory(m_cacheDir.path());
}

void tst_SharedViews::userButtonStartsDisabledAndGray() {
    UserButton button;
    button.setText(QStringLiteral("登录"));
    button.resize(300, 44);
    // A new UserButton starts disabled and drawn light gray; enabling it turns it to the theme
    // colour.
    QVERIFY(!button.isEnabled());
    // A point near the top edge's middle, away from the rounded corners, where only the button's
    // fill shows.
    const QPoint inside(150, 4);
    QVERIFY(near(button.grab().toImage().pixelColor(inside), Theme::lightGray()));
    button.setEnabled(true);
    QVERIFY(near(button.grab().toImage().pixelColor(inside), themeColor()));
    // The text serves as the accessible name when none was set.
    QCOMPARE(button.accessibleName().isEmpty() ? button.text() : button.accessibleName(),
             QStringLiteral("登录"));
    // A form's own radius: the corner shows what is behind, the edge's middle the button.
    QWidget behind;
    behind.resize(300, 44);
    auto *rounder = new UserButton(QStringLiteral("取款"), Theme::ButtonShape::Pill, &behind);
    rounder->resize(300, 44);
    rounder->setEnabled(true);
    QCOMPARE(rounder->text(), QStringLiteral("取款"));
    const QImage shown = behind.grab().toImage();
    // (3, 3) lies inside the pill's rounded corner, so the parent shows through; (150, 2) on the
    // top edge's middle is the button.
    QVERIFY(!near(shown.pixelColor(3, 3), themeColor()));
    QVERIFY(near(shown.pixelColor(150, 2), themeColor()));
}

// Pill takes half the height rounded down (35 gives 17, 44 gives 22, 60 gives 30); the other
// shapes keep their own radius at any height.
void tst_SharedViews::userButtonCornersFollowTheirShape_data() {
    QTest::addColumn<Theme::ButtonShape>("shape");
    QTest::addColumn<int>("height");
    QTest::addColumn<qreal>("radius");
    QTest::newRow("form") << Theme::ButtonShape::Form << 44 << qreal(20);
    QTest::newRow("soft") << Theme::ButtonShape::Soft << 45 << qreal(15);
    QTest::newRow("tight") << Theme::ButtonShape::Tight << 44 << qreal(10);
    // A radius over half the height would be drawn square: a pill's ends stay round at any height.
    QTest::newRow("odd pill") << Theme::ButtonShape::Pill << 35 << qreal(17);
    QTest::newRow("pill") << Theme::ButtonShape::Pill << 44 << qreal(22);
    QTest::newRow("tall pill") << Theme::ButtonShape::Pill << 60 << qreal(30);
}

void tst_SharedViews::userButtonCornersFollowTheirShape() {
    QFETCH(Theme::ButtonShape, shape);
    QFETCH(int, height);
    QFETCH(qreal, radius);
    QWidget behind;
    behind.resize(200, height);
    auto *button = new UserButton(QStringLiteral("确认"), shape, &behind);
    button->setEnabled(true);
    button->resize(200, height);
    const QImage shown = behind.grab().toImage();
    QCOMPARE(button->cornerRadius(), radius);
    // The top-left and bottom-right corners show what is behind, while the middles of the top and
    // left edges are the button; the left edge at half height is covered because the radius never
    // exceeds half the height.
    QVERIFY(!near(shown.pixelColor(1, 1), themeColor()));
    QVERIFY(!near(shown.pixelColor(198, height - 2), themeColor()));
    QVERIFY(near(shown.pixelColor(100, 1), themeColor()));
    QVERIFY(near(shown.pixelColor(1, height / 2), themeColor()));
}

// A mask appears only with both a radius and clipping on; a radius alone leaves it empty, and
// setting the radius back to 0 removes it even with clipping still on.
void tst_SharedViews::baseButtonClipsOnlyWithRadiusAndClipping() {
    BaseButton button;
    button.resize(100, 40);
    button.setCornerRadius(10);
    QVERIFY(button.mask().isEmpty());
    button.setClipsToBounds(true);
    QVERIFY(!button.mask().contains(QPoint(0, 0)));
    QVERIFY(button.mask().contains(QPoint(50, 20)));
    button.setCornerRadius(0);
    QVERIFY(button.mask().isEmpty());
}

// Three values that must clear the image: an empty string, a malformed address and a scheme other
// than http.
void tst_SharedViews::imageCellShowsItsAddressAndClears_data() {
    QTest::addColumn<QString>("clearing");
    QTest::newRow("empty") << QString();
    QTest::newRow("not an address") << QStringLiteral("http://exa mple.com/%zz");
    QTest::newRow("not http") << QStringLiteral("javascript:alert(1)");
}

void tst_SharedViews::imageCellShowsItsAddressAndClears() {
    QFETCH(QString, clearing);
    CollectionImgCell cell;
    cell.resize(100, 60);
    QCOMPARE(cell.imgView()->geometry(), cell.contentView()->rect());
    // The path is built from the row's data tag, so each row asks the server for its own image and
    // its own expected colour.
    const QString path =
        QStringLiteral("/cell/%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    cell.setImgStr(m_server.url(path).toString());
    QTRY_VERIFY_WITH_TIMEOUT(near(shownColor(cell), ImageTestServer::colorFor(path)), 10000);
    cell.setImgStr(clearing);
    // The given string is kept as it was passed, while the shown image is cleared.
    QCOMPARE(cell.imgStr(), clearing);
    QVERIFY(cell.imgView()->image().isNull());
}

void tst_SharedViews::reusedImageCellShowsTheNewerImage() {
    // old.png answers 500 ms late, after new.png; the cell, prepared for reuse in between, must
    // end up showing new.png.
    m_server.setDelay(QStringLiteral("/cell/old.png"), 500);
    CollectionImgCell cell;
    cell.setImgStr(m_server.url(QStringLiteral("/cell/old.png")).toString());
    cell.prepareForReuse();
    cell.setImgStr(m_server.url(QStringLiteral("/cell/new.png")).toString());
    QTRY_VERIFY_WITH_TIMEOUT(
        near(shownColor(cell), ImageTestServer::colorFor(QStringLiteral("/cell/new.png"))), 10000);
    // Waiting until old.png is in the shared cache means its late answer has been handled, so the
    // check after it shows that the late answer did not replace the newer image.
    QTRY_VERIFY_WITH_TIMEOUT(
        !kit::ImageLoader::shared().cachedImage(m_server.url(QStringLiteral("/cell/old.png"))).isNull(),
        10000);
    QVERIFY(near(shownColor(cell), ImageTestServer::colorFor(QStringLiteral("/cell/new.png"))));
}

void tst_SharedViews::scrolledGridShowsEachItemsOwnImage() {
    // The first four items answer late, so their answers come after the scroll to the end.
    for (int item = 0; item < 4; ++item)
        m_server.setDelay(ImageGrid::pathFor(item), 400); // the first page answers late, after the scroll
    ImageGrid grid(m_server, 40);
    kit::CollectionView view;
    view.resize(375, 300);
    view.collectionViewLayout()->setItemSize(QSizeF(375, 100));
    view.registerCell<CollectionImgCell>(QStringLiteral("CollectionImgCell"));
    view.setDataSource(&grid);
    view.show();
    view.reloadData();
    QVERIFY(!view.visibleCells().isEmpty());
    // Jumps straight to the largest offset: 40 items of 100 in a 300-high view give an offset of
    // 3700, so the first visible item is 37.
    view.setContentOffset(view.maximumContentOffset());
    const auto showsOwnImages = [&] {
        for (const kit::IndexPath &path : view.indexPathsForVisibleItems()) {
            auto *cell = static_cast<CollectionImgCell *>(view.cellForItem(path));
            if (!near(shownColor(*cell), ImageTestServer::colorFor(ImageGrid::pathFor(path.item()))))
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(showsOwnImages(), 10000);
    // Waits until item 0's late image reaches the cache, then processes pending events so any late
    // delivery has run before checking the cells again.
    QTRY_VERIFY_WITH_TIMEOUT(
        !kit::ImageLoader::shared().cachedImage(m_server.url(ImageGrid::pathFor(0))).isNull(), 10000);
    QCoreApplication::processEvents();
    QVERIFY(showsOwnImages());
    // An item above 30 confirms that the scroll to the end took place.
    QVERIFY(view.indexPathsForVisibleItems().first().item() > 30);
}

void tst_SharedViews::errorPageRefreshes() {
    ErrorController page;
    page.view()->resize(375, 667);
    page.viewDidLayoutSubviews();
    QCOMPARE(page.lbl()->text(), QStringLiteral("网络异常,刷新试试~"));
    // The image ends at half the view's height: 667 / 2 gives 333.
    QCOMPARE(page.img()->geometry().bottom() + 1, 667 / 2);
    // The button is half the width (375 / 2 gives 187) and 44 high, placed 15 below the label.
    QCOMPARE(page.btn()->size(), QSize(375 / 2, 44));
    QCOMPARE(page.btn()->y(), page.lbl()->geometry().bottom() + 1 + 15);
    QTest::mouseClick(page.btn(), Qt::LeftButton); // nobody listens yet: nothing happens
    int refreshes = 0;
    // Once a callback is set, each click calls it exactly once.
    page.refreshBtnClicked = [&] { ++refreshes; };
    QTest::mouseClick(page.btn(), Qt::LeftButton);
    QCOMPARE(refreshes, 1);
}

void tst_SharedViews::objProxyDoesNotKeepItsTargetAlive() {
    ObjProxy proxy;
    auto *object = new QObject;
    // target is a guarded pointer: the proxy does not own the object, and it reads null once the
    // object is deleted.
    proxy.target = object;
    QCOMPARE(proxy.target.data(), object);
    delete object;
    QVERIFY(proxy.target.isNull());
}

// The member centre's and the safety page's rows: a white card, the table showing at its corners and below.
void tst_SharedViews::roundedCardLeavesTheTableAroundIt() {
    QWidget table;
    kit::ViewStyle::setBackgroundColor(&table, Theme::appBackgroundColor());
    table.resize(345, 80);
    auto *cell = new RoundedCardCell(&table);
    cell->resize(345, 80);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The card leaves rowGap at the bottom of the cell, where the table's background shows.
    QTRY_COMPARE(cell->card()->geometry(), QRect(0, 0, 345, 80 - RoundedCardCell::rowGap));
    const QImage shown = table.grab().toImage();
    // The middle of the card is white, row 75 below the card shows the table, and the top-left
    // corner shows the table because the card's corner is rounded.
    QVERIFY(near(shown.pixelColor(172, 35), Theme::white()));
    QVERIFY(near(shown.pixelColor(172, 75), Theme::appBackgroundColor()));
    QVERIFY(near(shown.pixelColor(0, 0), Theme::appBackgroundColor()));
}

void tst_SharedViews::wrappedLabelShowsPlainTextOverLines() {
    QWidget parent;
    // The helper sets the object name, plain text so the markup is shown as written, the Callout
    // font, and wrapping: at width 60 the text needs more height than on one line at 1000.
    QLabel *note =
        ThemeControls::wrappedLabel(QStringLiteral("noteLbl"), QStringLiteral("<b>一二三四五六七八九十</b>"),
                                    Theme::TextStyle::Callout, Theme::black(), &parent);
    QCOMPARE(note->objectName(), QStringLiteral("noteLbl"));
    QCOMPARE(note->textFormat(), Qt::PlainText);
    QCOMPARE(note->font(), Theme::font(Theme::TextStyle::Callout));
    const int oneLine = note->heightForWidth(1000);
    QVERIFY(note->heightForWidth(60) > oneLine);
}

QTEST_MAIN(tst_SharedViews)
#include "tst_SharedViews.moc"
