#pragma once

#include "platform/ui/TableViewCell.h"

// A row of the record-type sheet: the type's name, centred.
class TransferTypeBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit TransferTypeBodyCell(QWidget *parent = nullptr);

    void setTitle(const QString &title);
};
