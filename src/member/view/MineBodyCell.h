#pragma once

#include "app/view/RoundedCardCell.h"
#include "member/model/MineBodyModel.h"

#include <QList>
#include <functional>
#include <optional>

class MineItemBtn;

// One row of the member centre: a rounded card with up to three entry buttons.
class MineBodyCell : public RoundedCardCell {
    Q_OBJECT
public:
    static constexpr int btnCount = 3;

    explicit MineBodyCell(QWidget *parent = nullptr);

    const std::optional<QList<MineBodyModel>> &items() const { return m_items; }
    // Shows the row's entries; a button beyond them shows nothing and does nothing.
    void setItems(std::optional<QList<MineBodyModel>> items);
    std::function<void(const MineBodyModel &)> itemClickedHandler;

    MineItemBtn *button(int index) const { return m_buttons.value(index); }

private:
    void updateButtons();
    void btnClickedWithBtn(int index);

    std::optional<QList<MineBodyModel>> m_items;
    QList<MineItemBtn *> m_buttons;
};
