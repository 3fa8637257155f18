#pragma once

#include <memory>

struct BankAccountBodyModel;

// What a bank card asks of its screen.
class BankAccountCellDelegate {
public:
    virtual ~BankAccountCellDelegate() = default;
    // The card's default mark was tapped.
    virtual void defaultClicked(const std::shared_ptr<BankAccountBodyModel> &item) = 0;
    // The card's "检视" was tapped.
    virtual void checkClicked(const std::shared_ptr<BankAccountBodyModel> &item) = 0;
};
