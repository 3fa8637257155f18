#include "LocalRequestable.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcResources, "tavrix.resources")

namespace {
QString &bundleRoot() {
    static QString root = QStringLiteral(":");
    return root;
}

// Streamed rather than joined first: g++ 12 at -O2 misreads a string builder's copy into the shared empty
// string as a write out of bounds.
void reportFile(const QString &fileName, QStringView problem) {
    qCInfo(lcResources).noquote().nospace() << fileName << ".json" << problem;
}
} // namespace

QString LocalBundle::root() {
    return bundleRoot();
}

void LocalBundle::setRoot(const QString &root) {
    bundleRoot() = root.isEmpty() ? QStringLiteral(":") : root;
}

std::optional<QByteArray> LocalBundle::read(const QString &fileName) {
    QFile file(root() + u'/' + fileName + u".json");
    if (!file.exists()) {
        reportFile(fileName, u"文件不存在");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reportFile(fileName, u"文件格式不正确");
        return std::nullopt;
    }
    return file.readAll();
}

void LocalBundle::reportWrongShape(const QString &fileName) {
    reportFile(fileName, u"文件不能转换为对应的格式");
}
