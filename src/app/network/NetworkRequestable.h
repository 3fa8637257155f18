#pragma once

#include "app/network/NetworkBaseable.h"

#include <QPointer>

// A request view model sent with request(isDropDown, completion). Subclasses hold `modelData` and give
// the reply step; the default step completes with the view model's success flag.
class NetworkRequestable : public NetworkBaseable {
public:
    NetworkRequestable(const QString &relativeURL, bool successFlag,
                       RequestMethod method = RequestMethod::POST);

    // Sends the request; the completion runs on the main thread at most once, `finished` follows exactly
    // once.
    void request(bool isDropDown, RequestCompletion completion);
    // The same, but the completion is skipped when `context` (the screen) is gone by the time the reply is
    // handled; the reply step and `finished` still run.
    void request(bool isDropDown, const QObject *context, RequestCompletion completion);

    bool successFlag() const { return m_successFlag; }

protected:
    // Runs after isDropDown is attached and before the request is built.
    virtual void willSendRequest() {}
    // Runs with the envelope's `result` after a success. Calls the completion, or not when the result has the
    // wrong shape.
    virtual void handleResult(const kit::Json &result, const RequestCompletion &completion);

private:
    void finishRequest(const kit::JsonReply &reply, const RequestCompletion &completion);

    bool m_successFlag;
};
