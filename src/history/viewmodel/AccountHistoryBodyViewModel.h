#pragma once

#include "app/network/NetworkRequestable.h"
#include "history/model/AccountHistoryBodyModel.h"
#include "history/model/AccountHistoryGameModel.h"

#include <QList>

// "getPlayerReports": the screen stores "trans_type", "time_from", "time_to" and "game_platform_id". Game
// records come with their per-platform totals. Both are worked out on the HTTP client's worker for a long
// reply, so that the screen only has to show them.
class AccountHistoryBodyViewModel : public NetworkRequestable {
public:
    AccountHistoryBodyViewModel() : NetworkRequestable(QStringLiteral("getPlayerReports"), false) {}

    QList<AccountHistoryBodyModel> modelData;
    // Set before the request: whether its records are game records, whose totals are wanted.
    bool withTotals = false;
    // One row per platform and the grand total, after a request with withTotals; else empty.
    QList<AccountHistoryGameModel> totals;

    RequestOutcome handleResult(const kit::Json &result) override;

protected:
    std::function<std::any(const kit::Json &result)> resultDecoder() override;
    RequestOutcome keepDecoded(const std::any &decoded) override;

private:
    struct Decoded {
        QList<AccountHistoryBodyModel> records;
        QList<AccountHistoryGameModel> totals;
    };
    // An array of objects mapped into records; nullopt for any other shape.
    static std::optional<Decoded> decode(const kit::Json &result, bool withTotals);
    RequestOutcome keep(const std::optional<Decoded> &decoded);
};
