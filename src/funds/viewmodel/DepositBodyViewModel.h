/*
 * Requests the deposit categories, sending is_mobile and format as 1, reads the list from
 * "payment_cats", then gives each section an icon chosen from its title.
 */
#pragma once

#include "app/network/RequestSteps.h"
#include "funds/model/DepositBodySectionModel.h"

// "depositPaymentCategories": the payment categories with their channels, from the result's "payment_cats".
class DepositBodyViewModel : public ListRequestViewModel<DepositBodySectionModel> {
public:
    DepositBodyViewModel()
        : ListRequestViewModel(QStringLiteral("depositPaymentCategories"), false,
                               QStringLiteral("payment_cats")) {}

protected:
    QVariantMap ownParameters() const override {
        return {{QStringLiteral("is_mobile"), 1}, {QStringLiteral("format"), 1}};
    }
    void didDecodeList(QList<DepositBodySectionModel> &sections) override {
        // Each section's icon is assigned from its title, replacing whatever icon the section
        // already held.
        for (DepositBodySectionModel &section : sections)
            section.icon = DepositBodySectionModel::iconForTitle(section.title);
    }
};
