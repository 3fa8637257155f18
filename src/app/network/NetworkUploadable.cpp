#include "NetworkUploadable.h"

#include <QDateTime>
#include <QPointer>

NetworkUploadable::NetworkUploadable(const QString &relativeURL)
    : NetworkBaseable(relativeURL, RequestMethod::POST) {}

QList<kit::UploadFile> NetworkUploadable::imageParts() const {
    // The date-time stem keeps the names readable; the index keeps pictures of the same second apart.
    const QString stem = QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日 HH时mm分ss秒"));
    QList<kit::UploadFile> parts;
    for (qsizetype i = 0; i < datas.size(); ++i)
        parts.append({QStringLiteral("kyc_image[]"),
                      stem + u'-' + QString::number(i + 1) + QStringLiteral(".jpg"),
                      QStringLiteral("image/jpeg"), datas.at(i)});
    return parts;
}

void NetworkUploadable::uploadKycImages(UploadCompletion completion) {
    uploadKycImages(nullptr, std::move(completion));
}

void NetworkUploadable::uploadKycImages(const QObject *context, UploadCompletion completion) {
    const RequestInfo info = requestInfo();
    const UploadCompletion done = guardedCompletion(context, std::move(completion));
    const std::shared_ptr<NetworkBaseable> holder = keepAlive();
    const QPointer<NetworkUploadable> self(this);
    kit::HttpClient::shared().upload(
        info.address, imageParts(), formFields(info.parameters), [](qint64, qint64) {},
        [self, holder, done](const kit::JsonReply &reply) {
            if (self)
                self->finishUpload(reply, done);
        });
}

void NetworkUploadable::finishUpload(const kit::JsonReply &reply, const UploadCompletion &completion) {
    if (handleUploadJSONResponse(reply, completion))
        completion(std::nullopt, 1.0);
    Q_EMIT finished();
}
