#pragma once

#include "app/network/RequestRun.h"

#include <QTest>
#include <vector>

// One request as a test watches it: the outcomes its completion received, and whether the stand-in for its
// wait overlay came down, which every request does once it has ended, on every path.
struct RequestWatch {
    std::vector<RequestOutcome> outcomes;
    bool overlayHidden = false;

    WaitOverlay overlay() {
        return WaitOverlay([this] { overlayHidden = true; });
    }
    RequestCompletion completion() {
        return [this](const RequestOutcome &outcome) { outcomes.push_back(outcome); };
    }
    bool waitForEnd(int timeoutMs = 20000) {
        return QTest::qWaitFor([this] { return overlayHidden; }, timeoutMs);
    }
    // For a request with a real overlay: waits for its outcome instead.
    bool waitForOutcome(int timeoutMs = 20000) {
        return QTest::qWaitFor([this] { return !outcomes.empty(); }, timeoutMs);
    }
    // The one outcome; a failure with a marker text when there was none or more than one.
    RequestOutcome outcome() const {
        if (outcomes.size() != 1)
            return RequestOutcome::failed(QStringLiteral("%1 outcomes").arg(outcomes.size()),
                                          RequestOutcome::FailureSource::Transport);
        return outcomes.front();
    }
    // The failure text, or nullopt on any other outcome.
    std::optional<QString> failureText() const {
        const RequestOutcome one = outcome(); // the failure points into it
        const RequestOutcome::Failure *failure = one.failure();
        return failure ? std::optional<QString>(failure->text) : std::nullopt;
    }
};
