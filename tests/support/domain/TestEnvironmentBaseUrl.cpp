// The part of the test environment that points the app's configuration at a server; it needs the domain
// library, so kit tests do without it.
#include "support/TestEnvironment.h"

#include "app/model/AppConfig.h"

namespace TestEnvironment {

void useBaseUrl(const QString &baseUrl, const QString &apiKey) {
    AppConfig::shared().setBaseUrl(baseUrl);
    AppConfig::shared().apiKey = apiKey;
}

} // namespace TestEnvironment
