/*
 * Builds the login field. The base colour is transparent so that the rounded fill from
 * paintBackground shows under the white text. Text is padded 50 in from the left. An optional
 * image label, which ignores the mouse, is anchored in a square at the left edge.
 */
#include "LoginTextField.h"

#include "app/model/Theme.h"
#include "app/view/AppColors.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int leftImageSide = 20;
} // namespace

LoginTextField::LoginTextField(QWidget *parent) : BaseTextField(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Theme::clear()); // the rounded box is drawn below the text
    palette.setColor(QPalette::Text, Theme::white());
    setPalette(palette);
    EdgeInsets insets = padding();
    insets.left = 50;
    setPadding(insets);
}

void LoginTextField::setLeftImgName(const std::optional<QString> &name) {
    m_leftImgName = name;
    if (!name)
        return;
    // Any earlier image view is removed before a new one is made, so repeated calls never stack
    // labels. Deleting through an empty QPointer does nothing.
    delete m_leftView;
    m_leftView = new QLabel(this);
    m_leftView->setObjectName(QStringLiteral("leftImageView"));
    m_leftView->setAlignment(Qt::AlignCenter);
    m_leftView->setPixmap(kit::Images::pixmap(*name, QSize(leftImageSide, leftImageSide)));
    // Mouse events pass through the label to the field, so a press on the image still reaches the
    // field underneath.
    m_leftView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The square at the left edge, as high as the field.
    using namespace kit::anchors;
    // The width is tied to the field's height. A field 44 high gets a 44 by 44 square with the 20
    // by 20 image centred in it.
    kit::AnchorLayout::of(this)
        ->place(m_leftView)
        .left(leftOf(this))
        .top(topOf(this))
        .height(heightOf(this))
        .width(heightOf(this));
    m_leftView->show();
}

QLabel *LoginTextField::leftView() const {
    return m_leftView;
}

QRect LoginTextField::leftViewRectForBounds(const QRect &bounds) const {
    if (!m_leftView)
        return {};
    // This is the same square, in the coordinates of the given bounds.
    return {0, 0, bounds.height(), bounds.height()};
}

void LoginTextField::paintBackground(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::loginFieldColor());
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}
