#include "GameBodyViewModel.h"

#include "app/AppConstants.h"

QVariantMap GameBodyViewModel::gameListParameters() const {
    return {
        {QStringLiteral("offset"), currentPage * pageSize},
        {QStringLiteral("platform_id"), platform.id},
        {QStringLiteral("game_type"), platform.type},
    };
}

void GameBodyViewModel::decodeGamePage(const kit::Json &result, const RequestCompletion &completion) {
    modelData.totalCount = result["game_count_total"].integer();
    if (isDropDown())
        modelData.items.clear();
    const std::optional<QList<kit::Json>> games = kit::listFromJson<kit::Json>(result["game_list"]);
    if (!games || games->isEmpty()) {
        completion(std::nullopt, false);
        return;
    }
    const QString launchPrefix = loginWithTokenURL();
    for (const kit::Json &game : *games)
        modelData.items.append(GameBodyModel::fromGame(game, launchPrefix));
    completion(std::nullopt, modelData.items.size() < modelData.totalCount);
}
