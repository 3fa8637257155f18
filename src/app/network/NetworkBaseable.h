#pragma once

#include "app/network/RequestMethod.h"
#include "app/network/RequestRun.h"
#include "platform/core/HttpClient.h"
#include "platform/core/Json.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// What a request looks like before it goes to the HTTP client.
struct RequestInfo {
    QString address;
    RequestMethod method = RequestMethod::POST;
    QVariantMap parameters;       // texts or whole numbers
    std::optional<QString> token; // the stored login's token it carries; none without a stored login
};

// A success as the response handling hands it on to the reply step: the envelope's `result` and `message`.
struct SuccessReply {
    kit::Json result;
    QString message;
};

kit::FormFields formFields(const QVariantMap &parameters);

// Base of every request view model. A view model describes one kind of platform request (endpoint, method,
// its own parameters) and receives the decoded answer in the `modelData` member of its subclass.
//
// Screens own view models through std::shared_ptr: a request in flight holds a reference, so the reply step
// (saving an account, filling modelData) still runs when the screen has gone away. Create them parentless.
// A view model destroyed in flight ends its request without an outcome; its wait overlay still comes down.
class NetworkBaseable : public QObject, public std::enable_shared_from_this<NetworkBaseable> {
    Q_OBJECT
public:
    NetworkBaseable(const QString &relativeURL, RequestMethod method);

    const QString &relativeURL() const { return m_relativeURL; }
    RequestMethod requestMethod() const { return m_requestMethod; }

    // The request's own parameters as the screen stores them just before a request. View models whose
    // parameters come from typed fields override ownParameters() instead.
    QVariantMap parameters;
    virtual QVariantMap ownParameters() const { return parameters; }

    // The value last passed to request(); true while no request has gone through this view model.
    bool isDropDown() const;
    void setDropDown(bool isDropDown);

    // Endpoint address, method and parameters with "api_key" and the stored login added.
    RequestInfo requestInfo() const;

    // The shared reply handling: the envelope's `result` and `message` on success. Otherwise the run has
    // been finished with a failure, a silent end (codes 1 and 160) or an unusable success, and nothing is
    // returned. Hides the run's wait overlay on every path.
    std::optional<SuccessReply> handleJSONResponse(const kit::JsonReply &reply, RequestRun &run);

    // Whether the server's non-empty success message is shown as a toast; a fact of each view model class.
    virtual bool showsSuccessToast() const { return false; }
    // Whether the request has the server carry something out (register, apply, move money). When its reply
    // is lost after the request may have arrived, nobody knows whether it was done: its failure text says so
    // (unknownResultText), never what went wrong with the connection, and never a success.
    virtual bool changesServerState() const { return false; }

    // The last path segment of the request's address, decoded: the endpoint name, or the typed user name of
    // the user-name check.
    static QString endpointKey(const QUrl &address);
    static const QString serverErrorText;   // "服务器错误"
    static const QString unknownResultText; // "网络异常，请稍后查看结果"

protected:
    // Address segments after the endpoint name; only the user-name check has any.
    virtual QStringList extraPathSegments() const { return {}; }
    // A success whose result this view model cannot use even for its side effects: unusable at once, with
    // a "服务器错误" failure toast instead of the success toast.
    virtual bool acceptsResult(const kit::Json &result) const {
        Q_UNUSED(result);
        return true;
    }
    // The HTTP client's completion for one request: runs finishReply() while this view model exists (held
    // for the request's lifetime when a shared_ptr owns it) and takes the run's overlay down in any case.
    kit::HttpClient::Completion replyHandler(std::shared_ptr<RequestRun> run);
    // Hands the reply through the response handling and the reply step to one outcome.
    virtual void finishReply(const kit::JsonReply &reply, RequestRun &run) = 0;

private:
    void handleSuccessToast(const kit::Json &envelope) const;
    static void handleFailure(const kit::Json &envelope, const QString &endpoint, RequestRun &run);

    QString m_relativeURL;
    RequestMethod m_requestMethod;
};
