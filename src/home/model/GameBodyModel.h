#pragma once

#include "platform/core/JsonMapper.h"

// One game of the game grid.
struct GameBodyModel {
    QString launchURL; // login-with-token address followed by "game_launch_url" -> "mobile"
    QString imageURL;  // "image_path" -> "cn"
    QString gameName;
    QString gameCode;
    QString prividerName;

    static const QList<kit::JsonField<GameBodyModel>> &jsonFields() {
        using M = GameBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("game_name_cn", &M::gameName),
            kit::field("game_type_code", &M::gameCode),
            kit::field("provider_name", &M::prividerName),
        };
        return fields;
    }
    // The mapped record with the two addresses taken from their nested objects.
    static GameBodyModel fromGame(const kit::Json &game, const QString &loginWithTokenURL) {
        GameBodyModel model = kit::fromJson<GameBodyModel>(game);
        model.launchURL = loginWithTokenURL + game["game_launch_url"]["mobile"].string();
        model.imageURL = game["image_path"]["cn"].string();
        return model;
    }
};
