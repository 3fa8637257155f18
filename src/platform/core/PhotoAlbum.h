#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace kit {

// The user's photo album: saving a picture after asking for the right to. The desktop's album is the
// pictures folder and is always allowed; tests install another (a refusing one, or one in a private folder).
class PhotoAlbum {
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };
    // An empty text when the picture was saved, else why not.
    using SaveCompletion = std::function<void(const QString &error)>;

    virtual ~PhotoAlbum() = default;

    virtual AuthorizationStatus authorizationStatus() const = 0;
    // The answer always comes later on the main thread, as the person's answer would.
    virtual void requestAuthorization(std::function<void(AuthorizationStatus)> answer) = 0;
    // Saves the picture; the completion runs later on the main thread.
    virtual void saveImage(const QImage &image, SaveCompletion done) = 0;

    static PhotoAlbum &shared();
    // Not owned; nullptr restores the desktop's album.
    static void install(PhotoAlbum *album);
};

// Saves each picture as a PNG with a unique, time-stamped name into a folder (the user's pictures folder
// unless one is set), written under a temporary name and renamed, so no half-written or overwritten file is
// ever seen there.
class DesktopPhotoAlbum : public PhotoAlbum {
public:
    AuthorizationStatus authorizationStatus() const override { return AuthorizationStatus::Authorized; }
    void requestAuthorization(std::function<void(AuthorizationStatus)> answer) override;
    void saveImage(const QImage &image, SaveCompletion done) override;

    QString folder() const;
    void setFolder(const QString &folder) { m_folder = folder; }

    // The file's path on success; an empty path with `error` set otherwise. Runs at once.
    QString save(const QImage &image, QString *error) const;

private:
    QString m_folder;
};

} // namespace kit
