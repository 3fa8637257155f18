#pragma once

#include "app/network/NetworkBaseable.h"

// A request view model sent with request(isDropDown, ...). Subclasses hold `modelData` and give the reply
// step; the default step succeeds with the view model's success flag.
class NetworkRequestable : public NetworkBaseable {
public:
    NetworkRequestable(const QString &relativeURL, bool successFlag,
                       RequestMethod method = RequestMethod::POST);

    // Sends the request; the completion receives exactly one outcome on the main thread. The answer to a
    // load (a request that changes nothing on the platform) that arrives after a newer request of this view
    // model has ended, kept or failed, is dropped: `modelData` stays as the newer end left it, and the
    // outcome is superseded.
    void request(bool isDropDown, RequestCompletion completion);
    // The same, but the completion is skipped when `context` (the screen) is gone by the time the reply is
    // handled; the reply step still runs.
    void request(bool isDropDown, const QObject *context, RequestCompletion completion);
    // The same for a request that raised a wait overlay: the request hides exactly that overlay when it
    // ends, whatever the outcome, and also when the screen or this view model is gone by then. With
    // `telling` ByCaller the response handling shows no failure text: the caller tells the member.
    void request(bool isDropDown, const QObject *context, WaitOverlay overlay, RequestCompletion completion,
                 FailureTelling telling = FailureTelling::OnArrival);

    bool successFlag() const { return m_successFlag; }
    // Requests of this view model sent and not yet answered.
    int requestsOut() const { return m_requestsOut; }

    // The reply step, run with the envelope's `result` after a success: fills `modelData` and says whether
    // the result was usable. Public so that a result can be fed to it directly.
    virtual RequestOutcome handleResult(const kit::Json &result);

protected:
    // Runs after isDropDown is attached and before the request is built.
    virtual void willSendRequest() {}
    // A view model whose reply step is pure mapping hands the mapping out here, so that a large reply is
    // mapped on the HTTP client's worker; keepDecoded() then takes its product on the UI thread. Made when
    // the request is sent, the mapping holds copies of the settings it needs and touches nothing but them
    // and the result: never the view model, nor anything of the app's thread.
    virtual std::function<std::any(const kit::Json &result)> resultDecoder() { return {}; }
    virtual RequestOutcome keepDecoded(const std::any &decoded) {
        Q_UNUSED(decoded);
        return succeeded();
    }
    // The success outcome with this view model's flag.
    RequestOutcome succeeded() const { return RequestOutcome::succeeded(m_successFlag); }

private:
    void finishReply(const kit::JsonReply &reply, RequestRun &run) override;
    kit::HttpClient::Decoder envelopeDecoder();

    bool m_successFlag;
    quint64 m_requestsSent = 0;
    quint64 m_newestKept = 0;   // the newest request whose answer `modelData` holds
    quint64 m_newestFailed = 0; // the newest request that ended with nothing kept
    int m_requestsOut = 0;
};
