#pragma once

#include "app/model/AccountInfoFillModel.h"
#include "app/network/NetworkRequestable.h"

// "updatePlayerProfile2": the editor stores "field" and "value"; the reply's values go into the rows.
class ChangeInfoBodyViewModel : public NetworkRequestable {
public:
    bool changesServerState() const override { return true; } // the platform stores the new value
    bool showsSuccessToast() const override { return true; }

    ChangeInfoBodyViewModel()
        : NetworkRequestable(QStringLiteral("updatePlayerProfile2"), true, RequestMethod::POST) {}

    QList<std::shared_ptr<AccountInfoFillModel>> items;

protected:
    RequestOutcome handleResult(const kit::Json &result) override {
        fillValuesFromProfile(items, result);
        return succeeded();
    }
};
