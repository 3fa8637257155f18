#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace kit {

// Loads remote images over one shared network manager, with a disk cache below an in-memory cache.
// Only http and https addresses are fetched; every request has a transfer time-out.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    // The image, or a null image when the address is refused, the download fails or the bytes are no image.
    using Completion = std::function<void(const QImage &image, const QUrl &url)>;

    static ImageLoader &shared();
    explicit ImageLoader(QObject *parent = nullptr);
    ~ImageLoader() override;

    // Where a loaded image may be kept.
    enum class Storage {
        Cached,     // the memory cache and the disk cache
        MemoryOnly, // nowhere: fetched from the network each time, never written to disk, address never
                    // logged
    };

    // A memory-cache hit completes before this returns; everything else completes later on this thread.
    // Nothing is called once `context` is gone. Cached requests for an address already on its way share one
    // download; a memory-only request has its own.
    void load(const QUrl &url, const QObject *context, Completion done, Storage storage = Storage::Cached);

    static bool isFetchable(const QUrl &url);
    QImage cachedImage(const QUrl &url) const;
    void clearMemoryCache();

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Moves the disk cache (tests use a private folder); an empty path switches it off.
    void setDiskCacheDirectory(const QString &path);
    QNetworkAccessManager *networkAccessManager() const { return m_network; }

private:
    struct Waiter {
        QPointer<const QObject> context;
        bool hasContext = false;
        Completion done;
    };
    void start(const QUrl &url);
    void startMemoryOnly(const QUrl &url, const Waiter &waiter);
    QNetworkRequest imageRequest(const QUrl &url) const;
    void finish(QNetworkReply *reply);
    static void notify(const QList<Waiter> &waiters, const QImage &image, const QUrl &url);

    QNetworkAccessManager *m_network;
    QCache<QUrl, QImage> m_memory;
    QHash<QUrl, QList<Waiter>> m_pending;
    int m_timeoutMs = 15000;
};

} // namespace kit
