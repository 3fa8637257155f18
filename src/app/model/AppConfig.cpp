/*
 * Builds the app's one deployment configuration: shared() creates it from defaults() on first use,
 * and applyOverrides then replaces fields from the environment first and the command line second.
 * Site addresses are stored without trailing slashes. Both origin lists are worked out from them
 * again on each call.
 */
#include "AppConfig.h"

#include <QUrl>

namespace {
// Drops every trailing slash, so "host//" becomes "host" and a text of only slashes becomes empty.
QString trimmedUrl(QString url) {
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

// Accepts both "--name value" and "--name=value", and the spaced form is checked first. A name
// given as the last argument has no value after it, so the search falls through to the prefixed
// form. An absent option gives the empty text, which callers treat as not set.
QString optionValue(const QStringList &arguments, const QString &name) {
    const int at = arguments.indexOf(name);
    if (at >= 0 && at + 1 < arguments.size())
        return arguments.at(at + 1);
    const QString prefix = name + u'=';
    for (const QString &argument : arguments)
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    return {};
}

// Skips invalid origins and keeps only the first of any repeated one, in input order. After
// --base-url all five sites share one address, so the list can hold a single origin.
QList<kit::WebOrigin> originsOf(const QStringList &sites) {
    QList<kit::WebOrigin> origins;
    for (const QString &site : sites) {
        const kit::WebOrigin origin = kit::WebOrigin::of(QUrl(site));
        if (origin.isValid() && !origins.contains(origin))
            origins.append(origin);
    }
    return origins;
}
} // namespace

// The language initializes this static once, and every caller shares and may change this same
// instance.
AppConfig &AppConfig::shared() {
    static AppConfig config = defaults();
    return config;
}

AppConfig AppConfig::defaults() {
    AppConfig c;
    c.playerSiteUrl = QStringLiteral("https://player.tavrix.example");
    c.promoSiteUrl = QStringLiteral("https://www.tavrix.example");
    c.mainSiteUrl = QStringLiteral("https://www.tavrix.example");
    c.helpSiteUrl = QStringLiteral("https://help.tavrix.example");
    c.chatSiteUrl = QStringLiteral("https://chat.tavrix.example");
    c.chatPageId = QStringLiteral("tvx7q2");
    c.chatRoutingId = QStringLiteral("5f2c8e1a9b3d4f60a7e8c9d0b1a2f3e4");
    c.apiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
    c.analyticsAppKey = QStringLiteral("5eb8ec6ae5caf6de90bfd501");
    return c;
}

void AppConfig::setBaseUrl(const QString &url) {
    const QString base = trimmedUrl(url);
    // Only the five site addresses change; the chat identifiers and the keys keep their values.
    playerSiteUrl = promoSiteUrl = mainSiteUrl = helpSiteUrl = chatSiteUrl = base;
}

// Each later assignment overwrites the earlier ones, so options beat the environment, and a site
// option given with --base-url replaces only its own site.
void AppConfig::applyOverrides(const QStringList &arguments) {
    const QString envBase = qEnvironmentVariable("TAVRIX_BASE_URL");
    if (!envBase.isEmpty())
        setBaseUrl(envBase);
    const QString envKey = qEnvironmentVariable("TAVRIX_API_KEY");
    if (!envKey.isEmpty())
        apiKey = envKey;

    const QString base = optionValue(arguments, QStringLiteral("--base-url"));
    if (!base.isEmpty())
        setBaseUrl(base);
    // Pairs each option name with the field it sets, so one loop handles all five sites; each
    // value is trimmed the way setBaseUrl trims.
    const std::pair<const char *, QString *> sites[] = {
        {"--player-site", &playerSiteUrl}, {"--promo-site", &promoSiteUrl}, {"--main-site", &mainSiteUrl},
        {"--help-site", &helpSiteUrl},     {"--chat-site", &chatSiteUrl},
    };
    for (const auto &[name, field] : sites) {
        const QString value = optionValue(arguments, QString::fromLatin1(name));
        if (!value.isEmpty())
            *field = trimmedUrl(value);
    }
    const QString key = optionValue(arguments, QStringLiteral("--api-key"));
    if (!key.isEmpty())
        apiKey = key;
    const QString analytics = optionValue(arguments, QStringLiteral("--analytics-key"));
    if (!analytics.isEmpty())
        analyticsAppKey = analytics;
}

QList<kit::WebOrigin> AppConfig::operatorOrigins() const {
    return originsOf({playerSiteUrl, promoSiteUrl, mainSiteUrl, helpSiteUrl, chatSiteUrl});
}

// Only the player and promotion sites, a subset of operatorOrigins.
QList<kit::WebOrigin> AppConfig::playerSiteOrigins() const {
    return originsOf({playerSiteUrl, promoSiteUrl});
}
