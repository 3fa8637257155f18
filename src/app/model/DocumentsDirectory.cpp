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
        directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (directory.isEmpty())
        return std::nullopt;
    return QDir(directory).filePath(fileName);
}

void setDocumentsDirectoryForTesting(const QString &directory) {
    documentsOverride() = directory;
}
