#pragma once

#include "app/model/DiscountsBodySectionModel.h"
#include "app/network/NetworkRequestable.h"

// "applyPromo": applies for one promotion; the reply carries nothing the app keeps.
class DiscountsAddViewModel : public NetworkRequestable {
public:
    bool showsSuccessToast() const override { return true; }
    bool changesServerState() const override { return true; }

    DiscountsAddViewModel() : NetworkRequestable(QStringLiteral("applyPromo"), true, RequestMethod::POST) {}

    QString promoCmsId;
    QList<DiscountsBodySectionModel> modelData; // never filled

protected:
    QVariantMap ownParameters() const override { return {{QStringLiteral("promo_cms_id"), promoCmsId}}; }
};
