#pragma once

#include <QString>

// Common set-up for every test binary: settings and caches in a private place, the app pointed at a given
// demo platform, no animations.
namespace TestEnvironment {
void init();
// Points the app's configuration at `baseUrl` (every site) with the demo platform's API key.
void useBaseUrl(const QString &baseUrl,
                const QString &apiKey = QStringLiteral("0123456789abcdef0123456789abcdef"));
} // namespace TestEnvironment
