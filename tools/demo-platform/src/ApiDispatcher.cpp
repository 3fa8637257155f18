/*
 * Builds one lookup table of all endpoint groups and runs each call through fixed gates: endpoint
 * known, API key, login for member endpoints, required fields present, and only then the handler.
 * The state lock is taken after the key check and held until the handler returns.
 */
#include "ApiDispatcher.h"

using namespace Qt::StringLiterals;

ApiDispatcher::ApiDispatcher(DemoState &state, const QString &apiKey) : m_state(state), m_apiKey(apiKey) {
    const QList<QList<ApiEndpoint>> groups{accessEndpoints(), profileEndpoints(), homeEndpoints(),
                                           fundsEndpoints(), depositEndpoints()};
    for (const QList<ApiEndpoint> &group : groups) {
        for (const ApiEndpoint &endpoint : group)
            m_endpoints.insert(endpoint.name, endpoint);
    }
}

QString ApiDispatcher::methodOf(const QString &endpoint) const {
    // An unknown name yields a default ApiEndpoint, whose method is POST.
    return m_endpoints.value(endpoint).method;
}

ApiReply ApiDispatcher::dispatch(const ApiCall &call) {
    const auto it = m_endpoints.constFind(call.endpoint);
    if (it == m_endpoints.cend())
        return ApiReply::fail(DemoCode::UnknownEndpoint, u"接口不存在"_s);
    const bool pathKeyWrong =
        call.fields.contains(u"path_api_key"_s) && call.field(u"path_api_key"_s) != m_apiKey;
    if (call.field(u"api_key"_s) != m_apiKey || pathKeyWrong)
        return ApiReply::fail(DemoCode::BadApiKey, u"API密钥无效"_s);
    auto guard = m_state.lock();
    Member *member = nullptr;
    if (it->memberOnly) {
        member = m_state.memberByLogin(call.field(u"username"_s), call.field(u"token"_s));
        if (!member)
            return ApiReply::fail(DemoCode::LoginEnded, u"登录已失效，请重新登录"_s);
    }
    for (const QString &key : it->required) {
        // The check is contains() and not emptiness, so a present but empty value passes on to the
        // handler.
        if (!call.fields.contains(key))
            return ApiReply::fail(DemoCode::MissingField, u"缺少必填参数：%1"_s.arg(key));
    }
    return it->handler(m_state, member, call);
}
