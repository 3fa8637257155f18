#include "HomeGameCategoryViewModel.h"

#include "app/AppConfig.h"

RequestOutcome HomeGameCategoryViewModel::handleResult(const kit::Json &result) {
    auto sections = kit::listFromJson<std::shared_ptr<HomeGameCategorySectionModel>>(result);
    if (!sections)
        return RequestOutcome::unusable();
    // The server sends site-relative icon paths.
    const QString site = AppConfig::shared().playerSiteUrl;
    for (const auto &section : std::as_const(*sections)) {
        section->icon.prepend(site);
        for (const auto &provider : std::as_const(section->providers))
            provider->icon.prepend(site);
    }
    modelData = *sections;
    return succeeded();
}
