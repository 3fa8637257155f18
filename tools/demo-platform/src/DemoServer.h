#pragma once

#include "ApiDispatcher.h"
#include "FaultBoard.h"
#include "ReplyGate.h"
#include "RequestLog.h"

#include <httplib.h>

#include <atomic>
#include <functional>

struct DemoOptions {
    int port = 0;
    QString readyFile;
    QString apiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
    QString dataDir;
    bool quiet = false;
    bool exitWithParent = false;
    int operatorAnswerMs = 0; // how long after a member's message the operator answers; 0: never
    int depositPolls = 3;     // last-result answers of "processing" before a manual deposit is decided
    QString benchHistoryType; // non-empty: the demo member gets 1,000 records of this type, dated today
};

// The HTTP side: routes, the request log, the fault switchboard and the reply envelope.
class DemoServer {
public:
    DemoServer(DemoState &state, const DemoOptions &options);

    int bind(); // the port, or -1
    void run();
    void stop();

private:
    // A switch's form field and its two values.
    struct SwitchChoice {
        QString field;
        QString on;
        QString off;
    };

    void installRoutes();
    void installSwitchboard();
    void installSwitch(const char *path, const SwitchChoice &choice, bool DemoState::*flag);
    // Takes something away from a member ("username" defaults to demo): `remove` is given the member and
    // the value of `field`, and says whether it found what to take; else the switch answers `missing`.
    void installMemberRemoval(const char *path, const QString &field, const QString &missing,
                              std::function<bool(Member &member, const QString &value)> remove);
    void installTextSetting(const char *path, const QString &field,
                            std::function<void(DemoState &state, const QString &value)> apply);
    void handleApi(const httplib::Request &request, httplib::Response &response);
    void sendFault(const Fault &fault, const httplib::Request &request, httplib::Response &response,
                   const std::string &normalBody, const char *normalType);
    void logRequest(const httplib::Request &request, const QString &endpoint, const ApiCall *call);
    void note(const QString &line) const;

    DemoState &m_state;
    DemoOptions m_options;
    ApiDispatcher m_dispatcher;
    FaultBoard m_faults;
    ReplyGate m_gate;
    RequestLog m_log;
    httplib::Server m_server;
    std::atomic_bool m_stopping{false};
};
