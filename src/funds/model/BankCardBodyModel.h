#pragma once

#include "funds/model/BankCardPickerModel.h"
#include "platform/core/JsonMapper.h"

#include <optional>

// One row of the add-card form, shared by the form's list, the cell that shows it and the screen that
// sends it.
struct BankCardBodyModel {
    QString title;
    QString placeholder;
    QString inputView;               // not empty: the row is chosen with a picker instead of typed
    QList<BankCardPickerModel> data; // the picker's options, set by the screen
    // While `data` is empty: why (the options are on their way, failed to come, or wait for another row),
    // said in the wheel; set by the screen.
    QString waitReason;
    bool canFetchAgain = false; // the wheel offers to ask for the options again
    int inputViewIndex = 0;     // the option last confirmed with "完成" (the file's until then)
    QString value;              // what the row shows and sends
    bool isUserInteractionEnabled = true;
    // The option the member confirmed, none until then and again once the options are replaced: a bank is
    // sent only when the member chose it.
    std::optional<BankCardPickerModel> chosen;

    bool isPicker() const { return !inputView.isEmpty(); }

    static const QList<kit::JsonField<BankCardBodyModel>> &jsonFields() {
        using M = BankCardBodyModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("title", &M::title),
            kit::field("placeholder", &M::placeholder),
            kit::field("inputView", &M::inputView),
            kit::field("inputViewIndex", &M::inputViewIndex),
            kit::field("value", &M::value),
            kit::field("isUserInteractionEnabled", &M::isUserInteractionEnabled),
        };
        return fields;
    }
};
