#pragma once

#include <QAbstractButton>

// One entry of the member centre: its icon above its title. A button without an icon puts the title at
// the top.
class MineItemBtn : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 50;

    explicit MineItemBtn(QWidget *parent = nullptr);

    // Where the icon and the title are drawn, for the button's current width.
    QRect imageRect() const;
    QRect titleRect() const;

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
