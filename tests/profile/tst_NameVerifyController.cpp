/*
 * Tests the identity verification screen: picking pictures through a stubbed image picker,
 * previewing one in the uploading panel, confirming it into the uploaded grid, and submitting with
 * an ID number to the demo platform's playerKycImageUpload call. initTestCase starts the shared
 * host, points TMPDIR and the image loader's disk cache at temporary folders so leftovers can be
 * counted, and writes three solid-colour 60 by 40 PNG fixtures. init resets the host, logs in the
 * demo member and grants photo library access, and cleanup drops the stubbed chooser. pick drives
 * the whole picker path from tab to action sheet; pickAndConfirm adds the confirm step, which
 * moves the preview into the grid.
 */
#include "SafetyScreenHost.h"

#include "support/KitGestures.h"

#include "app/view/form/TitledField.h"
#include "platform/core/ImageLoader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/RemoteImageView.h"
#include "platform/ui/TableView.h"
#include "profile/view/NameVerifyController.h"
#include "profile/view/NameVerifyUploadedCell.h"
#include "profile/view/NameVerifyUploadedContainer.h"
#include "profile/view/NameVerifyUploadingContainer.h"
#include "profile/view/SafeSetBodyCell.h"
#include "profile/view/SafeSetController.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

using namespace Qt::StringLiterals;
using SafetyScreens::Host;

namespace {
// The number the tests type into the field; the platform stores it as entered.
const QString demoNumber = u"110101199003071234"_s;

// Counts files in folder and in all its subfolders, hidden ones included, so a leftover anywhere
// below is caught; a missing or empty folder gives 0.
int filesUnder(const QString &folder) {
    int count = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

// Encodes image in memory in the given format at quality 90; the array stays empty if saving
// fails.
QByteArray encoded(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// A JPEG whose pixels lie on their side, with an orientation tag (6: turn 90° clockwise) that sets it
// upright: stored 40 wide and 20 high with a red left half, shown 20 wide and 40 high with red on top.
QByteArray rotatedJpeg() {
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    // Columns 0 to 19 of every row are made red: the left half of the 40 px width.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            stored.setPixelColor(x, y, Qt::red);
    const QByteArray jpeg = encoded(stored, "JPEG");
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\0\x2A\0\0\0\x08", 8); // big-endian TIFF header, first directory at 8
    exif += QByteArray("\0\x01", 2);             // one entry
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12); // orientation, short, 1 value: 6
    exif += QByteArray(4, '\0');                                  // no next directory
    QByteArray segment("\xFF\xE1", 2);
    // The segment length counts its own two bytes plus the payload and is stored big-endian, as
    // JPEG requires.
    quint16 length = qToBigEndian(quint16(exif.size() + 2));
    segment += QByteArray(reinterpret_cast<const char *>(&length), 2) + exif;
    // Inserted right after the first two bytes, the start-of-image marker, so the orientation
    // segment comes before all of the encoder's own segments.
    return jpeg.left(2) + segment + jpeg.mid(2);
}
} // namespace

class tst_NameVerifyController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void platformPicturesAloneAreNotEnough();
    void onlyPicturesPickedHereAreSent();
    void numberIsRequiredButSentAsEntered();
    void uploadAsThePlatformReceivesIt();
    void failedUploadStaysAndSendsAgain();
    void secondPressWhileUploadingSendsNothing();
    void uploadedPicturesVerifyTheSafetyPage();
    void gridRemovesPicturesByWhichTheyAre();
    void removingTheOnlyPictureShowsThePlaceholder();
    void removeButtonTakesTapsOnItsWholeArea();
    void previewHeightFollowsThePicture();
    void refusedFilesSayWhy_data();
    void refusedFilesSayWhy();
    void rotatedPictureStaysUpright();
    void picturesLeaveNoFileBehind();
    void everyControlIsReachable();

private:
    NameVerifyController *openScreen(Host &host, const NameVerifyListViewModel::KycImages &onFile = {});
    void pick(NameVerifyController *screen, const QString &file);
    void pickAndConfirm(NameVerifyController *screen, const QString &file);
    QString fixture(const QString &name, const QByteArray &bytes);
    static QList<NameVerifyUploadedCell *> gridCells(NameVerifyController *screen);
    static QList<QColor> gridColours(NameVerifyController *screen);
    QJsonArray uploadedParts() const;

