#include "AppAddresses.h"

#include "app/model/AppConfig.h"
#include "app/model/UserAccount.h"

#include <QUrl>

QString apiBaseURL() {
    return AppConfig::shared().playerSiteUrl + QStringLiteral("/api/player_center/");
}

QString loginWithTokenURL() {
    const auto account = UserAccount::load();
    if (!account)
        return {};
    // The token is a path segment: encoded so that no character of it can change the address's shape.
    const QString token = QString::fromLatin1(QUrl::toPercentEncoding(account->token));
    return AppConfig::shared().playerSiteUrl + QStringLiteral("/iframe/auth/login_with_token/") + token +
           QStringLiteral("?next=");
}

QString chatPageURL() {
    const AppConfig &config = AppConfig::shared();
    return config.chatSiteUrl + QStringLiteral("/chat/text/chat_") + config.chatPageId +
           QStringLiteral(".html?skill=") + config.chatRoutingId + QStringLiteral("&l=zh");
}
