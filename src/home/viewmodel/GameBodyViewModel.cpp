/*
 * Builds the request parameters for one page of a platform's games. It decodes the reply into the
 * accumulated list and tells whether more pages remain.
 */
#include "GameBodyViewModel.h"

#include "app/network/AppAddresses.h"

QVariantMap GameBodyViewModel::gameListParameters() const {
    return {
        {QStringLiteral("offset"), currentPage * pageSize},
        {QStringLiteral("platform_id"), platform.id},
        {QStringLiteral("game_type"), platform.type},
    };
}

RequestOutcome GameBodyViewModel::decodeGamePage(const kit::Json &result) {
    modelData.totalCount = result["game_count_total"].integer();
    // A pull-down refresh starts the list over; any other load appends to it.
    if (isDropDown())
        modelData.items.clear();
    const std::optional<QList<kit::Json>> games = kit::listFromJson<kit::Json>(result["game_list"]);
    // A missing or empty game list still succeeds, with no further pages, after the total has been
    // updated.
    if (!games || games->isEmpty())
        return RequestOutcome::succeeded(false);
    const QString launchPrefix = loginWithTokenURL();
    for (const kit::Json &game : *games)
        modelData.items.append(GameBodyModel::fromGame(game, launchPrefix));
    // More pages remain while fewer items are held than the total. For example, 100 held of 120
    // gives true.
    return RequestOutcome::succeeded(modelData.items.size() < modelData.totalCount);
}