    ScreenHost m_host;
    // Holds the input files written by fixture, including the row files made in
    // refusedFilesSayWhy_data.
    QTemporaryDir m_fixtures;
    // Set as TMPDIR for the app; picturesLeaveNoFileBehind requires it to be empty after an
    // upload.
    QTemporaryDir m_temp;
    // The image loader's disk cache, which must also be left empty after an upload.
    QTemporaryDir m_imageCache;
    // Paths of the colour fixtures written in initTestCase.
    QString m_red, m_green, m_blue;
};

void tst_NameVerifyController::initTestCase() {
    QVERIFY(SafetyScreens::start(m_host));
    // Whatever the app would write for a temporary file lands here, where the test can look.
    qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    // The disk cache gets its own folder for the same reason: anything written there can be
    // counted.
    kit::ImageLoader::shared().setDiskCacheDirectory(m_imageCache.path());
    // Solid 60 by 40 pictures, so any pixel tells which fixture a picture came from, and the 1.5
    // ratio sets the preview height.
    const auto colour = [](const QColor &color) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(color);
        return encoded(image, "PNG");
    };
    m_red = fixture(u"red.png"_s, colour(Qt::red));
    m_green = fixture(u"green.png"_s, colour(Qt::green));
    m_blue = fixture(u"blue.png"_s, colour(Qt::blue));
}

void tst_NameVerifyController::init() {
    QVERIFY(m_host.reset());
    QVERIFY(!m_host.logIn(DemoPlatform::demoUser, DemoPlatform::demoPassword).isEmpty());
    // Granted before every test so picking from the library is allowed.
    kit::ImagePicker::setAuthorizationStatus(kit::ImagePicker::SourceType::PhotoLibrary,
                                             kit::ImagePicker::AuthorizationStatus::Authorized);
}

void tst_NameVerifyController::cleanup() {
    // The chooser set by pick is static, so it is reset after each test and does not carry over
    // into the next one.
    kit::ImagePicker::resetChooser();
}

