#pragma once

#include <QPushButton>

// A rounded button: with clipping on and a corner radius, the whole button (background included) is cut
// to the rounded shape.
class BaseButton : public QPushButton {
    Q_OBJECT
public:
    explicit BaseButton(QWidget *parent = nullptr);

    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMask();

    qreal m_cornerRadius = 0;
    bool m_clipsToBounds = false;
};
