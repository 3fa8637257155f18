/*
 * Runs the demo platform's HTTP server on the loopback address and shapes every reply it sends.
 * Calls under /api/player_center/ go through handleApi, which checks the endpoint and the method,
 * looks up a fault on the fault board, runs the call through the dispatcher and wraps the result
 * in a JSON envelope. Every other path first passes a pre-routing hook that logs it and may
 * replace its reply with a fault, before the switchboard and site routes see it. sendFault turns a
 * fault's kind into a failing, malformed, slow-to-close, cut-off or oversized reply. The
 * constructor installs all routes, so bind then run follow it, and stop raises m_stopping, which
 * is passed to the waits of hanging and held replies.
 */
#include "DemoServer.h"

#include "HttpRequestReader.h"
#include "ImageMaker.h"
#include "SiteRoutes.h"
#include "SocketTools.h"

#include <QDateTime>
#include <QJsonDocument>

#include <cstdio>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using namespace HttpRequestReader;

namespace {

// JSON replies and fault pages declare UTF-8 because their messages hold non-ASCII text.
constexpr auto jsonType = "application/json; charset=utf-8";
constexpr auto htmlType = "text/html; charset=utf-8";
// Ten minutes (600,000 ms), the longest a hanging or held reply waits before it gives up.
constexpr int hangLimitMs = 10 * 60 * 1000;

// Every API reply, success or failure, carries the same four keys in compact JSON, so a client
// parses one shape.
std::string envelope(const ApiReply &reply) {
    const QJsonObject object{{u"success"_s, reply.success},
                             {u"code"_s, reply.code},
                             {u"message"_s, reply.message},
                             {u"result"_s, reply.result}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// 64 MB in chunks with no length announced: only the bytes that arrive tell the client the size.
void sendHugeImage(httplib::Response &response) {
    constexpr size_t chunks = 64;
    // The count lives behind a shared_ptr so that every copy of the provider lambda advances the
    // same counter across its repeated calls.
    auto sent = std::make_shared<size_t>(0);
    response.set_chunked_content_provider("image/png", [sent](size_t, httplib::DataSink &sink) {
        // One MiB of zero bytes, built once and reused for every chunk of every such response.
        static const std::string chunk(1024 * 1024, '\0');
        // After 64 writes of 1 MiB (64 MiB in all) the stream is closed.
        if (*sent == chunks) {
            sink.done();
            return true;
        }
        ++*sent;
        // A failed write returns false, which ends the response when the client stops reading.
        return sink.write(chunk.data(), chunk.size());
    });
}

std::string failureBody(int code, const QString &message) {
    return envelope(ApiReply::fail(code, message));
}

// Lists each uploaded part's name, file name, type and size for the log; the content itself is not
// kept.
QJsonArray partsOf(const httplib::Request &request) {
    QJsonArray parts;
    for (const auto &[name, part] : request.files) {
        parts.append(QJsonObject{{u"name"_s, text(name)},
                                 {u"filename"_s, text(part.filename)},
                                 {u"content_type"_s, text(part.content_type)},
                                 {u"size"_s, qint64(part.content.size())}});
    }
    return parts;
}

void sendTruncated(httplib::Response &response, const std::string &body, const char *type) {
    // A body under 16 bytes gets 64 spaces added so that half of it still carries bytes: a 10-byte
    // body is declared as 74 bytes and 37 are sent.
    const std::string full = body.size() < 16 ? body + std::string(64, ' ') : body;
    // The declared length is the full size, but the first call writes only half; the next call
    // arrives with a non-zero offset.
    response.set_content_provider(full.size(), type, [full](size_t offset, size_t, httplib::DataSink &sink) {
        if (offset > 0)
            return false; // the connection ends before the declared length
        sink.write(full.data(), full.size() / 2);
        return true;
    });
}

} // namespace

DemoServer::DemoServer(DemoState &state, const DemoOptions &options)
    : m_state(state), m_options(options), m_dispatcher(state, options.apiKey) {
    // Hanging replies hold a worker each: keep plenty so that a test's hang does not starve the others.
    m_server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // Request bodies above 20 MiB are refused by the library before any handler runs.
    m_server.set_payload_max_length(20 * 1024 * 1024);
    // Head and body go out in two writes: without this the second waits for the client's delayed ACK.
    m_server.set_tcp_nodelay(true);
    // The pre-routing hook set in installRoutes runs before any of the routes installed here or by
    // the switchboard and site routes.
    installRoutes();
    installSwitchboard();
    SiteRoutes::install(m_server, m_state, m_options.apiKey);
}

int DemoServer::bind() {
    if (m_options.port == 0)
        return m_server.bind_to_any_port("127.0.0.1");
    return m_server.bind_to_port("127.0.0.1", m_options.port) ? m_options.port : -1;
}

void DemoServer::run() {
    // Blocks this thread until stop is called; bind must have succeeded first.
    m_server.listen_after_bind();
}

void DemoServer::stop() {
    // Raised before the server stops so that a hanging or held reply waiting on it can return.
    m_stopping = true;
    m_server.stop();
}

void DemoServer::note(const QString &line) const {
    if (m_options.quiet)
        return;
    std::printf("%s\n", qPrintable(line));
    // Flushed at once so that a process reading the output through a pipe sees each line as it is
    // written.
    std::fflush(stdout);
}

void DemoServer::installRoutes() {
    const auto api = [this](const httplib::Request &request, httplib::Response &response) {
        handleApi(request, response);
    };
    // One regex covers every endpoint, so unknown endpoints and wrong methods reach handleApi and
    // get the platform's own 404 and 405 envelopes.
    const char *pattern = "/api/player_center/.*";
    m_server.Get(pattern, api).Post(pattern, api).Put(pattern, api).Patch(pattern, api).Delete(pattern, api);

    // Pages and images are logged here, and a fault set on a path prefix replaces their reply.
    m_server.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        const QString path = rawPath(request);
        // Switchboard and API paths are left to their own handlers, which log API calls
        // themselves; Unhandled lets routing go on.
        if (path.startsWith(u"/__demo/") || path.startsWith(u"/api/player_center/"))
            return httplib::Server::HandlerResponse::Unhandled;
        logRequest(request, QString(), nullptr);
        // Faults for pages and images are looked up by path alone, with an empty endpoint.
        const std::optional<Fault> fault = m_faults.take(QString(), path);
        if (!fault)
            return httplib::Server::HandlerResponse::Unhandled;
        note(QStringLiteral("fault %1 on %2").arg(fault->kind, path));
        // A slow fault only delays; the normal route still answers afterwards.
        if (fault->kind == u"slow") {
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->ms));
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // A page of about 2,000 characters, so a truncated fault has a body large enough to cut in
        // half.
        const std::string page = "<html><body><p>" + std::string(2000, '.') + "</p></body></html>";
        sendFault(*fault, request, response, page, htmlType);
        return httplib::Server::HandlerResponse::Handled;
    });
}

