/*
 * Requests the game categories through the shared list request. Each request carries a fixed
 * force_lang parameter. Once decoding finishes, didDecodeList rewrites the icon addresses of every
 * category and its providers.
 */
#pragma once

#include "app/network/RequestSteps.h"
#include "home/model/HomeGameCategorySectionModel.h"

// "list_game_types": the game categories with their platforms, icons made absolute.
class HomeGameCategoryViewModel : public ListRequestViewModel<std::shared_ptr<HomeGameCategorySectionModel>> {
public:
    HomeGameCategoryViewModel() : ListRequestViewModel(QStringLiteral("list_game_types"), true) {}

protected:
    QVariantMap ownParameters() const override {
        return {{QStringLiteral("force_lang"), QStringLiteral("2")}};
    }
    void didDecodeList(QList<std::shared_ptr<HomeGameCategorySectionModel>> &sections) override;
};
