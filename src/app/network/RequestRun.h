#pragma once

#include "app/network/RequestOutcome.h"
#include "app/network/WaitOverlay.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <functional>
#include <optional>

// The screen's completion: one outcome per request.
using RequestCompletion = std::function<void(const RequestOutcome &outcome)>;

// The one rule for what a screen draws from a request: only a success changes what is shown. A failure, a
// silent end (codes 1 and 160) and an unusable reply leave the screen as it was. `always` runs after `draw`
// on every outcome (ending a refresh, marking what is still unknown).
inline RequestCompletion drawingOnSuccess(std::function<void()> draw, RequestCompletion always = {}) {
    return [draw = std::move(draw), always = std::move(always)](const RequestOutcome &outcome) {
        if (outcome.isSuccess() && draw)
            draw();
        if (always)
            always(outcome);
    };
}

// A request's completion and all it keeps alive (a screen's load, a submit hold, the view model) belong to
// the app's thread, which alone touches them: checked in debug builds.
inline void assertOnAppThread() {
    Q_ASSERT_X(!QCoreApplication::instance() ||
                   QThread::currentThread() == QCoreApplication::instance()->thread(),
               "RequestRun", "a request's completion runs or goes away off the app's thread");
}

// Who tells the member about a failed request: the response handling as each reply arrives, or the caller,
// which gathers the requests of one screen load and tells once for all of them.
enum class FailureTelling { OnArrival, ByCaller };

// One request from sending to its end: the wait overlay its caller raised for it and the caller's
// completion. The overlay comes down on every path, at the latest when the run is dropped, even when the
// view model or the screen went away meanwhile. The completion receives exactly one outcome, unless the
// context it was given (the screen) is gone by then.
class RequestRun {
public:
    RequestRun(const QObject *context, WaitOverlay overlay, RequestCompletion completion,
               FailureTelling telling = FailureTelling::OnArrival)
        : m_watched(context != nullptr), m_context(context), m_overlay(std::move(overlay)),
          m_completion(std::move(completion)), m_telling(telling) {}
    RequestRun(const RequestRun &) = delete;
    RequestRun &operator=(const RequestRun &) = delete;
    ~RequestRun() { assertOnAppThread(); }

    void hideOverlay() { m_overlay.hide(); }

    // The first call delivers; later calls do nothing.
    void finish(const RequestOutcome &outcome) {
        assertOnAppThread();
        if (m_finished)
            return;
        m_finished = true;
        if ((m_watched && !m_context) || !m_completion)
            return;
        m_completion(outcome.withHttpStatus(m_httpStatus));
    }
    bool isFinished() const { return m_finished; }
    bool failuresToldOnArrival() const { return m_telling == FailureTelling::OnArrival; }

    // The login token the request carried, none without a stored login: the server's "login ended" is
    // about that login only.
    void setCarriedToken(const std::optional<QString> &token) { m_carriedToken = token; }
    const std::optional<QString> &carriedToken() const { return m_carriedToken; }

    // The status of the HTTP answer that ends the run, handed on with its outcome.
    void setHttpStatus(int status) { m_httpStatus = status; }

    // Which of its view model's requests this is, counted from 1 in the order they were sent.
    void setNumber(quint64 number) { m_number = number; }
    quint64 number() const { return m_number; }

private:
    bool m_watched;
    QPointer<const QObject> m_context;
    WaitOverlay m_overlay;
    RequestCompletion m_completion;
    FailureTelling m_telling;
    bool m_finished = false;
    std::optional<QString> m_carriedToken;
    int m_httpStatus = 0;
    quint64 m_number = 0;
};
