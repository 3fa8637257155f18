/*
 * Holds the paging state for one platform's games: the platform sent with each request, the page
 * counter, and the accumulated page of results. Before each send, willSendRequest resets the
 * counter to 0 for a pull-down or advances it by one. The parameters are then built from that
 * counter, and the reply is decoded into modelData. The counter and the list therefore have to
 * stay in step across requests.
 */
#pragma once

#include "app/network/NetworkRequestable.h"
#include "home/model/GameBodyModel.h"

// "listGamesByPlatformGameType": one page of 50 games; the flag tells whether more remain.
class GameBodyViewModel : public NetworkRequestable {
public:
    struct Platform {
        qint64 id = 0;
        QString type;
    };
    struct GamePage {
        qint64 totalCount = 0;
        QList<GameBodyModel> items;
    };
    // Each page is 50 games, and the offset steps by this amount.
    static constexpr qint64 pageSize = 50;

    GameBodyViewModel() : NetworkRequestable(QStringLiteral("listGamesByPlatformGameType"), false) {}

    Platform platform;
    qint64 currentPage = 0;
    GamePage modelData;

    QVariantMap gameListParameters() const;
    RequestOutcome decodeGamePage(const kit::Json &result);

protected:
    void willSendRequest() override { currentPage = isDropDown() ? 0 : currentPage + 1; }
    QVariantMap ownParameters() const override { return gameListParameters(); }
    RequestOutcome handleResult(const kit::Json &result) override { return decodeGamePage(result); }
};
