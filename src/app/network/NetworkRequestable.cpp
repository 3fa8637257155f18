#include "NetworkRequestable.h"

NetworkRequestable::NetworkRequestable(const QString &relativeURL, bool successFlag, RequestMethod method)
    : NetworkBaseable(relativeURL, method), m_successFlag(successFlag) {}

void NetworkRequestable::request(bool isDropDown, RequestCompletion completion) {
    request(isDropDown, nullptr, WaitOverlay(), std::move(completion));
}

void NetworkRequestable::request(bool isDropDown, const QObject *context, RequestCompletion completion) {
    request(isDropDown, context, WaitOverlay(), std::move(completion));
}

void NetworkRequestable::request(bool isDropDown, const QObject *context, WaitOverlay overlay,
                                 RequestCompletion completion, FailureTelling telling) {
    setDropDown(isDropDown);
    willSendRequest();
    const RequestInfo info = requestInfo();
    auto run = std::make_shared<RequestRun>(context, std::move(overlay), std::move(completion), telling);
    run->setCarriedToken(info.token);
    run->setNumber(++m_requestsSent);
    ++m_requestsOut;
    kit::HttpClient::shared().request(info.address, httpMethodName(info.method), formFields(info.parameters),
                                      replyHandler(std::move(run)), envelopeDecoder());
}

// The decoder may run on the HTTP client's worker: it holds the view model's mapping, never the view model.
kit::HttpClient::Decoder NetworkRequestable::envelopeDecoder() {
    std::function<std::any(const kit::Json &)> decode = resultDecoder();
    if (!decode)
        return {};
    return [decode = std::move(decode)](const QJsonValue &value) -> std::any {
        const kit::Json envelope(value);
        if (!value.isObject() || !envelope["success"].boolean())
            return {};
        return decode(envelope["result"]);
    };
}

// Replies may overtake each other (a slow network, a retry): the member must never see an older state come
// back over a newer one, nor over a newer failure, which says that what the platform holds now is unknown.
// A change the platform carried out is always answered.
void NetworkRequestable::finishReply(const kit::JsonReply &reply, RequestRun &run) {
    --m_requestsOut;
    if (!changesServerState() && run.number() < std::max(m_newestKept, m_newestFailed))
        return run.finish(RequestOutcome::superseded(m_newestKept > m_newestFailed));
    const std::optional<SuccessReply> success = handleJSONResponse(reply, run);
    if (!success) {
        m_newestFailed = std::max(m_newestFailed, run.number());
        return;
    }
    const RequestOutcome outcome =
        reply.decoded.has_value() ? keepDecoded(reply.decoded) : handleResult(success->result);
    quint64 &newest = outcome.isSuccess() ? m_newestKept : m_newestFailed;
    newest = std::max(newest, run.number());
    // A load that was not overtaken has seen no newer request end: every newer one sent is still out.
    run.finish(outcome.withSuccessText(success->message).withNewerRequestOut(run.number() < m_requestsSent));
}

RequestOutcome NetworkRequestable::handleResult(const kit::Json &result) {
    Q_UNUSED(result);
    return succeeded();
}
