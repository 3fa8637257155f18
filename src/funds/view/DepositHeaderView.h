#pragma once

#include "app/model/Theme.h"
#include "funds/model/DepositBodySectionModel.h"
#include "funds/view/DepositHeaderBtn.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

// The deposit tab's table header: "选择支付方式" over a grid of payment-category buttons, four to a row.
// Setting the categories rebuilds the grid and selects the first one.
class DepositHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int columns = 4;
    static constexpr qreal margin = Theme::margin;
    static constexpr qreal space = 10;

    explicit DepositHeaderView(QWidget *parent = nullptr);

    const QList<DepositBodySectionModel> &items() const { return m_items; }
    void setItems(const QList<DepositBodySectionModel> &items);

    // Called with the index of the category selected, also when it is tapped again.
    std::function<void(int index)> clicked;

    // The side of a category button, from the screen's width.
    static qreal btnWH();
    // The header's height for the categories it holds.
    qreal viewH() const;

    QLabel *lbl() const { return m_lbl; }
    QWidget *container() const { return m_container; }
    QList<DepositHeaderBtn *> buttons() const;
    DepositHeaderBtn *selectedBtn() const { return m_selectedBtn; }

    void btnClickedWithBtn(DepositHeaderBtn *button);

private:
    void rebuildGrid();

    QList<DepositBodySectionModel> m_items;
    QLabel *m_lbl = nullptr;
    QWidget *m_container = nullptr;
    QPointer<DepositHeaderBtn> m_selectedBtn;
};
