/*
 * Tests the shared ImageLoader through RemoteImageView against two local servers. ImageTestServer
 * answers each path with its own colour and lets tests set delays and hangs and read request
 * counts. DemoPlatform can inject faults by kind. The loader is one shared object whose memory and
 * disk caches outlive each test. For that reason init bumps m_round and path() puts it into every
 * address, so no test reuses an address an earlier one cached. initTestCase points the disk cache
 * at m_cacheDir; the one test that swaps the folder puts it back at its end.
 */
#include "platform/core/ImageLoader.h"
#include "platform/ui/RemoteImageView.h"
#include "support/DemoPlatform.h"
#include "support/ImageTestServer.h"
#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using kit::ImageLoader;
using kit::RemoteImageView;

namespace {
// Counts regular files in folder and all its subfolders, following nothing else; the tests use it
// to see whether the disk cache wrote anything.
int filesUnder(const QString &folder) {
    int count = 0;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

// Collects every message while recordMessage is installed as the handler; the test that installs
// it clears the list first.
QStringList s_messages;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message) {
    s_messages << message;
}

// Colour of the top-left pixel, or an invalid QColor when the view holds no image, so an empty
// view compares unequal to any valid colour.
QColor shownColor(const RemoteImageView &view) {
    return view.image().isNull() ? QColor() : view.image().pixelColor(0, 0);
}
} // namespace

class tst_RemoteImages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void showsTheImageOfItsAddress();
    void lateReplyForAnOlderAddressNeverReplacesTheNewerImage();
    void secondViewOfAnImageMakesNoSecondRequest();
    void diskCacheServesAnImageAfterTheMemoryCacheIsGone();
    void concurrentLoadsShareOneDownload();
    void refusedAddressesFetchNothing_data();
    void refusedAddressesFetchNothing();
    void failedDownloadLeavesTheViewEmpty();
    void hangingDownloadEndsAtTheTimeOut();
    void oversizedPictureLeavesTheViewEmpty_data();
    void oversizedPictureLeavesTheViewEmpty();
    void noCallbackAfterTheContextIsGone();
    void demoPlatformSeesOneDownloadForTwoViews();
    void demoPlatformSlowOlderImageNeverWins();
    void memoryOnlyImagesStayOffTheDiskAndTheCaches();
    void memoryOnlyFailureLogsNoAddress();

private:
    ImageTestServer m_server;
    DemoPlatform m_demo;
    QTemporaryDir m_cacheDir;
    int m_round = 0;
    // Round and name build the address path, for example round 3 and name "a" give "/r3/a.png".
    QString path(const QString &name) const { return QStringLiteral("/r%1/%2.png").arg(m_round).arg(name); }
};

void tst_RemoteImages::initTestCase() {
    TestEnvironment::init();
    QVERIFY(m_server.start());
    QVERIFY(m_demo.start());
    QVERIFY(m_cacheDir.isValid());
    ImageLoader::shared().setDiskCacheDirectory(m_cacheDir.path());
}

void tst_RemoteImages::init() {
    ++m_round; // fresh addresses per test: the caches outlive a test
    // Put back every test because hangingDownloadEndsAtTheTimeOut lowers it to 300 ms on the
    // shared loader.
    ImageLoader::shared().setTimeoutMs(15000);
}

void tst_RemoteImages::showsTheImageOfItsAddress() {
    RemoteImageView view;
    QSignalSpy loaded(&view, &RemoteImageView::imageLoaded);
    view.setImageUrl(m_server.url(path("a")));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(shownColor(view), ImageTestServer::colorFor(path("a")));
    QCOMPARE(view.imageUrl(), m_server.url(path("a")));
}

