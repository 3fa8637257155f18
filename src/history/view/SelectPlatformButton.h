#pragma once

#include <QPushButton>

// The capsule over the record box that shows the platform filter: its title, then a white arrow, centred
// together. A new title resizes the button to the text and centres it on the screen.
class SelectPlatformButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr qreal imageWH = 16; // width kept for the arrow
    static constexpr qreal margin = 5;

    explicit SelectPlatformButton(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // Where the title and the arrow are drawn, in the button's own coordinates.
    QRectF titleRect() const;
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal titleWidth() const;
};
