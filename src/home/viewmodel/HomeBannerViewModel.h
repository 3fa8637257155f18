#pragma once

#include "app/network/NetworkRequestable.h"
#include "home/model/HomeBannerModel.h"

// "listBanners": the banners of the home page's carousel.
class HomeBannerViewModel : public NetworkRequestable {
public:
    HomeBannerViewModel() : NetworkRequestable(QStringLiteral("listBanners"), true) {}

    QList<HomeBannerModel> modelData;

    RequestOutcome decodeBanners(const kit::Json &result) {
        const auto banners = kit::listFromJson<HomeBannerModel>(result["banners"]);
        if (!banners)
            return RequestOutcome::unusable();
        modelData = *banners;
        return succeeded();
    }

protected:
    RequestOutcome handleResult(const kit::Json &result) override { return decodeBanners(result); }
};
