// The shared reply handling of every request view model: envelope, toasts, error texts, the ended login.
#include "NetworkBaseable.h"

#include "app/AppConstants.h"
#include "app/model/StringsManager.h"
#include "app/model/UserAccount.h"
#include "app/network/RequestFeedback.h"
#include "platform/core/NotificationCenter.h"

#include <QUrl>

const QString NetworkBaseable::serverErrorText = QStringLiteral("服务器错误");

namespace {
const QString successImage = QStringLiteral("ProgressSuccess");
const QString failureImage = QStringLiteral("ProgressFailure");
} // namespace

const QStringList &NetworkBaseable::successToastEndpoints() {
    static const QStringList endpoints = {
        QStringLiteral("login"),
        QStringLiteral("logout"),
        QStringLiteral("passwordRecovSmsSend"),
        QStringLiteral("passwordRecovSmsRecv"),
        QStringLiteral("updatePlayerProfile2"),
        QStringLiteral("smsRegCreatePlayer"),
        QStringLiteral("smsRegSendSms"),
        QStringLiteral("addMessage"),
        QStringLiteral("applyPromo"),
        QStringLiteral("playerKycImageUpload"),
        QStringLiteral("mailVerifySend"),
        QStringLiteral("addPlayerWithdrawAccount"),
        QStringLiteral("setPlayerWithdrawAccountDefault"),
        QStringLiteral("transfer"),
        QStringLiteral("passwordRecovMailRecv"),
        QStringLiteral("passwordRecovMailSend"),
    };
    return endpoints;
}

QString NetworkBaseable::endpointKey(const QUrl &address) {
    const QString path = address.path(QUrl::FullyEncoded);
    return QUrl::fromPercentEncoding(path.section(u'/', -1).toUtf8());
}

std::optional<kit::Json> NetworkBaseable::handleJSONResponse(const kit::JsonReply &reply,
                                                             const RequestCompletion &completion) {
    return handleResponse(reply, [&completion](const QString &message) { completion(message, true); });
}

std::optional<kit::Json> NetworkBaseable::handleUploadJSONResponse(const kit::JsonReply &reply,
                                                                   const UploadCompletion &completion) {
    return handleResponse(reply, [&completion](const QString &message) { completion(message, 1.0); });
}

std::optional<kit::Json> NetworkBaseable::handleResponse(const kit::JsonReply &reply,
                                                         const FailureSink &fail) {
    RequestFeedback &feedback = RequestFeedback::shared();
    if (reply.error || !reply.value.isObject()) {
        fail(reply.error ? *reply.error : serverErrorText);
        feedback.hideWaitOverlay();
        return std::nullopt;
    }
    const kit::Json envelope(reply.value);
    const QString endpoint = endpointKey(reply.url);
    if (!envelope["success"].boolean()) {
        handleServerFailure(envelope, endpoint, fail);
        return std::nullopt;
    }
    const kit::Json result = envelope["result"];
    if (!acceptsResult(result)) {
        // A "success" the app cannot use must not read as one: no success toast, a failure instead.
        feedback.hideWaitOverlay();
        feedback.showToast(serverErrorText, failureImage);
        fail(serverErrorText);
        return std::nullopt;
    }
    handleSuccessToast(envelope, endpoint);
    return result;
}

void NetworkBaseable::handleSuccessToast(const kit::Json &envelope, const QString &endpoint) {
    RequestFeedback &feedback = RequestFeedback::shared();
    feedback.hideWaitOverlay();
    const QString message = envelope["message"].string();
    if (!message.isEmpty() && successToastEndpoints().contains(endpoint))
        feedback.showToast(message, successImage);
}

void NetworkBaseable::handleFailure(const kit::Json &envelope, const QString &endpoint,
                                    const RequestCompletion &completion) {
    handleServerFailure(envelope, endpoint,
                        [&completion](const QString &message) { completion(message, true); });
}

void NetworkBaseable::handleUploadFailure(const kit::Json &envelope, const QString &endpoint,
                                          const UploadCompletion &completion) {
    handleServerFailure(envelope, endpoint,
                        [&completion](const QString &message) { completion(message, 1.0); });
}

void NetworkBaseable::handleServerFailure(const kit::Json &envelope, const QString &endpoint,
                                          const FailureSink &fail) {
    RequestFeedback &feedback = RequestFeedback::shared();
    const qint64 code = envelope["code"].integer();
    if (code == 1 || code == 160) {
        feedback.hideWaitOverlay();
        return;
    }
    QString key = endpoint;
    if (code == 161) {
        UserAccount::remove();
        kit::NotificationCenter::defaultCenter().post(kUserLoginNotification);
        key = QStringLiteral("main");
    }
    QString text = apiErrorMessage(key, code);
    if (text.isEmpty())
        text = envelope["result"]["message"].string();
    if (text.isEmpty())
        text = envelope["message"].string();
    feedback.hideWaitOverlay();
    if (!text.isEmpty())
        feedback.showToast(text, failureImage);
    fail(text);
}
