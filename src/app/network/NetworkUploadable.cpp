/*
 * Sends a view model's pictures as one multipart upload: requestInfo() supplies the address and
 * the parameters with the stored login, imageParts() turns `datas` into file parts, and
 * replyHandler() routes the answer into finishReply(). Runs carry no request number, so no answer
 * is ever dropped as superseded.
 */
#include "NetworkUploadable.h"

#include <QDateTime>

NetworkUploadable::NetworkUploadable(const QString &relativeURL)
    : NetworkBaseable(relativeURL, RequestMethod::POST) {}

QList<kit::UploadFile> NetworkUploadable::imageParts() const {
    // The date-time stem keeps the names readable; the index keeps pictures of the same second apart.
    const QString stem = QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日 HH时mm分ss秒"));
    QList<kit::UploadFile> parts;
    // Numbers start at 1, so two pictures from one second become stem-1.jpg and stem-2.jpg.
    for (qsizetype i = 0; i < datas.size(); ++i)
        parts.append({QStringLiteral("kyc_image[]"),
                      stem + u'-' + QString::number(i + 1) + QStringLiteral(".jpg"),
                      QStringLiteral("image/jpeg"), datas.at(i)});
    return parts;
}

void NetworkUploadable::uploadKycImages(RequestCompletion completion) {
    uploadKycImages(nullptr, WaitOverlay(), std::move(completion));
}

void NetworkUploadable::uploadKycImages(const QObject *context, WaitOverlay overlay,
                                        RequestCompletion completion) {
    const RequestInfo info = requestInfo();
    auto run = std::make_shared<RequestRun>(context, std::move(overlay), std::move(completion));
    run->setCarriedToken(info.token);
    kit::HttpClient::shared().upload(
        info.address, imageParts(), formFields(info.parameters), [](qint64, qint64) {},
        replyHandler(std::move(run)));
}

void NetworkUploadable::finishReply(const kit::JsonReply &reply, RequestRun &run) {
    // Without a value the response handling has already finished the run, so this sends no second
    // outcome.
    if (const std::optional<SuccessReply> success = handleJSONResponse(reply, run))
        run.finish(RequestOutcome::succeeded(true, success->message));
}
