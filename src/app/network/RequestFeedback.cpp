/*
 * Holds the shared feedback target in function-local statics, with a do-nothing sink as the
 * default so shared() always has a target.
 */
#include "RequestFeedback.h"

namespace {
class SilentFeedback : public RequestFeedback {
public:
    void showToast(const QString &, const QString &) override {}
};

RequestFeedback &silentFeedback() {
    static SilentFeedback silent;
    return silent;
}

RequestFeedback *&current() {
    static RequestFeedback *feedback = &silentFeedback();
    return feedback;
}
} // namespace

RequestFeedback &RequestFeedback::shared() {
    return *current();
}

void RequestFeedback::setShared(RequestFeedback *feedback) {
    // A null argument goes back to the silent sink instead of being stored.
    current() = feedback ? feedback : &silentFeedback();
}
