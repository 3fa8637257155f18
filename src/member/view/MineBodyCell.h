#pragma once

#include "member/model/MineBodyModel.h"
#include "platform/ui/TableViewCell.h"

#include <QList>
#include <functional>
#include <optional>

class MineItemBtn;

// One row of the member centre: a rounded card with up to three entry buttons.
class MineBodyCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static constexpr int btnCount = 3;
    // The card leaves this much of the row free below it.
    static constexpr int rowGap = 10;

    explicit MineBodyCell(QWidget *parent = nullptr);

    const std::optional<QList<MineBodyModel>> &items() const { return m_items; }
    // Shows the row's entries; a button beyond them shows nothing and does nothing.
    void setItems(std::optional<QList<MineBodyModel>> items);
    std::function<void(const MineBodyModel &)> itemClickedHandler;

    MineItemBtn *button(int index) const { return m_buttons.value(index); }
    QWidget *card() const { return m_card; }

private:
    void updateButtons();
    void btnClickedWithBtn(int index);

    std::optional<QList<MineBodyModel>> m_items;
    QWidget *m_card = nullptr;
    QList<MineItemBtn *> m_buttons;
};