void DemoServer::handleApi(const httplib::Request &request, httplib::Response &response) {
    // Order matters: the call is logged and noted before any check, so rejected calls still appear
    // in the log.
    const ApiCall call = apiCall(request);
    logRequest(request, call.endpoint, &call);
    note(QStringLiteral("%1 %2 %3").arg(text(request.method), call.endpoint, call.field(u"username"_s)));
    // An empty or unknown endpoint is answered with 404 before the method is checked.
    if (call.endpoint.isEmpty() || !m_dispatcher.knows(call.endpoint)) {
        response.status = 404;
        response.set_content(failureBody(DemoCode::UnknownEndpoint, u"接口不存在"_s), jsonType);
        return;
    }
    const QString method = m_dispatcher.methodOf(call.endpoint);
    if (text(request.method) != method) {
        response.status = 405;
        // The Allow header names the single method the endpoint accepts.
        response.set_header("Allow", method.toStdString());
        response.set_content(failureBody(DemoCode::WrongMethod, u"请求方法不被允许"_s), jsonType);
        return;
    }
    // Faults are looked up only after the endpoint and method pass, so a rejected request leaves
    // its endpoint's fault on the board.
    const std::optional<Fault> fault = m_faults.take(call.endpoint, rawPath(request));
    if (fault && fault->kind == u"slow")
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->ms));
    // A reply that is replaced outright never reached the platform; a slow, late, lost or cut-off one did.
    static const QStringList carriedOut{u"slow"_s, u"late"_s, u"held"_s, u"lost"_s, u"truncated"_s};
    // For kinds such as "failure" or "array" the dispatcher is never called, so the member data
    // stays unchanged and the body stays empty.
    const bool runs = !fault || carriedOut.contains(fault->kind);
    const std::string body = runs ? envelope(m_dispatcher.dispatch(call)) : std::string();
    // Carried out first, answered after the wait: a reply that may come after the client gave up.
    if (fault && fault->kind == u"late")
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->ms));
    // Carried out first, answered once a test lets it go: an answer that arrives after a newer one.
    if (fault && fault->kind == u"held")
        m_gate.hold(call.endpoint, m_stopping, hangLimitMs);
    static const QStringList answered{u"slow"_s, u"late"_s, u"held"_s};
    // A slow, late or held fault falls through to the normal reply; every other kind, including
    // lost and truncated, is answered by sendFault, which may use the computed body.
    if (fault && !answered.contains(fault->kind)) {
        note(QStringLiteral("fault %1 on %2").arg(fault->kind, call.endpoint));
        sendFault(*fault, request, response, body, jsonType);
        return;
    }
    response.set_content(body, jsonType);
}

