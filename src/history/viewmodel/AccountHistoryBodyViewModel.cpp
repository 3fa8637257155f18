/*
 * Turns a getPlayerReports reply into records and, when withTotals is set, per-platform totals, by
 * one of two paths. handleResult decodes and stores in one step. resultDecoder gives the worker a
 * function that only decodes, and keepDecoded stores that result later. Both paths end in keep,
 * which replaces modelData and totals together or reports the reply unusable.
 */
#include "AccountHistoryBodyViewModel.h"

#include "platform/core/JsonMapper.h"

RequestOutcome AccountHistoryBodyViewModel::handleResult(const kit::Json &result) {
    return keep(decode(result, withTotals));
}

// The decoder takes the setting as it is when the request goes out, and touches nothing else of this
// view model on the worker.
std::function<std::any(const kit::Json &result)> AccountHistoryBodyViewModel::resultDecoder() {
    return
        [withTotals = withTotals](const kit::Json &result) { return std::any(decode(result, withTotals)); };
}

RequestOutcome AccountHistoryBodyViewModel::keepDecoded(const std::any &decoded) {
    // The cast type must match what resultDecoder wrapped, std::optional<Decoded>; any other type
    // throws std::bad_any_cast.
    return keep(std::any_cast<const std::optional<Decoded> &>(decoded));
}

std::optional<AccountHistoryBodyViewModel::Decoded>
AccountHistoryBodyViewModel::decode(const kit::Json &result, bool withTotals) {
    std::optional<QList<AccountHistoryBodyModel>> records =
        kit::listFromJson<AccountHistoryBodyModel>(result);
    if (!records)
        return std::nullopt;
    // totals starts empty, so keeping a reply decoded without withTotals clears the totals from
    // before.
    Decoded decoded{std::move(*records), {}};
    if (withTotals)
        decoded.totals = AccountHistoryGameModel::totalsOf(decoded.records);
    return decoded;
}

RequestOutcome AccountHistoryBodyViewModel::keep(const std::optional<Decoded> &decoded) {
    // When the reply is unusable, the previous records and totals stay in place.
    if (!decoded)
        return RequestOutcome::unusable();
    modelData = decoded->records;
    totals = decoded->totals;
    return succeeded();
}
