#pragma once

#include <QAbstractButton>

// A category title of a bar of categories: light grey, in the theme colour while selected. The bar sets
// the selection, so the button stays a plain push button (pressed, never toggled).
class SelectableTitleBtn : public QAbstractButton {
    Q_OBJECT
public:
    SelectableTitleBtn(const QString &title, qreal fontSize, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QColor titleColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};
