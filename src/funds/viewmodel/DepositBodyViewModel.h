#pragma once

#include "app/network/NetworkRequestable.h"
#include "funds/model/DepositBodySectionModel.h"

// "depositPaymentCategories": the payment categories with their channels.
class DepositBodyViewModel : public NetworkRequestable {
public:
    DepositBodyViewModel() : NetworkRequestable(QStringLiteral("depositPaymentCategories"), false) {}

    QList<DepositBodySectionModel> modelData;

    RequestOutcome decodePaymentCategories(const kit::Json &result) {
        auto sections = kit::listFromJson<DepositBodySectionModel>(result["payment_cats"]);
        if (!sections)
            return RequestOutcome::unusable();
        for (DepositBodySectionModel &section : *sections)
            section.icon = DepositBodySectionModel::iconForTitle(section.title);
        modelData = *sections;
        return succeeded();
    }

protected:
    QVariantMap ownParameters() const override {
        return {{QStringLiteral("is_mobile"), 1}, {QStringLiteral("format"), 1}};
    }
    RequestOutcome handleResult(const kit::Json &result) override { return decodePaymentCategories(result); }
};
