#pragma once

#include "ApiSupport.h"

#include <QHash>

// Runs one player-centre call: checks the API key and, for member endpoints, the login, then the handler.
class ApiDispatcher {
public:
    ApiDispatcher(DemoState &state, const QString &apiKey);

    bool knows(const QString &endpoint) const { return m_endpoints.contains(endpoint); }
    // The one HTTP method the endpoint answers.
    QString methodOf(const QString &endpoint) const;
    ApiReply dispatch(const ApiCall &call);
    QStringList endpointNames() const { return m_endpoints.keys(); }

private:
    DemoState &m_state;
    QString m_apiKey;
    QHash<QString, ApiEndpoint> m_endpoints;
};
