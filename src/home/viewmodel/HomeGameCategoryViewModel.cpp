/*
 * Makes the decoded icon addresses absolute by putting the player site address in front of each
 * category's icon and each provider's icon.
 */
#include "HomeGameCategoryViewModel.h"

#include "app/model/AppConfig.h"

void HomeGameCategoryViewModel::didDecodeList(
    QList<std::shared_ptr<HomeGameCategorySectionModel>> &sections) {
    // The server sends site-relative icon paths.
    const QString site = AppConfig::shared().playerSiteUrl;
    // The elements are shared pointers, so the prepends change the shared objects themselves, not
    // copies.
    for (const auto &section : std::as_const(sections)) {
        section->icon.prepend(site);
        for (const auto &provider : std::as_const(section->providers))
            provider->icon.prepend(site);
    }
}
