#pragma once

#include "app/network/NetworkBaseable.h"

#include <QByteArray>
#include <QList>

// A view model that sends pictures as a multipart upload together with its parameters.
class NetworkUploadable : public NetworkBaseable {
public:
    explicit NetworkUploadable(const QString &relativeURL);

    QList<QByteArray> datas; // JPEG pictures, in the order shown

    void uploadKycImages(UploadCompletion completion);
    // As above; the completion is skipped when `context` is gone by the time the reply is handled.
    void uploadKycImages(const QObject *context, UploadCompletion completion);

    // The parts the server receives: one "kyc_image[]" file per picture, then the text parameters.
    QList<kit::UploadFile> imageParts() const;

private:
    void finishUpload(const kit::JsonReply &reply, const UploadCompletion &completion);
};
