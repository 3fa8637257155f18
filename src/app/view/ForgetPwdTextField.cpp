/*
 * Sets up the underlined entry field: a separator of separator height anchored along the bottom
 * edge, a light-gray placeholder and black text.
 */
#include "ForgetPwdTextField.h"

#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"

using namespace kit::anchors;

ForgetPwdTextField::ForgetPwdTextField(QWidget *parent) : BaseTextField(parent) {
    m_line = ThemeControls::separator(this);
    m_line->setObjectName(QStringLiteral("line"));
    kit::AnchorLayout::of(this)
        ->place(m_line)
        .left(leftOf(this))
        .right(rightOf(this))
        .bottom(bottomOf(this))
        .height(Theme::separatorHeight);
    placeholderStyle.color = Theme::lightGray();
    // Only the left inset changes; the other paddings stay as BaseTextField set them.
    EdgeInsets insets = padding();
    insets.left = 15;
    setPadding(insets);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, Theme::black());
    setPalette(palette);
}
