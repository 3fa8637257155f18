#pragma once

#include "app/network/NetworkRequestable.h"

// "listGamesByPlatform": whether a platform is a lobby (and its address) or which game types it has.
class HomeGamesPlatformViewModel : public NetworkRequestable {
public:
    struct Platform {
        qint64 id = 0;
        QString gameType; // used only while decoding
    };
    struct Category {
        QString key;
        QString name;
    };
    struct PlatformGames {
        bool isLobby = true;
        QString urlStr;
        QList<Category> categories;
    };

    HomeGamesPlatformViewModel() : NetworkRequestable(QStringLiteral("listGamesByPlatform"), true) {}

    Platform platform;
    PlatformGames modelData;

    RequestOutcome decodePlatformGames(const kit::Json &result);

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("platform_id"), platform.id}}; }
    RequestOutcome handleResult(const kit::Json &result) override { return decodePlatformGames(result); }
};
