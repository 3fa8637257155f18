#pragma once

#include <QString>

// A deposit form that the deposit tab opens by class name for a payment channel. The tab hands it the
// channel's id after creating it and before pushing it; the form loads everything else itself.
class DepositChannelForm {
public:
    virtual ~DepositChannelForm() = default;
    virtual void setBankTypeId(const QString &bankTypeId) = 0;
};