void DemoServer::sendFault(const Fault &fault, const httplib::Request &request, httplib::Response &response,
                           const std::string &normalBody, const char *normalType) {
    // A kind matching none of the branches leaves the response as it was.
    const QString &kind = fault.kind;
    if (kind == u"failure") {
        response.set_content(failureBody(fault.code, fault.message), jsonType);
    } else if (kind.startsWith(u"code")) {
        // The digits after "code" become the reply code: "code42" gives 42, and a non-numeric
        // suffix gives 0; only DemoCode::LoginEnded gets its own message.
        const int code = kind.mid(4).toInt();
        const QString message =
            code == DemoCode::LoginEnded ? u"登录已失效，请重新登录"_s : u"请求过于频繁"_s;
        response.set_content(failureBody(code, message), jsonType);
    } else if (kind == u"array") {
        response.set_content(R"([{"success":true,"code":0,"message":"","result":null}])", jsonType);
    } else if (kind == u"bare") {
        response.set_content(R"("ok")", jsonType);
    } else if (kind == u"nonjson") {
        response.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", htmlType);
    } else if (kind == u"empty") {
        response.set_content("", jsonType);
    } else if (kind == u"http500env") {
        response.status = 500;
        response.set_content(failureBody(500, u"服务器内部错误"_s), jsonType);
    } else if (kind == u"http400env") {
        response.status = 400;
        response.set_content(failureBody(400, u"请求参数错误"_s), jsonType);
    } else if (kind == u"hugenumber") {
        // An integer of 400 digits: beyond what a double holds (about 1.8e308).
        const std::string huge = "1" + std::string(400, '0');
        response.set_content(R"({"success":true,"code":0,"message":"","result":{"amount":)" + huge + "}}",
                             jsonType);
    } else if (kind == u"badresult") {
        // A success whose result fits no reply step: neither an object nor a list.
        response.set_content(R"({"success":true,"code":0,"message":"","result":"?"})", jsonType);
    } else if (kind == u"http500raw") {
        response.status = 500;
        response.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>", htmlType);
    } else if (kind == u"hang") {
        // Waits while the client stays connected, until the limit or stop, then closes the socket
        // without any reply.
        SocketTools::waitWhileConnected(request, m_stopping, hangLimitMs);
        SocketTools::dropConnection(request);
    } else if (kind == u"drop" || kind == u"lost") {
        SocketTools::dropConnection(request);
    } else if (kind == u"truncated") {
        // Sends half of the reply the request would otherwise have got, with the full length
        // declared.
        sendTruncated(response, normalBody, normalType);
    } else if (kind == u"hugeimage") {
        sendHugeImage(response);
    } else if (kind == u"bombimage") {
        response.set_content(ImageMaker::bombPng().toStdString(), "image/png");
    }
}

// API calls pass their endpoint and parsed call; pages pass an empty endpoint and a null call, so
// their fields come from the request body instead.
void DemoServer::logRequest(const httplib::Request &request, const QString &endpoint, const ApiCall *call) {
    QJsonObject headers;
    // Only these three headers are recorded, and each only when the request sends it.
    for (const char *name : {"User-Agent", "Content-Type", "Referer"}) {
        if (request.has_header(name))
            headers.insert(QString::fromLatin1(name), text(request.get_header_value(name)));
    }
    // The time is in milliseconds since the epoch.
    QJsonObject entry{{u"method"_s, text(request.method)},
                      {u"path"_s, loggedPath(request)},
                      {u"target"_s, loggedTarget(request)},
                      {u"endpoint"_s, endpoint},
                      {u"query"_s, fieldsObject(queryFields(request), true)},
                      {u"fields"_s, fieldsObject(call ? call->fields : bodyFields(request), true)},
                      {u"parts"_s, partsOf(request)},
                      {u"headers"_s, headers},
                      {u"time"_s, QDateTime::currentMSecsSinceEpoch()}};
    m_log.append(entry);
}
