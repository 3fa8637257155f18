#pragma once

#include "app/view/SubmitGuard.h"

// What the transfer header's two buttons ask of their screen.
class TransferHeaderViewDelegate {
public:
    virtual ~TransferHeaderViewDelegate() = default;
    virtual void refreshBalance() = 0;
    // Takes no second press until the transfer's outcome arrives: the screen keeps `hold` until then.
    virtual void transferAllToMain(SubmitGuard::Hold hold) = 0;
};
