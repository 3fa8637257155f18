/*
 * Decodes a platform's reply into one of two forms: a lobby address, or the list of its game types
 * with their display names.
 */
#include "HomeGamesPlatformViewModel.h"

#include "app/network/AppAddresses.h"

RequestOutcome HomeGamesPlatformViewModel::decodePlatformGames(const kit::Json &result) {
    const kit::Json gameTypes = result["game_types"];
    // For a lobby, the address is the login-with-token prefix plus the "mobile" entry under
    // platform.gameType. The previous categories are left as they are.
    if (result["game_lobby"].boolean()) {
        modelData.isLobby = true;
        modelData.urlStr = loginWithTokenURL() + gameTypes[platform.gameType]["mobile"].string();
    } else {
        modelData.isLobby = false;
        modelData.categories.clear();
        // Otherwise game_types is read as an array of keys, and each key takes its name from
        // game_types_lang.
        for (const QJsonValue &entry : gameTypes.array()) {
            const QString key = kit::Json(entry).string();
            modelData.categories.append({key, result["game_types_lang"][key].string()});
        }
    }
    return succeeded();
}
