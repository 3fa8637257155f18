#pragma once

#include "app/network/NetworkBaseable.h"

#include <QByteArray>
#include <QList>

// A view model that sends pictures as a multipart upload together with its parameters. Its result is not
// read: a success is always usable and carries the flag true.
class NetworkUploadable : public NetworkBaseable {
public:
    explicit NetworkUploadable(const QString &relativeURL);

    QList<QByteArray> datas; // JPEG pictures, in the order shown

    void uploadKycImages(RequestCompletion completion);
    // As above; the completion is skipped when `context` is gone by the time the reply is handled, and the
    // upload hides the wait overlay it was given when it ends.
    void uploadKycImages(const QObject *context, WaitOverlay overlay, RequestCompletion completion);

    // The parts the server receives: one "kyc_image[]" file per picture, then the text parameters.
    QList<kit::UploadFile> imageParts() const;

private:
    void finishReply(const kit::JsonReply &reply, RequestRun &run) override;
};
