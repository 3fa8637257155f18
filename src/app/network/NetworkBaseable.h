#pragma once

#include "app/network/RequestMethod.h"
#include "platform/core/HttpClient.h"
#include "platform/core/Json.h"

#include <QMap>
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
    QVariantMap parameters; // texts or whole numbers
};

// (message, flag): no message is success; a message, even an empty one, is a failure and comes with true.
using RequestCompletion = std::function<void(const std::optional<QString> &message, bool flag)>;
// The upload's completion carries 1.0 in every call.
using UploadCompletion = std::function<void(const std::optional<QString> &message, double number)>;

kit::FormFields formFields(const QVariantMap &parameters);

// Wraps a completion so that it runs at most once and only while `context` (when given) exists.
RequestCompletion guardedCompletion(const QObject *context, RequestCompletion completion);
UploadCompletion guardedCompletion(const QObject *context, UploadCompletion completion);

// Joins the present entries as key=value&key=value, unencoded; absent values are dropped.
QString queryString(const QMap<QString, std::optional<QVariant>> &entries);

// Base of every request view model. A view model describes one kind of platform request (endpoint, method,
// its own parameters) and receives the decoded answer in the `modelData` member of its subclass.
//
// Screens own view models through std::shared_ptr: a request in flight holds a reference, so the reply step
// (saving an account, filling modelData) still runs when the screen has gone away. Create them parentless.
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

    // The shared reply handling: the envelope's `result` on success, nothing otherwise (the completion has
    // then been called, or the request ended silently for codes 1 and 160).
    std::optional<kit::Json> handleJSONResponse(const kit::JsonReply &reply,
                                                const RequestCompletion &completion);
    std::optional<kit::Json> handleUploadJSONResponse(const kit::JsonReply &reply,
                                                      const UploadCompletion &completion);
    static void handleSuccessToast(const kit::Json &envelope, const QString &endpoint);
    static void handleFailure(const kit::Json &envelope, const QString &endpoint,
                              const RequestCompletion &completion);
    static void handleUploadFailure(const kit::Json &envelope, const QString &endpoint,
                                    const UploadCompletion &completion);

    static const QStringList &successToastEndpoints();
    // The last path segment of the request's address, decoded: the endpoint name, or the typed user name of
    // the user-name check.
    static QString endpointKey(const QUrl &address);
    static const QString serverErrorText; // "服务器错误"

Q_SIGNALS:
    // Once per request, on every path (success, failure, silent codes, unusable reply), after the completion.
    void finished();

protected:
    // Address segments after the endpoint name; only the user-name check has any.
    virtual QStringList extraPathSegments() const { return {}; }
    // A success whose result this view model cannot use is answered as a server error instead.
    virtual bool acceptsResult(const kit::Json &result) const {
        Q_UNUSED(result);
        return true;
    }
    // Holds this view model for the lifetime of a request when it is owned by a shared_ptr.
    std::shared_ptr<NetworkBaseable> keepAlive();

private:
    using FailureSink = std::function<void(const QString &message)>;
    std::optional<kit::Json> handleResponse(const kit::JsonReply &reply, const FailureSink &fail);
    static void handleServerFailure(const kit::Json &envelope, const QString &endpoint,
                                    const FailureSink &fail);

    QString m_relativeURL;
    RequestMethod m_requestMethod;
};
