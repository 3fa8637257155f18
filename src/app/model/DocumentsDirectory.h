#pragma once

#include <QString>
#include <optional>

// Path of `fileName` in the app's documents folder (its own data folder); nullopt when there is none.
std::optional<QString> documentsPath(const QString &fileName);
// Tests point the documents folder elsewhere; an empty path restores the system's.
void setDocumentsDirectoryForTesting(const QString &directory);
