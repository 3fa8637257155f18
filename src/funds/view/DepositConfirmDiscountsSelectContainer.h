#pragma once

#include "app/model/DiscountsBodyModel.h"
#include "app/view/BaseTextField.h"
#include "app/view/form/PickerWheel.h"

#include <QList>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

// The deposit forms' promotion field: a tap raises a wheel of the promotions that may be claimed with a
// deposit; "完成" chooses the wheel's row, whose name then stands in the field with a "显示详情" link.
// The form sends `promoCmsId()`, "" until a promotion is chosen.
class DepositConfirmDiscountsSelectContainer : public BaseTextField {
    Q_OBJECT
public:
    using Promotion = std::shared_ptr<DiscountsBodyModel>;

    explicit DepositConfirmDiscountsSelectContainer(QWidget *parent = nullptr);

    const QList<Promotion> &items() const { return m_items; }
    // The promotions as they came; an open wheel stays on the one it shows while they hold it, and the
    // choice made stays as it is.
    void setItems(const QList<Promotion> &items);
    // The promotions could not be had: the wheel says so and offers fetchAgain.
    void setLoadFailed();
    // Asks for the promotions again ("重新获取" in the wheel); their answer comes back by setItems or
    // setLoadFailed.
    std::function<void()> fetchAgain;

    // Run by "显示详情" with the chosen promotion.
    std::function<void(const Promotion &promotion)> clicked;

    int selectIndex() const { return m_selectIndex; }
    const QString &promoCmsId() const { return m_promoCmsId; }
    const Promotion &chosen() const { return m_chosen; }

    QWidget *leftContainer() const { return m_leftContainer; }
    QPushButton *leftBtn() const { return m_leftBtn; }
    QLabel *leftLbl() const { return m_leftLbl; }
    QPushButton *rightBtn() const { return m_rightBtn; }
    PickerWheel *pickerView() const { return m_pickerView; }

    void rightBtnClicked();
    void leftBtnClicked();
    // What "完成" does: the wheel's row becomes the choice (nothing with no promotions).
    void chooseSelected();

Q_SIGNALS:
    // The member made a choice with "完成".
    void promotionChosen();

protected:
    void paintBackground(QPainter &painter) override;

private:
    enum class Load { Waiting, Failed, Answered };

    void makeViews();
    PickerWheel::Offer offer();
    void askAgain();

    QList<Promotion> m_items;
    QWidget *m_leftContainer = nullptr;
    QPushButton *m_leftBtn = nullptr;
    QLabel *m_leftLbl = nullptr;
    QPushButton *m_rightBtn = nullptr;
    PickerWheel *m_pickerView = nullptr;
    Load m_load = Load::Waiting;
    int m_selectIndex = 0;
    int m_chosenIndex = 0;
    QString m_promoCmsId;
    Promotion m_chosen;
};
