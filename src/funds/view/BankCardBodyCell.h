#pragma once

#include "app/view/InsetCardCell.h"
#include "app/view/form/PickerWheel.h"
#include "funds/model/BankCardBodyModel.h"

#include <QPointer>
#include <functional>
#include <memory>

class BankCardTextField;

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
    // "重新获取" in the wheel of a row whose options failed to come.
    std::function<void()> fetchAgainClicked;

    BankCardTextField *textField() const { return m_textField; }
    // The wheel of a picker row, none for a typed row.
    PickerWheel *pickerView() const { return m_pickerView; }
    // The options the wheel shows, read from the row each time it opens and whenever the row is shown
    // again (its options came or changed).
    const QList<BankCardPickerModel> &items() const { return m_items; }

private:
    void showPicker(bool isPicker);
    PickerWheel::Offer offer();
    void optionChosen(int index);

    std::shared_ptr<BankCardBodyModel> m_item;
    BankCardTextField *m_textField;
    QPointer<PickerWheel> m_pickerView;
    QList<BankCardPickerModel> m_items;
};
