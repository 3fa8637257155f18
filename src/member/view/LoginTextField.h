#pragma once

#include "app/model/Theme.h"
#include "app/view/BaseTextField.h"

#include <QPointer>
#include <optional>

class QLabel;

// The login screen's rounded dark field: an image on its left in a square as high as the field, white
// text starting 50 points in.
class LoginTextField : public BaseTextField {
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = Theme::loginFieldCornerRadius;

    explicit LoginTextField(QWidget *parent = nullptr);

    std::optional<QString> leftImgName() const { return m_leftImgName; }
    // A present name puts a new image view of that image on the left; nullopt keeps the current one.
    void setLeftImgName(const std::optional<QString> &name);

    QLabel *leftView() const;
    // The square at the left edge as high as `bounds`; empty without a left view.
    QRect leftViewRectForBounds(const QRect &bounds) const;

protected:
    void paintBackground(QPainter &painter) override;

private:
    std::optional<QString> m_leftImgName;
    QPointer<QLabel> m_leftView;
};
