#pragma once

#include "app/network/NetworkRequestable.h"

// "thirdPartyDepositRequest": the form stores its fields; a success gives the payment page's address.
class AutoConfirmSubmitViewModel : public NetworkRequestable {
public:
    AutoConfirmSubmitViewModel() : NetworkRequestable(QStringLiteral("thirdPartyDepositRequest"), false) {}
    bool changesServerState() const override { return true; } // the platform opens a deposit order

    QString modelData; // the payment provider's page

protected:
    RequestOutcome handleResult(const kit::Json &result) override {
        modelData = result["url"].string();
        return succeeded();
    }
};
