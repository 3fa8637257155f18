#include "LocalRequestable.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcResources, "tavrix.resources")

namespace {
QString &bundleRoot() {
    static QString root = QStringLiteral(":");
    return root;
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
        qCInfo(lcResources).noquote() << fileName + u".json文件不存在";
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcResources).noquote() << fileName + u".json文件格式不正确";
        return std::nullopt;
    }
    return file.readAll();
}

void LocalBundle::reportWrongShape(const QString &fileName) {
    qCInfo(lcResources).noquote() << fileName + u".json文件不能转换为对应的格式";
}
