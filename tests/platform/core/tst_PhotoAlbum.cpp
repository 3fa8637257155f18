// The desktop photo album: unique time-stamped PNGs in its folder, never a partial or replaced file.
#include "platform/core/PhotoAlbum.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// Three cases: synchronous saves with unique, pattern-matched names and no leftover files;
// authorization and save answers that arrive only through the event loop; and failure for a folder
// that cannot be made and for a null image.
class tst_PhotoAlbum : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savesUniquePngsUnderATimeStampedName();
    void answersAndCompletionsComeLater();
    void unwritableFolderReportsAnError();
};

namespace {
QImage picture(QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

void tst_PhotoAlbum::savesUniquePngsUnderATimeStampedName() {
    QTemporaryDir dir;
    kit::DesktopPhotoAlbum album;
    album.setFolder(dir.path() + u"/Pictures"_s); // made when missing
    QStringList paths;
    // Starts non-empty so the check inside the loop proves that save() cleared the error on
    // success, rather than leaving the string untouched.
    QString error = u"?"_s;
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        paths << album.save(picture(colour), &error);
        QVERIFY(error.isEmpty());
    }
    // Saved within the same millisecond or not, each picture has its own file.
    QCOMPARE(QSet<QString>(paths.cbegin(), paths.cend()).size(), 3);
    // QDir::Hidden is included so that a dot-named temporary file would also be counted against
    // the expected three.
    const QStringList files = QDir(dir.path() + u"/Pictures"_s).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 3); // no temporary file left behind
    // A fixed prefix, three digit groups of the time stamp, and an optional numeric suffix that
    // keeps two saves with the same stamp apart.
    static const QRegularExpression name(u"^Tavrix-\\d{8}-\\d{6}-\\d{3}(-\\d+)?\\.png$"_s);
    for (const QString &file : files)
        QVERIFY2(name.match(file).hasMatch(), qPrintable(file));
    // paths keeps the save order, so index 1 is the green picture; reading its pixel proves the
    // image data was written, not just a file created.
    QCOMPARE(QImage(paths.at(1)).pixelColor(0, 0), QColor(Qt::green));
}

void tst_PhotoAlbum::answersAndCompletionsComeLater() {
    QTemporaryDir dir;
    kit::DesktopPhotoAlbum album;
    album.setFolder(dir.path());
    QCOMPARE(album.authorizationStatus(), kit::PhotoAlbum::AuthorizationStatus::Authorized);
    std::optional<kit::PhotoAlbum::AuthorizationStatus> answer;
    album.requestAuthorization([&](kit::PhotoAlbum::AuthorizationStatus status) { answer = status; });
    // Checked straight after the request, this proves the callback did not run inside
    // requestAuthorization(); QTRY then spins the event loop until it does.
    QVERIFY(!answer);
    QTRY_COMPARE(answer, kit::PhotoAlbum::AuthorizationStatus::Authorized);
    std::optional<QString> saved;
    // std::optional tells "not called yet" apart from "called with an empty error", which is how
    // success is reported here.
    album.saveImage(picture(Qt::black), [&](const QString &error) { saved = error; });
    QVERIFY(!saved);
    QTRY_COMPARE(saved, QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void tst_PhotoAlbum::unwritableFolderReportsAnError() {
    QTemporaryDir dir;
    // A plain file is created so that any folder path beneath it cannot be made.
    QFile blocker(dir.filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    kit::DesktopPhotoAlbum album;
    album.setFolder(blocker.fileName() + u"/below"_s); // a folder under a plain file cannot exist
    QString error;
    // On failure save() returns an empty path and fills the error.
    QCOMPARE(album.save(picture(Qt::red), &error), QString());
    QVERIFY(error.startsWith(u"图片保存失败"_s));
    QString nullError;
    // A default album given a null image must also fail with a message, without any folder having
    // been set.
    QCOMPARE(kit::DesktopPhotoAlbum().save(QImage(), &nullError), QString());
    QVERIFY(!nullError.isEmpty());
}

QTEST_GUILESS_MAIN(tst_PhotoAlbum)
#include "tst_PhotoAlbum.moc"
