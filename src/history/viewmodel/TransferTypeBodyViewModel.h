#pragma once

#include "app/viewmodel/LocalListViewModel.h"
#include "history/model/TransferTypeBodyModel.h"

// The history's record types from the app's resource "TransferTypeBodyModel", each with its column widths
// worked out by `measure` for a record box `boxWidth` wide (set both before loading).
class TransferTypeBodyViewModel : public LocalListViewModel<TransferTypeBodyModel> {
public:
    TransferTypeBodyViewModel() : LocalListViewModel(QStringLiteral("TransferTypeBodyModel")) {}

    TransferTypeBodyModel::Measure measure;
    qreal boxWidth = 0;

protected:
    bool convert(const QByteArray &bytes) override {
        if (!LocalListViewModel::convert(bytes))
            return false;
        for (TransferTypeBodyModel &type : modelData)
            type.computeColumnWidths(measure, boxWidth);
        return true;
    }
};
