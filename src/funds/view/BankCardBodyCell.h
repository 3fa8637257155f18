#pragma once

#include "app/view/InsetCardCell.h"
#include "funds/model/BankCardBodyModel.h"

#include <QPointer>
#include <functional>
#include <memory>

class BankCardTextField;
#include "app/view/form/PickerWheel.h"

// One row of the add-card form: a titled field, typed or chosen with a wheel of the row's options.
class BankCardBodyCell : public InsetCardCell {
    Q_OBJECT
public:
    explicit BankCardBodyCell(QWidget *parent = nullptr);

    std::shared_ptr<BankCardBodyModel> item() const { return m_item; }
    // Shows the row; no row leaves the cell as it was.
    void setItem(const std::shared_ptr<BankCardBodyModel> &item);

    // Told the option chosen in the province row.
    std::function<void(const BankCardPickerModel &option)> provinceSelectedClicked;
    // Told of every change the member makes to the row, typed or chosen.
    std::function<void()> edited;

    BankCardTextField *textField() const { return m_textField; }
    // The wheel of a picker row, none for a typed row.
    PickerWheel *pickerView() const { return m_pickerView; }
    // The options the wheel shows, taken from the row when the field gains the focus.
    const QList<BankCardPickerModel> &items() const { return m_items; }

private:
    void showPicker(bool isPicker);
    void loadOptions();
    void optionChosen(int index);

    std::shared_ptr<BankCardBodyModel> m_item;
    BankCardTextField *m_textField;
    QPointer<PickerWheel> m_pickerView;
    QList<BankCardPickerModel> m_items;
};
