#pragma once

#include <QAbstractButton>

// A category button of the promotions bar: a capsule filled with the theme colour while selected. Selection
// is set by the bar, not by a tap, so the button stays a plain push button (pressed, never toggled).
class DiscountsHeaderBtn : public QAbstractButton {
    Q_OBJECT
public:
    explicit DiscountsHeaderBtn(const QString &title, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};
