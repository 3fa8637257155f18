#pragma once

#include "app/model/DiscountsBodyModel.h"

// How a promotion card talks back to the screen that shows it.
class DiscountsBodyCellDelegate {
public:
    virtual ~DiscountsBodyCellDelegate() = default;
    // The promotion the card's "申请" was aimed at.
    virtual void applyPromo(const DiscountsBodyModel &promotion) = 0;
    // The card has changed its own height and look: the list places its rows again.
    virtual void reloadTable() = 0;
    // A card's height changed after its details were measured.
    virtual void updateRowHeights() = 0;
};
