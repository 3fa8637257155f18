#pragma once

#include "app/model/Theme.h"
#include "funds/model/DepositBodySectionModel.h"
#include "funds/view/DepositHeaderBtn.h"
#include "platform/core/KeptChoice.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class SubmitHint;

// The deposit tab's table header: "选择支付方式" over a grid of payment-category buttons, four to a row,
// and, when the screen has something to tell about them, a line under the grid.
class DepositHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int columns = 4;
    static constexpr qreal margin = Theme::margin;
    static constexpr qreal space = 10;

    explicit DepositHeaderView(QWidget *parent = nullptr);

    const QList<DepositBodySectionModel> &items() const { return m_items; }
    // Rebuilds the grid in the new order. The selected category stays selected, by its key, wherever it now
    // stands; when it is gone, or none was selected, the first is (handed back when it replaced one). A
    // category that stays keeps its button, and so the keyboard focus.
    std::optional<kit::KeptChoice::Replaced> setItems(const QList<DepositBodySectionModel> &items);

    // Called with the index of the category selected: by a tap, also on the selected one, and by a rebuild.
    std::function<void(int index)> clicked;

    // The side of a category button, from the screen's width.
    static qreal btnWH();
    // The header's height for the categories it holds, and the line under them when it shows.
    qreal viewH() const;

    QLabel *lbl() const { return m_lbl; }
    QWidget *container() const { return m_container; }
    // In the order of the categories.
    const QList<DepositHeaderBtn *> &buttons() const { return m_buttons; }
    DepositHeaderBtn *selectedBtn() const { return m_selectedBtn; }
    // The selected category; none while the grid is empty.
    const DepositBodySectionModel *selectedItem() const;
    int selectedIndex() const;

    // The line under the grid; an empty text hides it.
    void setNotice(const QString &text);
    QString notice() const;
    SubmitHint *noticeLine() const { return m_notice; }

    // The member's press on a category.
    void btnClickedWithBtn(DepositHeaderBtn *button);

Q_SIGNALS:
    void categoryPicked();

private:
    void rebuildGrid(const QList<DepositBodySectionModel> &shown);
    void select(DepositHeaderBtn *button);
    qreal noticeHeight() const;

    QList<DepositBodySectionModel> m_items;
    kit::KeptChoice m_choice;
    QList<DepositHeaderBtn *> m_buttons;
    QLabel *m_lbl = nullptr;
    QWidget *m_container = nullptr;
    SubmitHint *m_notice = nullptr;
    QPointer<DepositHeaderBtn> m_selectedBtn;
};