void tst_RemoteImages::lateReplyForAnOlderAddressNeverReplacesTheNewerImage() {
    // A's reply is held back 600 ms, so B, asked for second, is answered first; the view must end
    // on B.
    m_server.setDelay(path("a"), 600);
    RemoteImageView view;
    view.setImageUrl(m_server.url(path("a")));
    view.setImageUrl(m_server.url(path("b")));
    QTRY_COMPARE_WITH_TIMEOUT(shownColor(view), ImageTestServer::colorFor(path("b")), 10000);
    // A's reply arrives after B's and lands in the cache, not in the view.
    QTRY_VERIFY_WITH_TIMEOUT(!ImageLoader::shared().cachedImage(m_server.url(path("a"))).isNull(), 10000);
    // Lets any queued delivery from A's reply run before the view is checked one last time.
    QCoreApplication::processEvents();
    QCOMPARE(shownColor(view), ImageTestServer::colorFor(path("b")));
    QCOMPARE(view.imageUrl(), m_server.url(path("b")));
}

void tst_RemoteImages::secondViewOfAnImageMakesNoSecondRequest() {
    RemoteImageView first;
    QSignalSpy loaded(&first, &RemoteImageView::imageLoaded);
    first.setImageUrl(m_server.url(path("c")));
    QVERIFY(loaded.wait(10000));
    RemoteImageView second;
    second.setImageUrl(m_server.url(path("c")));
    QCOMPARE(shownColor(second), ImageTestServer::colorFor(path("c")));
    // The first view asks again for the address it already shows; memory serves it at once, so the
    // count below stays at one.
    first.setImageUrl(m_server.url(path("c")));
    QCOMPARE(shownColor(first), ImageTestServer::colorFor(path("c")));
    QCOMPARE(m_server.requestCount(path("c")), 1);
}

void tst_RemoteImages::diskCacheServesAnImageAfterTheMemoryCacheIsGone() {
    RemoteImageView view;
    QSignalSpy loaded(&view, &RemoteImageView::imageLoaded);
    view.setImageUrl(m_server.url(path("d")));
    QVERIFY(loaded.wait(10000));
    // Only memory is emptied; the copy written to disk by the first load stays.
    ImageLoader::shared().clearMemoryCache();
    view.setImageUrl(m_server.url(path("d")));
    // With the memory copy gone, the image isn't there at once; it arrives through imageLoaded
    // from the disk copy, with no second server request.
    QVERIFY(view.image().isNull());
    QVERIFY(loaded.wait(10000));
    QCOMPARE(shownColor(view), ImageTestServer::colorFor(path("d")));
    QCOMPARE(m_server.requestCount(path("d")), 1);
}

void tst_RemoteImages::concurrentLoadsShareOneDownload() {
    // The 200 ms delay keeps the first download open while all three views ask, so the later two
    // must join it rather than start their own.
    m_server.setDelay(path("e"), 200);
    RemoteImageView views[3];
    for (RemoteImageView &view : views)
        view.setImageUrl(m_server.url(path("e")));
    for (RemoteImageView &view : views)
        QTRY_COMPARE_WITH_TIMEOUT(shownColor(view), ImageTestServer::colorFor(path("e")), 10000);
    QCOMPARE(m_server.requestCount(path("e")), 1);
}

void tst_RemoteImages::refusedAddressesFetchNothing_data() {
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QUrl();
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd"));
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/a.png"));
    QTest::newRow("resource") << QUrl(QStringLiteral("qrc:/ApiErrMsgModel.json"));
    QTest::newRow("no host") << QUrl(QStringLiteral("http:///a.png"));
    QTest::newRow("relative") << QUrl(QStringLiteral("/images/a.png"));
}

void tst_RemoteImages::refusedAddressesFetchNothing() {
    QFETCH(QUrl, url);
    // The whole server log is compared, because these addresses have no path on this server that a
    // per-path count could use.
    const int before = m_server.log().size();
    bool called = false;
    // The callback must run before load returns, with a null image, since called is checked on the
    // very next line.
    ImageLoader::shared().load(url, this, [&](const QImage &image, const QUrl &) {
        called = true;
        QVERIFY(image.isNull());
    });
    QVERIFY(called);
    RemoteImageView view;
    // A real image is shown first, so the next check proves that a refused address clears it.
    view.setImage(QImage(2, 2, QImage::Format_RGB32));
    view.setImageUrl(url);
    QVERIFY(view.image().isNull());
    // Gives any stray request time to reach the server before its log is compared.
    QTest::qWait(50);
    QCOMPARE(m_server.log().size(), before);
}

