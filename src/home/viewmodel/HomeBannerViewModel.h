#pragma once

#include "app/network/RequestSteps.h"
#include "home/model/HomeBannerModel.h"

// "listBanners": the banners of the home page's carousel, from the result's "banners".
class HomeBannerViewModel : public ListRequestViewModel<HomeBannerModel> {
public:
    HomeBannerViewModel()
        : ListRequestViewModel(QStringLiteral("listBanners"), true, QStringLiteral("banners")) {}
};
