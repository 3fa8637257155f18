#pragma once

#include "app/network/NetworkRequestable.h"
#include "home/model/HomeBannerModel.h"

// "listBanners": the banners of the home page's carousel.
class HomeBannerViewModel : public NetworkRequestable {
public:
    HomeBannerViewModel() : NetworkRequestable(QStringLiteral("listBanners"), true) {}

    QList<HomeBannerModel> modelData;

    void decodeBanners(const kit::Json &result, const RequestCompletion &completion) {
        const auto banners = kit::listFromJson<HomeBannerModel>(result["banners"]);
        if (!banners)
            return;
        modelData = *banners;
        completion(std::nullopt, successFlag());
    }

protected:
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        decodeBanners(result, completion);
    }
};
