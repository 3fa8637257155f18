#pragma once

#include <QAbstractButton>

// A payment category of the deposit grid: its icon over its name on a white tile, outlined in the theme
// colour while selected.
class DepositHeaderBtn : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int iconSide = 22;

    DepositHeaderBtn(const QString &title, const QString &imageName, QWidget *parent = nullptr);

    // The category the tile shows, set again when a reload keeps the tile.
    void setCategory(const QString &title, const QString &imageName);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    const QString &imageName() const { return m_imageName; }
    // The icon as drawn: the app's image table keeps one picture per name and size.
    QPixmap iconPixmap() const;

    QRect iconFrame() const;
    QRect titleFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
    bool m_selected = false;
};
