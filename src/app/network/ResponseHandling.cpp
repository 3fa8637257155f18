// The shared reply handling of every request view model: envelope, toasts, error texts, the ended login.
#include "NetworkBaseable.h"

#include "app/model/AppNotifications.h"
#include "app/model/StringsManager.h"
#include "app/model/UserAccount.h"
#include "app/network/RequestFeedback.h"
#include "platform/core/NotificationCenter.h"

#include <QUrl>

const QString NetworkBaseable::serverErrorText = QStringLiteral("服务器错误");
const QString NetworkBaseable::unknownResultText = QStringLiteral("网络异常，请稍后查看结果");

namespace {
const QString successImage = QStringLiteral("ProgressSuccess");
const QString failureImage = QStringLiteral("ProgressFailure");

// Ends the stored login when it is the one the request carried. A slow reply to a request sent before a
// newer login (or after a logout) says nothing about the login stored now.
void endLogin(const std::optional<QString> &carriedToken) {
    const std::optional<UserAccount> account = UserAccount::load();
    if ((account ? std::optional<QString>(account->token) : std::nullopt) != carriedToken)
        return;
    UserAccount::remove();
    kit::NotificationCenter::defaultCenter().post(kUserLoginNotification);
}
} // namespace

QString NetworkBaseable::endpointKey(const QUrl &address) {
    const QString path = address.path(QUrl::FullyEncoded);
    return QUrl::fromPercentEncoding(path.section(u'/', -1).toUtf8());
}

std::optional<SuccessReply> NetworkBaseable::handleJSONResponse(const kit::JsonReply &reply,
                                                                RequestRun &run) {
    if (reply.error || !reply.value.isObject()) {
        if (changesServerState() && reply.mayHaveArrived)
            run.finish(RequestOutcome::resultUnknown(unknownResultText));
        else
            run.finish(RequestOutcome::failed(reply.error.value_or(serverErrorText),
                                              RequestOutcome::FailureSource::Transport));
        run.hideOverlay();
        return std::nullopt;
    }
    const kit::Json envelope(reply.value);
    if (!envelope["success"].boolean()) {
        handleFailure(envelope, endpointKey(reply.url), run);
        return std::nullopt;
    }
    const kit::Json result = envelope["result"];
    if (!acceptsResult(result)) {
        // A "success" the app cannot use must not read as one: no success toast, a failure toast instead.
        run.hideOverlay();
        if (run.failuresToldOnArrival())
            RequestFeedback::shared().showToast(serverErrorText, failureImage);
        run.finish(RequestOutcome::unusable());
        return std::nullopt;
    }
    run.hideOverlay();
    handleSuccessToast(envelope);
    return SuccessReply{result, envelope["message"].string()};
}

void NetworkBaseable::handleSuccessToast(const kit::Json &envelope) const {
    const QString message = envelope["message"].string();
    if (!message.isEmpty() && showsSuccessToast())
        RequestFeedback::shared().showToast(message, successImage);
}

void NetworkBaseable::handleFailure(const kit::Json &envelope, const QString &endpoint, RequestRun &run) {
    const qint64 code = envelope["code"].integer();
    if (code == 1 || code == 160) {
        run.hideOverlay();
        run.finish(RequestOutcome::silent());
        return;
    }
    QString key = endpoint;
    if (code == 161) {
        endLogin(run.carriedToken());
        key = QStringLiteral("main");
    }
    QString text = apiErrorMessage(key, code);
    if (text.isEmpty())
        text = envelope["result"]["message"].string();
    if (text.isEmpty())
        text = envelope["message"].string();
    run.hideOverlay();
    if (!text.isEmpty() && run.failuresToldOnArrival())
        RequestFeedback::shared().showToast(text, failureImage);
    run.finish(RequestOutcome::failed(text, RequestOutcome::FailureSource::Server));
}
