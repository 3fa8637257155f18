/*
 * Fetches remote images and hands each one to the callers that asked for it. `load` refuses
 * addresses that are not http or https, sends memory-only requests on their own uncached path, and
 * answers from the in-memory cache when it can. Otherwise it files the caller under the address in
 * `m_pending`, and only the first caller for that address starts a disk-cache-preferring download.
 * `finish` takes every waiter for the address, decodes the bytes, caches any image it gets and
 * calls each waiter whose context still lives. All downloads go through `boundedGet`, which cuts a
 * reply off once it passes 20 MiB.
 */
#include "ImageLoader.h"

#include <QDir>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcImages, "tavrix.images")

namespace kit {

namespace {
// The memory cache's cost is counted in bytes, through `costOf`, so this caps the decoded pixels
// held, not the number of images.
constexpr qint64 kMemoryCacheBytes = 48 * 1024 * 1024;
constexpr qint64 kDiskCacheBytes = 100 * 1024 * 1024;
// No picture the app shows comes near this; a download that passes it is cut off and gives no image.
constexpr qint64 kMaxDownloadBytes = 20 * 1024 * 1024;

// The announced or received size is checked as the bytes arrive, so an oversized reply is never held whole.
QNetworkReply *boundedGet(QNetworkAccessManager *network, const QNetworkRequest &request) {
    QNetworkReply *reply = network->get(request);
    // Qt reports a total of -1 when the size is not announced, and that passes this check, so only
    // the bytes received can stop such a reply.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received <= kMaxDownloadBytes && total <= kMaxDownloadBytes)
            return;
        qCInfo(lcImages) << "an image download passed" << kMaxDownloadBytes << "bytes and was cut off";
        // The aborted reply still emits finished with an error, so its waiters get a null image
        // rather than no answer.
        reply->abort();
    });
    return reply;
}

qint64 costOf(const QImage &image) {
    // Keeps every entry's cost at 1 or more.
    return qMax<qint64>(1, image.sizeInBytes());
}
} // namespace

ImageLoader &ImageLoader::shared() {
    // Created on first use and never deleted.
    static ImageLoader *loader = new ImageLoader();
    return *loader;
}

ImageLoader::ImageLoader(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    m_memory.setMaxCost(kMemoryCacheBytes);
    setDiskCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/images");
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::setDiskCacheDirectory(const QString &path) {
    if (path.isEmpty()) {
        m_network->setCache(nullptr);
        return;
    }
    // A new cache on every call: the manager owns it, and an empty path below removes it.
    auto *cache = new QNetworkDiskCache(m_network);
    cache->setCacheDirectory(path);
    cache->setMaximumCacheSize(kDiskCacheBytes);
    m_network->setCache(cache); // the manager deletes the former cache
}

bool ImageLoader::isFetchable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

QImage ImageLoader::cachedImage(const QUrl &url) const {
    const QImage *image = m_memory.object(url);
    return image ? *image : QImage();
}

void ImageLoader::clearMemoryCache() {
    m_memory.clear();
}

void ImageLoader::load(const QUrl &url, const QObject *context, Completion done, Storage storage) {
    // `hasContext` tells a caller that passed no context, which is always called, from one whose
    // context has since been destroyed, which is skipped.
    const Waiter waiter{context, context != nullptr, std::move(done)};
    if (!isFetchable(url)) {
        notify({waiter}, QImage(), url);
        return;
    }
    // Skips both the memory-cache lookup and `m_pending`, so such a download is never shared and
    // its image is never kept.
    if (storage == Storage::MemoryOnly) {
        startMemoryOnly(url, waiter);
        return;
    }
    if (const QImage *image = m_memory.object(url)) {
        notify({waiter}, *image, url);
        return;
    }
    // Three loads of one address before it arrives give one download and three waiters in its
    // list.
    const bool started = m_pending.contains(url);
    m_pending[url].append(waiter);
    if (!started)
        start(url);
}

QNetworkRequest ImageLoader::imageRequest(const QUrl &url) const {
    QNetworkRequest request(url);
    // The download is aborted once no data has moved for this many milliseconds.
    request.setTransferTimeout(m_timeoutMs);
    return request;
}

void ImageLoader::start(const QUrl &url) {
    QNetworkRequest request = imageRequest(url);
    // A copy in the disk cache is used if there is one; otherwise the image comes from the
    // network.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QNetworkReply *reply = boundedGet(m_network, request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void ImageLoader::startMemoryOnly(const QUrl &url, const Waiter &waiter) {
    QNetworkRequest request = imageRequest(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = boundedGet(m_network, request);
    // The waiter is copied into the lambda, because memory-only waiters are never put in
    // `m_pending`.
    connect(reply, &QNetworkReply::finished, this, [reply, waiter, url] {
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError)
            image = QImage::fromData(reply->readAll());
        else
            qCInfo(lcImages) << "a memory-only image download failed" << reply->error();
        notify({waiter}, image, url);
    });
}

void ImageLoader::finish(QNetworkReply *reply) {
    // The reply is deleted later, so it can still be read until this call returns.
    reply->deleteLater();
    const QUrl url = reply->request().url();
    // The waiters are removed before they are called, so a completion that loads the same address
    // again starts a new download instead of joining this finished list.
    const QList<Waiter> waiters = m_pending.take(url);
    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image = QImage::fromData(reply->readAll());
    else
        qCInfo(lcImages) << "image download failed" << url.toDisplayString(QUrl::RemoveQuery)
                         << reply->error();
    // A failed or undecodable download is not cached, so the next load of that address tries
    // again.
    if (!image.isNull())
        m_memory.insert(url, new QImage(image), costOf(image));
    notify(waiters, image, url);
}

void ImageLoader::notify(const QList<Waiter> &waiters, const QImage &image, const QUrl &url) {
    for (const Waiter &waiter : waiters) {
        // A context that was given and has since been destroyed.
        if (waiter.hasContext && !waiter.context)
            continue;
        if (waiter.done)
            waiter.done(image, url);
    }
}

} // namespace kit