void tst_RemoteImages::failedDownloadLeavesTheViewEmpty() {
    RemoteImageView view;
    QSignalSpy loaded(&view, &RemoteImageView::imageLoaded);
    view.setImageUrl(m_server.url(QStringLiteral("/missing.png")));
    QVERIFY(loaded.wait(10000));
    // The second argument of imageLoaded carries the image, and it is null for a failed download.
    QVERIFY(loaded.first().at(1).value<QImage>().isNull());
    QVERIFY(view.image().isNull());
}

void tst_RemoteImages::hangingDownloadEndsAtTheTimeOut() {
    m_server.setHanging(path("h"));
    // The server never answers; with a 300 ms time-out, imageLoaded fires well inside the 10
    // second wait.
    ImageLoader::shared().setTimeoutMs(300);
    RemoteImageView view;
    QSignalSpy loaded(&view, &RemoteImageView::imageLoaded);
    view.setImageUrl(m_server.url(path("h")));
    QVERIFY(loaded.wait(10000));
    QVERIFY(view.image().isNull());
}

void tst_RemoteImages::oversizedPictureLeavesTheViewEmpty_data() {
    // Each row uses its own picture, so a copy left by an earlier row can't answer a later one.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("memoryOnly");
    QTest::newRow("64 MB, cached") << QStringLiteral("hugeimage") << QStringLiteral("/images/platform/7.png")
                                   << false;
    QTest::newRow("64 MB, memory only")
        << QStringLiteral("hugeimage") << QStringLiteral("/images/platform/9.png") << true;
    QTest::newRow("decompression bomb")
        << QStringLiteral("bombimage") << QStringLiteral("/images/platform/8.png") << false;
}

// A reply past the download bound is cut off, and a header that claims too many pixels is refused: the view
// keeps its empty state, and a sound picture at the same place loads afterwards.
void tst_RemoteImages::oversizedPictureLeavesTheViewEmpty() {
    QFETCH(QString, kind);
    QFETCH(QString, picture);
    QFETCH(bool, memoryOnly);
    // The fault is set for one reply, so the second load below gets the sound picture.
    QVERIFY(m_demo.setFault(picture, kind, 1));
    const auto storage = memoryOnly ? ImageLoader::Storage::MemoryOnly : ImageLoader::Storage::Cached;
    RemoteImageView view;
    QSignalSpy loaded(&view, &RemoteImageView::imageLoaded);
    view.setImageUrl(m_demo.url(picture), storage);
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().at(1).value<QImage>().isNull());
    QVERIFY(view.image().isNull());
    // Same address and storage again: the earlier failure must not stick, and this load yields an
    // image.
    view.setImageUrl(m_demo.url(picture), storage);
    QTRY_VERIFY_WITH_TIMEOUT(!view.image().isNull(), 10000);
}

void tst_RemoteImages::noCallbackAfterTheContextIsGone() {
    m_server.setDelay(path("g"), 200);
    // The context is deleted before the delayed reply comes back; the download still ends and is
    // cached, but the callback must not run.
    auto *context = new QObject;
    int calls = 0;
    ImageLoader::shared().load(m_server.url(path("g")), context,
                               [&](const QImage &, const QUrl &) { ++calls; });
    delete context;
    // A cache entry shows the reply has been handled, so calls is read only after the callback
    // would have run.
    QTRY_VERIFY_WITH_TIMEOUT(!ImageLoader::shared().cachedImage(m_server.url(path("g"))).isNull(), 10000);
    QCOMPARE(calls, 0);
}

