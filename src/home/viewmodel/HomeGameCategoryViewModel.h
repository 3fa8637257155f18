#pragma once

#include "app/network/NetworkRequestable.h"
#include "home/model/HomeGameCategorySectionModel.h"

// "list_game_types": the game categories with their platforms, icons made absolute.
class HomeGameCategoryViewModel : public NetworkRequestable {
public:
    HomeGameCategoryViewModel() : NetworkRequestable(QStringLiteral("list_game_types"), true) {}

    QList<std::shared_ptr<HomeGameCategorySectionModel>> modelData;

protected:
    QVariantMap ownParameters() const override {
        return {{QStringLiteral("force_lang"), QStringLiteral("2")}};
    }
    RequestOutcome handleResult(const kit::Json &result) override;
};
