#include "DocumentsDirectory.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &documentsOverride() {
    static QString directory;
    return directory;
}
} // namespace

std::optional<QString> documentsPath(const QString &fileName) {
    QString directory = documentsOverride();
    if (directory.isEmpty())
        // The app's own folder, as a phone app's documents folder is: the user's shared Documents folder
        // holds the person's files, and a file of the same name there is not the app's to read or delete.
        directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (directory.isEmpty())
        return std::nullopt;
    return QDir(directory).filePath(fileName);
}

void setDocumentsDirectoryForTesting(const QString &directory) {
    documentsOverride() = directory;
}
