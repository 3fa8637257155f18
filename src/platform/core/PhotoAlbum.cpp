/*
 * Picks the album the app uses and implements the desktop one. shared() returns the installed
 * album if there is one, else a static DesktopPhotoAlbum. The desktop album grants authorization
 * at once and saves the picture before saveImage() returns. Both answers are deferred through a
 * zero-delay timer, so callbacks run on a later turn of the application's event loop.
 */
#include "PhotoAlbum.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

namespace {
kit::PhotoAlbum *installed = nullptr;

void later(std::function<void()> work) {
    // A zero timeout on the application object runs the work once control returns to its event
    // loop; it needs a QCoreApplication to exist.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}
} // namespace

namespace kit {

PhotoAlbum &PhotoAlbum::shared() {
    static DesktopPhotoAlbum desktop;
    return installed ? *installed : desktop;
}

void PhotoAlbum::install(PhotoAlbum *album) {
    installed = album;
}

void DesktopPhotoAlbum::requestAuthorization(std::function<void(AuthorizationStatus)> answer) {
    later([answer = std::move(answer)] { answer(AuthorizationStatus::Authorized); });
}

void DesktopPhotoAlbum::saveImage(const QImage &image, SaveCompletion done) {
    QString error;
    // The file is written here, synchronously; only the completion waits.
    save(image, &error);
    later([done = std::move(done), error] { done(error); });
}

QString DesktopPhotoAlbum::folder() const {
    if (!m_folder.isEmpty())
        return m_folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // With no pictures location on this system, pictures go to the home folder.
    return pictures.isEmpty() ? QDir::homePath() : pictures;
}

QString DesktopPhotoAlbum::save(const QImage &image, QString *error) const {
    const QString fail = QStringLiteral("图片保存失败");
    const QDir dir(folder());
    // mkpath(".") creates the folder itself and any missing parents.
    if (image.isNull() || !dir.mkpath(QStringLiteral("."))) {
        *error = fail;
        return {};
    }
    // The XXXXXX is replaced with unique characters, so parallel saves never share a temporary
    // file.
    QTemporaryFile part(dir.filePath(QStringLiteral(".tavrix-XXXXXX.part")));
    if (!part.open() || !image.save(&part, "PNG") || !part.flush()) {
        *error = part.errorString().isEmpty() ? fail : fail + QStringLiteral("：") + part.errorString();
        return {};
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // A rename never replaces an existing file, so two pictures saved in the same millisecond both stay.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        // Attempt 1 gives Tavrix-<stamp>.png, attempt 2 Tavrix-<stamp>-2.png, and so on up to
        // -999.
        const QString name = attempt == 1 ? QStringLiteral("Tavrix-%1.png").arg(stamp)
                                          : QStringLiteral("Tavrix-%1-%2.png").arg(stamp).arg(attempt);
        const QString path = dir.filePath(name);
        if (!QFile::exists(path) && part.rename(path)) {
            // Without this the temporary file object would delete the renamed picture when it goes
            // out of scope.
            part.setAutoRemove(false);
            error->clear();
            return path;
        }
    }
    *error = fail;
    // Every name was taken; the temporary file is removed when part is destroyed.
    return {};
}

} // namespace kit
