#pragma once

#include "app/model/DiscountsBodySectionModel.h"
#include "app/network/NetworkRequestable.h"

// "listPromos2": promotions by category, or all in one section for the deposit forms (isDeposit 1).
class DiscountsBodyViewModel : public NetworkRequestable {
public:
    DiscountsBodyViewModel() : NetworkRequestable(QStringLiteral("listPromos2"), false) {}

    QList<DiscountsBodySectionModel> modelData;
    qint64 isDeposit = 0;

    RequestOutcome decodePromotions(const kit::Json &result);

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("is_deposit"), isDeposit}}; }
    RequestOutcome handleResult(const kit::Json &result) override { return decodePromotions(result); }
};
