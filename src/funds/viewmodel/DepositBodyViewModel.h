#pragma once

#include "app/network/NetworkRequestable.h"
#include "funds/model/DepositBodySectionModel.h"

// "depositPaymentCategories": the payment categories with their channels.
class DepositBodyViewModel : public NetworkRequestable {
public:
    DepositBodyViewModel() : NetworkRequestable(QStringLiteral("depositPaymentCategories"), false) {}

    QList<DepositBodySectionModel> modelData;

    void decodePaymentCategories(const kit::Json &result, const RequestCompletion &completion) {
        auto sections = kit::listFromJson<DepositBodySectionModel>(result["payment_cats"]);
        if (!sections)
            return;
        for (DepositBodySectionModel &section : *sections)
            section.icon = DepositBodySectionModel::iconForTitle(section.title);
        modelData = *sections;
        completion(std::nullopt, successFlag());
    }

protected:
    QVariantMap ownParameters() const override {
        return {{QStringLiteral("is_mobile"), 1}, {QStringLiteral("format"), 1}};
    }
    void handleResult(const kit::Json &result, const RequestCompletion &completion) override {
        decodePaymentCategories(result, completion);
    }
};
