#include "NetworkRequestable.h"

NetworkRequestable::NetworkRequestable(const QString &relativeURL, bool successFlag, RequestMethod method)
    : NetworkBaseable(relativeURL, method), m_successFlag(successFlag) {}

void NetworkRequestable::request(bool isDropDown, RequestCompletion completion) {
    request(isDropDown, nullptr, std::move(completion));
}

void NetworkRequestable::request(bool isDropDown, const QObject *context, RequestCompletion completion) {
    setDropDown(isDropDown);
    willSendRequest();
    const RequestInfo info = requestInfo();
    const RequestCompletion done = guardedCompletion(context, std::move(completion));
    const std::shared_ptr<NetworkBaseable> holder = keepAlive();
    const QPointer<NetworkRequestable> self(this);
    kit::HttpClient::shared().request(info.address, httpMethodName(info.method), formFields(info.parameters),
                                      [self, holder, done](const kit::JsonReply &reply) {
                                          if (self)
                                              self->finishRequest(reply, done);
                                      });
}

void NetworkRequestable::finishRequest(const kit::JsonReply &reply, const RequestCompletion &completion) {
    if (const std::optional<kit::Json> result = handleJSONResponse(reply, completion))
        handleResult(*result, completion);
    Q_EMIT finished();
}

void NetworkRequestable::handleResult(const kit::Json &result, const RequestCompletion &completion) {
    Q_UNUSED(result);
    completion(std::nullopt, m_successFlag);
}
