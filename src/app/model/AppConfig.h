#pragma once

#include "platform/core/WebOrigin.h"

#include <QList>
#include <QString>
#include <QStringList>

// Deployment settings of the app: compiled-in defaults that a command-line option or an environment variable
// overrides (the demo run and the tests point the app at 127.0.0.1). Not user preferences.
struct AppConfig {
    QString playerSiteUrl;   // scheme and host of the player site, no trailing "/"
    QString promoSiteUrl;    // second player-site address, for promotion images
    QString mainSiteUrl;     // the main site, for the side menu's pages
    QString helpSiteUrl;     // the help site
    QString chatSiteUrl;     // scheme and host of the customer-service chat site
    QString chatPageId;      // six letters and digits
    QString chatRoutingId;   // 32 hexadecimal digits
    QString apiKey;          // 32 lowercase hexadecimal characters
    QString analyticsAppKey; // 24 hexadecimal digits

    static AppConfig &shared();
    static AppConfig defaults();

    // Options: --base-url URL (sets every site to URL, as the demo platform serves them all), --player-site,
    // --promo-site, --main-site, --help-site, --chat-site, --api-key, --analytics-key; environment:
    // TAVRIX_BASE_URL, TAVRIX_API_KEY. Options win over the environment.
    void applyOverrides(const QStringList &arguments);
    void setBaseUrl(const QString &url);

    // Origins of the operator's own sites; web pages of other origins get no script bridge.
    QList<kit::WebOrigin> operatorOrigins() const;
    // Origins of the player sites, the only pages that get the stored login.
    QList<kit::WebOrigin> playerSiteOrigins() const;
};
