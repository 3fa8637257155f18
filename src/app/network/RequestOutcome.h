#pragma once

#include <QString>
#include <variant>

// How one request ended, as its screen sees it. Every request hands its completion exactly one of these
// (unless the screen that asked is gone by then).
//
// - Success: the view model's `modelData` holds this reply's answer. `flag` is the view model's own value
//   (a constant per request; for the paged game list: whether more games remain); `text` is the server's
//   message, empty when it sent none.
// - Failure: `text` is the text to show (possibly empty); the response handling has already shown it as a
//   toast when it came from the server and was not empty, unless the caller tells failures itself. `source`
//   tells whether the server said so
//   (`success` false) or no usable reply came back (no connection, time-out, a body that is no envelope).
//   `resultUnknown`: the request asked for a change and its reply was lost after it may have arrived, so
//   the platform may hold the change or not; the screen shows again what the platform holds.
// - Silent: the server answered with code 1 or 160; nothing is shown.
// - Unusable: the server reported success but its `result` does not fit the view model; `modelData` is as
//   it was.
// - Superseded: a load whose answer arrived after a newer request of the same view model had ended:
//   `modelData` is left as that newer end left it. `newerShown` tells whether the newer one was kept (the
//   screen has drawn it) or failed (the screen shows that it failed, and no older state may replace that).
//   ScreenActions ends the load without handing this to the screen.
// Every outcome also carries the reply's HTTP status (0 when no HTTP answer arrived): an envelope that
// came with an error status is no clean answer, whatever it says.
class RequestOutcome {
public:
    enum class FailureSource { Server, Transport };

    struct Success {
        bool flag = false;
        QString text;
    };
    struct Failure {
        QString text;
        FailureSource source = FailureSource::Server;
        bool resultUnknown = false;
    };
    struct Silent {};
    struct Unusable {};
    struct Superseded {
        bool newerShown = true;
    };

    static RequestOutcome succeeded(bool flag, const QString &text = {}) { return {Success{flag, text}}; }
    static RequestOutcome failed(const QString &text, FailureSource source) {
        return {Failure{text, source}};
    }
    static RequestOutcome resultUnknown(const QString &text) {
        return {Failure{text, FailureSource::Transport, true}};
    }
    static RequestOutcome silent() { return {Silent{}}; }
    static RequestOutcome unusable() { return {Unusable{}}; }
    static RequestOutcome superseded(bool newerShown = true) { return {Superseded{newerShown}}; }

    const Success *success() const { return std::get_if<Success>(&m_value); }
    const Failure *failure() const { return std::get_if<Failure>(&m_value); }
    bool isSuccess() const { return success() != nullptr; }
    bool isSilent() const { return std::holds_alternative<Silent>(m_value); }
    bool isUnusable() const { return std::holds_alternative<Unusable>(m_value); }
    bool isSuperseded() const { return std::holds_alternative<Superseded>(m_value); }
    // Overtaken by a newer answer the screen has drawn: what it shows is at least as new as this one.
    bool isSupersededByShown() const {
        const Superseded *by = std::get_if<Superseded>(&m_value);
        return by && by->newerShown;
    }
    bool isResultUnknown() const { return failure() && failure()->resultUnknown; }

    // The success's flag; true on every other outcome, as a failed load has nothing more to offer.
    bool flag() const { return success() ? success()->flag : true; }

    // The same outcome carrying the server's success message.
    RequestOutcome withSuccessText(const QString &text) const {
        if (const Success *ok = success())
            return succeeded(ok->flag, text).withHttpStatus(m_httpStatus);
        return *this;
    }

    // A newer request of the same view model was sent before this one's answer and is still out: what this
    // answer says may be overtaken before the member can act on it.
    bool newerRequestOut() const { return m_newerOut; }
    RequestOutcome withNewerRequestOut(bool out) const {
        RequestOutcome outcome = *this;
        outcome.m_newerOut = out;
        return outcome;
    }

    int httpStatus() const { return m_httpStatus; }
    // A reply with a 2xx status: what its envelope says is the server's considered answer.
    bool isCleanAnswer() const { return m_httpStatus >= 200 && m_httpStatus < 300; }
    RequestOutcome withHttpStatus(int status) const {
        RequestOutcome outcome = *this;
        outcome.m_httpStatus = status;
        return outcome;
    }

private:
    using Value = std::variant<Success, Failure, Silent, Unusable, Superseded>;
    RequestOutcome(Value value) : m_value(std::move(value)) {}

    Value m_value;
    int m_httpStatus = 0;
    bool m_newerOut = false;
};