void tst_RemoteImages::demoPlatformSeesOneDownloadForTwoViews() {
    const QUrl url = m_demo.url(QStringLiteral("/images/platform/1.png"));
    RemoteImageView first;
    QSignalSpy loaded(&first, &RemoteImageView::imageLoaded);
    first.setImageUrl(url);
    QVERIFY(loaded.wait(10000));
    QVERIFY(!first.image().isNull());
    RemoteImageView second;
    second.setImageUrl(url);
    // The second view takes the first one's image straight away, with no wait and no new request.
    QCOMPARE(second.image(), first.image());
    QCOMPARE(m_demo.requestCount(QStringLiteral("/images/platform/1.png")), 1);
}

void tst_RemoteImages::demoPlatformSlowOlderImageNeverWins() {
    // The older picture's reply is slowed by 800 ms, once, so the newer picture set after it is
    // answered first.
    QVERIFY(m_demo.setFault(QStringLiteral("/images/platform/2.png"), QStringLiteral("slow"), 1, 800));
    const QUrl older = m_demo.url(QStringLiteral("/images/platform/2.png"));
    const QUrl newer = m_demo.url(QStringLiteral("/images/platform/3.png"));
    RemoteImageView view;
    view.setImageUrl(older);
    view.setImageUrl(newer);
    QTRY_VERIFY_WITH_TIMEOUT(!view.image().isNull(), 10000);
    const QImage newerImage = view.image();
    QTRY_VERIFY_WITH_TIMEOUT(!ImageLoader::shared().cachedImage(older).isNull(), 10000);
    QCoreApplication::processEvents();
    QCOMPARE(view.imageUrl(), newer);
    QCOMPARE(view.image(), newerImage);
    // The older picture did arrive and was cached, yet it is not what the view shows.
    QVERIFY(ImageLoader::shared().cachedImage(older) != newerImage);
}

void tst_RemoteImages::memoryOnlyImagesStayOffTheDiskAndTheCaches() {
    QTemporaryDir cacheDir;
    // A folder of its own, so a file count of zero proves memory-only loads wrote nothing;
    // m_cacheDir is set back at the end.
    ImageLoader::shared().setDiskCacheDirectory(cacheDir.path());
    RemoteImageView view;
    QSignalSpy loaded(&view, &RemoteImageView::imageLoaded);
    view.setImageUrl(m_server.url(path("m")), ImageLoader::Storage::MemoryOnly);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(shownColor(view), ImageTestServer::colorFor(path("m")));
    // Memory-only storage leaves no entry in the memory cache either.
    QVERIFY(ImageLoader::shared().cachedImage(m_server.url(path("m"))).isNull());
    // Shown again: fetched again, as nothing kept it.
    view.setImageUrl(m_server.url(path("m")), ImageLoader::Storage::MemoryOnly);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(m_server.requestCount(path("m")), 2);
    QCOMPARE(filesUnder(cacheDir.path()), 0);
    // The same folder takes a cached image, so the count above could see one.
    view.setImageUrl(m_server.url(path("n")));
    QVERIFY(loaded.wait(10000));
    // The disk write may finish after imageLoaded fires, so the count is polled.
    QTRY_VERIFY_WITH_TIMEOUT(filesUnder(cacheDir.path()) > 0, 5000);
    ImageLoader::shared().setDiskCacheDirectory(m_cacheDir.path());
}

void tst_RemoteImages::memoryOnlyFailureLogsNoAddress() {
    s_messages.clear();
    // The previous handler is kept and put back once the failing load ends, so later tests log as
    // before.
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    RemoteImageView view;
    QSignalSpy loaded(&view, &RemoteImageView::imageLoaded);
    view.setImageUrl(m_server.url(QStringLiteral("/missing.png")), ImageLoader::Storage::MemoryOnly);
    QVERIFY(loaded.wait(10000));
    qInstallMessageHandler(previous);
    QVERIFY(view.image().isNull());
    QVERIFY(!s_messages.isEmpty());
    for (const QString &message : std::as_const(s_messages))
        QVERIFY2(!message.contains(u"missing"), qPrintable(message));
}

QTEST_MAIN(tst_RemoteImages)
#include "tst_RemoteImages.moc"
