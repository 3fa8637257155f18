/*
 * Builds the picking panel as two layers over the same area. A placeholder button shows while no
 * picture is set; once one is, a content view shows the preview above a confirm and cancel bar.
 * setPicture switches between the layers. The three buttons only forward their taps to the
 * delegate, which is looked up again at each tap. The constructor builds both layers, so
 * setPicture may be called right after it.
 */
#include "NameVerifyUploadingContainer.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/RemoteImageView.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr qreal rowCornerRadius = 10;
} // namespace

NameVerifyUploadingContainer::NameVerifyUploadingContainer(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("uploadingContainer"));
    kit::ViewStyle::setBackgroundColor(this, Theme::appBackgroundColor());
    makePlaceholder();
    makeContent();
}

NameVerifyUploadingContainerDelegate *NameVerifyUploadingContainer::delegate() const {
    // Yields null when the delegate has been destroyed and the QPointer cleared, or when it does
    // not implement the delegate interface; each tap handler then does nothing.
    return dynamic_cast<NameVerifyUploadingContainerDelegate *>(m_delegate.data());
}

void NameVerifyUploadingContainer::makePlaceholder() {
    m_placeholderBtn = new QPushButton(this);
    m_placeholderBtn->setObjectName(QStringLiteral("placeholderBtn"));
    m_placeholderBtn->setAccessibleName(QStringLiteral("选择上传档案即可预览"));
    ThemeControls::styleBareButton(m_placeholderBtn, Theme::font(Theme::TextStyle::Body), Theme::lightGray());
    m_placeholderBtn->setCursor(Qt::PointingHandCursor);
    // The picture above its title.
    auto *image = new QWidget(m_placeholderBtn);
    // Lets clicks reach the placeholder button under this overlay, so the whole area acts as one
    // button.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *picture =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Body), Theme::lightGray(), image);
    picture->setPixmap(kit::Images::pixmap(QStringLiteral("MineSafeSetNameVerifyPreupload"), QSize(48, 48)));
    auto *title = ThemeControls::label(QStringLiteral("选择上传档案即可预览"),
                                       Theme::font(Theme::TextStyle::Body), Theme::lightGray(), image);
    connect(m_placeholderBtn, &QPushButton::clicked, this, [this] {
        if (NameVerifyUploadingContainerDelegate *screen = delegate())
            screen->uploadingPlaceholderClicked();
    });
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_placeholderBtn).edges(this);
    layout->place(image).edges(m_placeholderBtn);
    // The icon ends 9 below the centre line, and the title starts 6 below the icon.
    layout->place(picture).centerX(centerXOf(image)).bottom(centerYOf(image) + 9);
    layout->place(title).centerX(centerXOf(image)).top(bottomOf(picture) + 6);
}

void NameVerifyUploadingContainer::makeContent() {
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    kit::ViewStyle::setBackgroundColor(m_contentView, Theme::appBackgroundColor());
    // Hidden until setPicture gives a picture.
    m_contentView->hide();
    m_contentBtnView = new QWidget(m_contentView);
    m_confirmBtn = new QPushButton(QStringLiteral("确认"), m_contentBtnView);
    m_confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    m_confirmBtn->setFont(Theme::font(Theme::TextStyle::Caption));
    // "确认" and "取消" are one rounded bar cut in two.
    ThemeControls::styleBarHalf(m_confirmBtn, Theme::gray(), Qt::LeftEdge, rowCornerRadius);
    m_cancelBtn = new QPushButton(QStringLiteral("取消"), m_contentBtnView);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    m_cancelBtn->setFont(m_confirmBtn->font());
    ThemeControls::styleBarHalf(m_cancelBtn, Theme::lightGray(), Qt::RightEdge, rowCornerRadius);
    m_imgView = new kit::RemoteImageView(m_contentView);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setAccessibleName(QStringLiteral("预览"));
    connect(m_confirmBtn, &QPushButton::clicked, this, [this] {
        if (NameVerifyUploadingContainerDelegate *screen = delegate())
            screen->uploadingConfirmClicked();
    });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] {
        if (NameVerifyUploadingContainerDelegate *screen = delegate())
            screen->uploadingCancelClicked();
    });
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // The content takes the full height and the middle half of the width.
    layout->place(m_contentView)
        .top(topOf(this))
        .bottom(bottomOf(this))
        .centerX(centerXOf(this))
        .width(widthOf(this) * 0.5);
    // The bar is bottomViewHeight (30) tall at the content's bottom, inset by the theme margin on
    // each side.
    layout->place(m_contentBtnView)
        .left(leftOf(m_contentView) + Theme::margin)
        .right(rightOf(m_contentView) - Theme::margin)
        .bottom(bottomOf(m_contentView))
        .height(bottomViewHeight);
    // Each half stops 2.5 from the bar's centre, leaving a 5 wide gap between the two buttons.
    layout->place(m_confirmBtn)
        .top(topOf(m_contentBtnView))
        .bottom(bottomOf(m_contentBtnView))
        .left(leftOf(m_contentBtnView))
        .right(centerXOf(m_contentBtnView) - 2.5);
    layout->place(m_cancelBtn)
        .top(topOf(m_contentBtnView))
        .bottom(bottomOf(m_contentBtnView))
        .right(rightOf(m_contentBtnView))
        .left(centerXOf(m_contentBtnView) + 2.5);
    // The preview fills the space from 15 below the content's top to 15 above the bar.
    layout->place(m_imgView)
        .top(topOf(m_contentView) + imageTopInset)
        .bottom(topOf(m_contentBtnView) - imageBottomInset)
        .left(leftOf(m_contentView))
        .right(rightOf(m_contentView));
}

void NameVerifyUploadingContainer::setPicture(const std::optional<QImage> &picture) {
    m_picture = picture;
    // None puts an empty image in the preview, which is hidden anyway.
    m_imgView->setImage(picture.value_or(QImage()));
    m_placeholderBtn->setHidden(picture.has_value());
    // Derived from the placeholder's state, so exactly one of the two layers is visible.
    m_contentView->setVisible(m_placeholderBtn->isHidden());
}
