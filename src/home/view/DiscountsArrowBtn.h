#pragma once

#include <QAbstractButton>

// "查看详情" at the left and a grey arrow at the right of one row; the arrow points down while the card is
// open.
class DiscountsArrowBtn : public QAbstractButton {
    Q_OBJECT
public:
    explicit DiscountsArrowBtn(QWidget *parent = nullptr);

    bool isTurned() const { return m_turned; }
    void setTurned(bool turned);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_turned = false;
};