// Writes bytes to name inside m_fixtures and returns the full path, or a default-constructed
// string if the file cannot be opened.
QString tst_NameVerifyController::fixture(const QString &name, const QByteArray &bytes) {
    QFile file(m_fixtures.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return file.fileName();
}

NameVerifyController *tst_NameVerifyController::openScreen(Host &host,
                                                           const NameVerifyListViewModel::KycImages &onFile) {
    auto *screen = new NameVerifyController();
    screen->setTitle(u"身份验证"_s);
    // onFile plays the pictures and number already on the platform; it is empty by default.
    screen->modelData = onFile;
    return host.push(screen);
}

void tst_NameVerifyController::pick(NameVerifyController *screen, const QString &file) {
    // The stubbed chooser hands back the file as a local URL instead of showing a real picker.
    kit::ImagePicker::setChooser([file] { return QUrl::fromLocalFile(file); });
    // Switches to the uploading tab first so its placeholder button is on screen.
    screen->uploadingBtn()->click();
    QTest::mouseClick(screen->uploadingContainer()->placeholderBtn(), Qt::LeftButton);
    // The placeholder opens an action sheet; its library button runs the chooser.
    auto *sheet = qobject_cast<kit::AlertController *>(screen->presentedViewController());
    QVERIFY(sheet);
    QTest::mouseClick(sheet->button(u"从相册选择"_s), Qt::LeftButton);
    // Waits only for the sheet to close. The picture may still be loading, so callers wait for
    // picture() themselves.
    QTRY_VERIFY(!screen->presentedViewController());
}

void tst_NameVerifyController::pickAndConfirm(NameVerifyController *screen, const QString &file) {
    pick(screen, file);
    // Confirm is pressed only once the preview holds a picture.
    QTRY_VERIFY(screen->uploadingContainer()->picture().has_value());
    QTest::mouseClick(screen->uploadingContainer()->confirmBtn(), Qt::LeftButton);
}

QList<NameVerifyUploadedCell *> tst_NameVerifyController::gridCells(NameVerifyController *screen) {
    kit::CollectionView *grid = screen->uploadedContainer()->collectionView();
    QList<NameVerifyUploadedCell *> cells;
    for (int i = 0; i < grid->numberOfItems(0); ++i)
        cells << static_cast<NameVerifyUploadedCell *>(grid->cellForItem(kit::IndexPath::forItem(i, 0)));
    return cells;
}

QList<QColor> tst_NameVerifyController::gridColours(NameVerifyController *screen) {
    QList<QColor> colours;
    for (const NameVerifyPicture &picture : screen->uploadedContainer()->pictures())
        colours << (picture.image.isNull() ? QColor() : picture.image.pixelColor(0, 0));
    return colours;
}

// Keeps only the parts named kyc_image[] from the last upload request and skips the other form
// parts.
QJsonArray tst_NameVerifyController::uploadedParts() const {
    QJsonArray pictures;
    for (const QJsonValue &part :
         m_host.demo.lastRequest(u"playerKycImageUpload"_s).value(u"parts").toArray())
        if (part.toObject().value(u"name").toString() == u"kyc_image[]")
            pictures.append(part);
    return pictures;
}

void tst_NameVerifyController::platformPicturesAloneAreNotEnough() {
    // The second member has one picture on file. Its list is fetched directly with its own token
    // and decoded to seed the screen.
    const QString token = m_host.demo.login(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    auto list = std::make_shared<NameVerifyListViewModel>();
    list->decodeImages(
        kit::Json(m_host.demo.memberCall(u"playerKycImageList"_s, token, {}, DemoPlatform::secondUser)
                      .value(u"result")));
    QCOMPARE(list->modelData.list.size(), 1);
    Host host(m_host);
    NameVerifyController *screen = openScreen(host, list->modelData);
    // The number on file fills the field.
    QCOMPARE(screen->IDTextField()->text(), list->modelData.idNumber);
    screen->uploadedBtn()->click();
    QVERIFY(!screen->uploadedContainer()->collectionView()->isHidden());
    // Waits until the platform picture has loaded into the grid.
    QTRY_VERIFY(gridColours(screen).value(0).isValid());
    const QList<NameVerifyUploadedCell *> cells = gridCells(screen);
    QCOMPARE(cells.size(), 1);
    // Pictures that came from the platform have no remove button.
    QVERIFY(cells.at(0)->closeBtn()->isHidden());
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    QVERIFY(host.toasts().contains(u"请上传图片|ProgressFailure"_s));
    // The short wait lets a late request show up before the check that none was sent.
    QTest::qWait(100);
    QVERIFY(m_host.demo.requestsTo(u"playerKycImageUpload"_s).isEmpty());
}

void tst_NameVerifyController::onlyPicturesPickedHereAreSent() {
    // Even an address of this device handed over as the platform's is shown, never sent.
    NameVerifyListViewModel::KycImages onFile;
    // One local file URL and one platform path, both given as pictures already on file.
    onFile.list = {QUrl::fromLocalFile(m_red), QUrl(u"/kyc/K1.jpg"_s)};
    onFile.idNumber = demoNumber;
    Host host(m_host);
    NameVerifyController *screen = openScreen(host, onFile);
    screen->uploadedBtn()->click();
    QCOMPARE(gridCells(screen).size(), 2);
    for (NameVerifyUploadedCell *cell : gridCells(screen))
        QVERIFY(cell->closeBtn()->isHidden());
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    QVERIFY(host.toasts().contains(u"请上传图片|ProgressFailure"_s));
    QTest::qWait(100);
    QVERIFY(m_host.demo.requestsTo(u"playerKycImageUpload"_s).isEmpty());
}

void tst_NameVerifyController::numberIsRequiredButSentAsEntered() {
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    pickAndConfirm(screen, m_red);
    // With a picture but no number, the screen refuses before any request is made.
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    QVERIFY(host.toasts().contains(u"请输入身份证号|ProgressFailure"_s));
    QTest::qWait(100);
    QVERIFY(m_host.demo.requestsTo(u"playerKycImageUpload"_s).isEmpty());
    // Spaces pass the screen; the platform judges them.
    QTest::keyClicks(screen->IDTextField(), u"   "_s);
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    QTRY_VERIFY(host.toasts().contains(u"身份证号码格式不正确|ProgressFailure"_s));
    // The logged id_number field is compared with DemoPlatform::masked of the same three spaces,
    // not with the spaces themselves.
    QCOMPARE(m_host.demo.lastRequest(u"playerKycImageUpload"_s)
                 .value(u"fields")
                 .toObject()
                 .value(u"id_number")
                 .toString(),
             DemoPlatform::masked(u"   "_s));
    // A refusal from the platform keeps the screen open.
    QCOMPARE(host.top(), screen);
}

void tst_NameVerifyController::uploadAsThePlatformReceivesIt() {
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    pickAndConfirm(screen, m_red);
    pickAndConfirm(screen, m_green);
    pickAndConfirm(screen, m_blue);
    // Grid order follows confirm order.
    QCOMPARE(gridColours(screen), QList<QColor>({Qt::red, Qt::green, Qt::blue}));
    // Removes red, the first item.
    QTest::mouseClick(gridCells(screen).at(0)->closeBtn(), Qt::LeftButton);
    pick(screen, m_red); // previewed, never confirmed
    // Red now sits only in the preview; the upload must send green and blue and leave out the
    // unconfirmed preview.
    QTRY_VERIFY(screen->uploadingContainer()->picture().has_value());
    QTest::keyClicks(screen->IDTextField(), demoNumber);
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    // Exactly one overlay, the uploading text, while the request is in flight.
    QCOMPARE(host.waitOverlays(), QStringList{u"上传中..."_s});
    QTRY_COMPARE(host.top(), host.root);
    QVERIFY(host.toasts().contains(u"上传成功，请等待审核|ProgressSuccess"_s));

    const QJsonArray parts = uploadedParts();
    // One part per grid picture: two.
    QCOMPARE(parts.size(), 2);
    QSet<QString> names;
    for (const QJsonValue &part : parts) {
        // Each part goes as JPEG with a .jpg name, even though the fixtures were PNG.
        QCOMPARE(part.toObject().value(u"content_type").toString(), u"image/jpeg"_s);
        QVERIFY(part.toObject().value(u"filename").toString().endsWith(u".jpg"));
        names.insert(part.toObject().value(u"filename").toString());
    }
    // The two file names differ.
    QCOMPARE(names.size(), 2);
    QCOMPARE(m_host.demo.lastRequest(u"playerKycImageUpload"_s)
                 .value(u"fields")
                 .toObject()
                 .value(u"id_number")
                 .toString(),
             DemoPlatform::masked(demoNumber));
    // Green, then blue, as they stand in the grid.
    const QJsonObject member = m_host.demo.member();
    QCOMPARE(member.value(u"id_number").toString(), demoNumber);
    const QJsonArray stored = member.value(u"kyc_images").toArray();
    QCOMPARE(stored.size(), 2);
    const QList<QColor> expected{Qt::green, Qt::blue};
    for (int i = 0; i < 2; ++i) {
        // Each stored id is read back from the demo platform as /kyc/<id>.jpg.
        const QImage picture =
            QImage::fromData(m_host.demo.get(u"/kyc/%1.jpg"_s.arg(stored.at(i).toString())), "JPEG");
        // Still 60 by 40: the picture was not scaled.
        QCOMPARE(picture.size(), QSize(60, 40));
        const QColor colour = picture.pixelColor(30, 20);
        // JPEG is lossy, so the centre pixel is compared channel by channel, within 40 of the
        // fixture's colour, instead of exactly.
        QVERIFY2(qAbs(colour.red() - expected.at(i).red()) < 40 &&
                     qAbs(colour.green() - expected.at(i).green()) < 40 &&
                     qAbs(colour.blue() - expected.at(i).blue()) < 40,
                 qPrintable(colour.name()));
    }
}

void tst_NameVerifyController::failedUploadStaysAndSendsAgain() {
    // The first upload is refused with this code and text; the second press below must then get
    // through.
    QVERIFY(m_host.demo.setFailure(u"playerKycImageUpload"_s, 101, u"审核系统繁忙"_s, 1));
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    pickAndConfirm(screen, m_red);
    QTest::keyClicks(screen->IDTextField(), demoNumber);
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    QTRY_VERIFY(host.toasts().contains(u"审核系统繁忙|ProgressFailure"_s));
    QTRY_VERIFY(host.waitOverlays().isEmpty());
    // After the refusal, the screen, its one picture and the typed number are all kept.
    QCOMPARE(host.top(), screen);
    QCOMPARE(screen->uploadedContainer()->pictures().size(), 1);
    QCOMPARE(screen->IDTextField()->text(), demoNumber);
    KitGestures::press(screen->submitBtn());
    QTRY_COMPARE(host.top(), host.root);
    // Two requests in all, and the second carried the one picture again.
    QCOMPARE(m_host.demo.requestsTo(u"playerKycImageUpload"_s).size(), 2);
    QCOMPARE(uploadedParts().size(), 1);
}

void tst_NameVerifyController::secondPressWhileUploadingSendsNothing() {
    // A slow reply keeps the first upload in flight while the second press arrives.
    QVERIFY(m_host.demo.setFault(u"playerKycImageUpload"_s, u"slow"_s, 1, 800));
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    pickAndConfirm(screen, m_red);
    QTest::keyClicks(screen->IDTextField(), demoNumber);
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    KitGestures::press(screen->submitBtn());
    QTest::qWait(300); // the screen reader's press lands a moment later
    QTRY_COMPARE(host.top(), host.root);
    // Only the first press reached the platform.
    QCOMPARE(m_host.demo.requestsTo(u"playerKycImageUpload"_s).size(), 1);
}

void tst_NameVerifyController::uploadedPicturesVerifyTheSafetyPage() {
    Host host(m_host);
    auto *page = host.push(new SafeSetController());
    const auto identityRow = [](SafeSetController *safety) {
        return static_cast<SafeSetBodyCell *>(safety->tableView()->cellForRow(kit::IndexPath::forRow(0, 0)));
    };
    // Opening the safety page asks for the picture list once, and its first row shows the prompt
    // to upload.
    QTRY_COMPARE(m_host.demo.requestsTo(u"playerKycImageList"_s).size(), 1);
    QCOMPARE(identityRow(page)->subTitleLbl()->text(), u"上传身份证件，完成实名认证"_s);
    // Opening row 0 pushes the verification screen.
    page->openRow(0);
    NameVerifyController *screen = nullptr;
    // The assignment in the condition, in double parentheses, keeps the pointer once the top
    // screen becomes a NameVerifyController.
    QTRY_VERIFY((screen = qobject_cast<NameVerifyController *>(host.top())));
    pickAndConfirm(screen, m_blue);
    QTest::keyClicks(screen->IDTextField(), demoNumber);
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE(host.top(), host.root);
    // The safety page was left too: a new one asks again and shows the identity verified.
    page = host.push(new SafeSetController());
    // The new page asks for the list a second time.
    QTRY_COMPARE(m_host.demo.requestsTo(u"playerKycImageList"_s).size(), 2);
    QTRY_COMPARE(identityRow(page)->subTitleLbl()->text(), u"已验证"_s);
}

void tst_NameVerifyController::gridRemovesPicturesByWhichTheyAre() {
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    pickAndConfirm(screen, m_red);
    pickAndConfirm(screen, m_green);
    pickAndConfirm(screen, m_blue);
    // After a confirm, the grid tab is selected.
    QVERIFY(!screen->isUploadingSelected());
    // Index 0 is removed twice: first red, then green, which has moved up to index 0. The cells
    // are fetched again after each removal.
    QTest::mouseClick(gridCells(screen).at(0)->closeBtn(), Qt::LeftButton);
    QTest::mouseClick(gridCells(screen).at(0)->closeBtn(), Qt::LeftButton);
    QCOMPARE(gridColours(screen), QList<QColor>{QColor(Qt::blue)});
    QCOMPARE(gridCells(screen).size(), 1);
    // The cell shows blue too, not only the grid's picture list.
    QCOMPARE(gridCells(screen).at(0)->imgView()->image().pixelColor(0, 0), QColor(Qt::blue));
}

void tst_NameVerifyController::removingTheOnlyPictureShowsThePlaceholder() {
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    screen->uploadedBtn()->click();
    // An empty grid is hidden and the placeholder label is shown in its place.
    QVERIFY(screen->uploadedContainer()->collectionView()->isHidden());
    QVERIFY(screen->uploadedContainer()->placeholerLbl()->isVisible());
    QCOMPARE(screen->uploadedContainer()->placeholerLbl()->text(), u"请上传KYC图片"_s);
    pickAndConfirm(screen, m_green);
    QVERIFY(!screen->uploadedContainer()->collectionView()->isHidden());
    QTest::mouseClick(gridCells(screen).at(0)->closeBtn(), Qt::LeftButton);
    // Removing the last picture hides the grid again.
    QVERIFY(screen->uploadedContainer()->collectionView()->isHidden());
    QVERIFY(screen->uploadedContainer()->pictures().isEmpty());
}

void tst_NameVerifyController::removeButtonTakesTapsOnItsWholeArea() {
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    pickAndConfirm(screen, m_red);
    pickAndConfirm(screen, m_green);
    NameVerifyUploadedCell *cell = gridCells(screen).at(1);
    QPushButton *remove = cell->closeBtn();
    // The whole 15 by 15 button lies inside its cell.
    QVERIFY(cell->rect().contains(remove->geometry()));
    QCOMPARE(remove->size(), QSize(15, 15));
    // The button's top-right pixel, clicked through the window: the button lies on top there.
    const QPoint corner = remove->mapTo(&host.window(), QPoint(remove->width() - 1, 0));
    QCOMPARE(host.window().childAt(corner), remove);
    // The click goes to the window handle at window coordinates, so Qt's own hit-testing picks the
    // widget that receives it.
    QTest::mouseClick(host.window().windowHandle(), Qt::LeftButton, {}, corner);
    // The second cell was green, so red remains.
    QCOMPARE(gridColours(screen), QList<QColor>{QColor(Qt::red)});
    // Space between the items takes nothing.
    const QPoint gap = cell->mapTo(&host.window(), QPoint(-5, cell->height() / 2));
    QTest::mouseClick(host.window().windowHandle(), Qt::LeftButton, {}, gap);
    QCOMPARE(screen->uploadedContainer()->pictures().size(), 1);
}

void tst_NameVerifyController::previewHeightFollowsThePicture() {
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    NameVerifyUploadingContainer *panel = screen->uploadingContainer();
    // 160 px is the panel's height when it holds no picture.
    QCOMPARE(panel->height(), 160);
    const int frameBefore = screen->container()->height();
    pick(screen, m_red); // 60 x 40
    QTRY_VERIFY(panel->picture().has_value());
    // Half the panel width divided by the 1.5 ratio, plus 15 + 15 + 30. For a 350 px panel that is
    // 175 / 1.5 + 60 = 176.67, so the panel becomes 176 px.
    const qreal expected = panel->width() * 0.5 / (60.0 / 40.0) + 15 + 15 + 30;
    QCOMPARE(screen->newUploadingContainerH(), expected);
    QCOMPARE(panel->height(), int(expected));
    // The outer container grows by the same amount, in whole pixels.
    QCOMPARE(screen->container()->height(), frameBefore - 160 + int(expected));
    QVERIFY(panel->contentView()->isVisible());
    QVERIFY(panel->placeholderBtn()->isHidden());
    // The grid tab shows at 160 px; switching back restores the preview at its picture height.
    screen->uploadedBtn()->click();
    QCOMPARE(screen->uploadedContainer()->height(), 160);
    screen->uploadingBtn()->click();
    QCOMPARE(panel->height(), int(expected));
    // Cancel drops the picture and returns the panel to its empty 160 px.
    QTest::mouseClick(panel->cancelBtn(), Qt::LeftButton);
    QCOMPARE(panel->height(), 160);
    QVERIFY(!panel->picture().has_value());
    QVERIFY(panel->placeholderBtn()->isVisible());
}

void tst_NameVerifyController::refusedFilesSayWhy_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("toast");
    const QString unreadable = u"图片无法读取，请重新选择"_s;
    // This file is never written, so it is missing.
    QTest::newRow("missing") << m_fixtures.filePath(u"missing.jpg"_s) << unreadable;
    QTest::newRow("not a picture") << fixture(u"note.jpg"_s, "just some text")
                                   << u"所选文件不是图片，请重新选择"_s;
    // A PNG's start followed by 21 MB: refused by its length, before anything is decoded.
    const QString large = fixture(u"large.png"_s, encoded(QImage(4, 4, QImage::Format_RGB32), "PNG"));
    // resize pads the small PNG with zero bytes up to 21 MiB.
    QFile(large).resize(21 * 1024 * 1024);
    QTest::newRow("larger than 20 MB") << large << u"图片不能大于20MB，请重新选择"_s;
    // Set on this path so that the get below returns the demo platform's picture whose header
    // claims too many pixels; its bytes are saved as a fixture.
    QVERIFY(m_host.demo.setFault(u"/images/platform/5.png"_s, u"bombimage"_s, 1));
    QTest::newRow("header claims too many pixels")
        << fixture(u"bomb.png"_s, m_host.demo.get(u"/images/platform/5.png"_s)) << unreadable;
}

// The panel stays as it was and a failure toast says why the file gives no picture.
void tst_NameVerifyController::refusedFilesSayWhy() {
    QFETCH(QString, file);
    QFETCH(QString, toast);
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    pick(screen, file);
    // Exactly one toast, the failure text for this row.
    QTRY_COMPARE(host.toasts(), QStringList(toast + u"|ProgressFailure"_s));
    QVERIFY(!screen->uploadingContainer()->picture().has_value());
    // The panel keeps its empty height.
    QCOMPARE(screen->uploadingContainer()->height(), 160);
}

void tst_NameVerifyController::rotatedPictureStaysUpright() {
    const QString file = fixture(u"sideways.jpg"_s, rotatedJpeg());
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    pick(screen, file);
    QTRY_VERIFY(screen->uploadingContainer()->picture().has_value());
    const QImage shown = *screen->uploadingContainer()->picture();
    // 20 by 40 after the orientation tag is applied, with red on top and blue below.
    QCOMPARE(shown.size(), QSize(20, 40));
    QVERIFY(shown.pixelColor(10, 5).red() > 200 && shown.pixelColor(10, 35).blue() > 200);
    QTest::mouseClick(screen->uploadingContainer()->confirmBtn(), Qt::LeftButton);
    QTest::keyClicks(screen->IDTextField(), demoNumber);
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE(host.top(), host.root);
    const QString id = m_host.demo.member().value(u"kyc_images").toArray().at(0).toString();
    const QImage sent = QImage::fromData(m_host.demo.get(u"/kyc/%1.jpg"_s.arg(id)), "JPEG");
    // The uploaded JPEG is turned too, so the platform receives it upright.
    QCOMPARE(sent.size(), QSize(20, 40));
    QVERIFY(sent.pixelColor(10, 5).red() > 200 && sent.pixelColor(10, 35).blue() > 200);
}

void tst_NameVerifyController::picturesLeaveNoFileBehind() {
    const QString token = m_host.demo.login(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    NameVerifyListViewModel list;
    list.decodeImages(
        kit::Json(m_host.demo.memberCall(u"playerKycImageList"_s, token, {}, DemoPlatform::secondUser)
                      .value(u"result")));
    Host host(m_host);
    NameVerifyController *screen = openScreen(host, list.modelData);
    // Waits until the platform picture is shown in the grid.
    QTRY_VERIFY(!screen->uploadedContainer()->pictures().at(0).image.isNull());
    // The shared image loader returns no cached copy for that URL.
    QVERIFY(kit::ImageLoader::shared().cachedImage(list.modelData.list.at(0)).isNull());
    pickAndConfirm(screen, m_red);
    // No number is typed: the one on file is already in the field.
    QTest::mouseClick(screen->submitBtn(), Qt::LeftButton);
    QTRY_COMPARE(host.top(), host.root);
    // After the upload, neither the image loader's disk cache nor the temporary folder may keep a
    // file.
    QCOMPARE(filesUnder(m_imageCache.path()), 0);
    QCOMPARE(filesUnder(m_temp.path()), 0);
}

void tst_NameVerifyController::everyControlIsReachable() {
    Host host(m_host);
    NameVerifyController *screen = openScreen(host);
    // Checked in three states: empty, with a preview, and with the grid showing.
    QVERIFY2(SafetyScreens::unreachableControls(screen->view()).isEmpty(),
             qPrintable(SafetyScreens::unreachableControls(screen->view()).join(u", "_s)));
    // The sheet opened by gesture is dismissed without animation before pick opens it again.
    KitGestures::press(screen->uploadingContainer()->placeholderBtn());
    QTRY_VERIFY(qobject_cast<kit::AlertController *>(screen->presentedViewController()));
    screen->presentedViewController()->dismiss(false);
    QTRY_VERIFY(!screen->presentedViewController());
    pick(screen, m_green);
    QTRY_VERIFY(screen->uploadingContainer()->picture().has_value());
    QVERIFY2(SafetyScreens::unreachableControls(screen->view()).isEmpty(),
             qPrintable(SafetyScreens::unreachableControls(screen->view()).join(u", "_s)));
    KitGestures::press(screen->uploadingContainer()->confirmBtn());
    QTRY_VERIFY(!screen->isUploadingSelected());
    QVERIFY2(SafetyScreens::unreachableControls(screen->view()).isEmpty(),
             qPrintable(SafetyScreens::unreachableControls(screen->view()).join(u", "_s)));
    // Removing the only picture empties the grid before the screen is closed.
    KitGestures::press(gridCells(screen).at(0)->closeBtn());
    QTRY_VERIFY(screen->uploadedContainer()->pictures().isEmpty());
    // The screen's close button must pop it back to the root.
    KitGestures::press(screen->closeBtn());
    QTRY_COMPARE(host.top(), host.root);
}

QTEST_MAIN(tst_NameVerifyController)
#include "tst_NameVerifyController.moc"
