/*
 * Builds one grid cell for a verification picture: an aspect-filling image with a remove button
 * that only pictures picked on this screen show. The cell never changes the list itself; a tap
 * runs whatever `closeHandle` the grid gave it, and setPicture keeps a copy of the picture and
 * refreshes both views.
 */
#include "NameVerifyUploadedCell.h"

#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/RemoteImageView.h"

#include <QPushButton>

using namespace kit::anchors;

NameVerifyUploadedCell::NameVerifyUploadedCell(QWidget *parent) : kit::CollectionViewCell(parent) {
    QWidget *content = contentView();
    m_imgView = new kit::RemoteImageView(content);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setContentMode(kit::RemoteImageView::ContentMode::ScaleAspectFill);
    m_closeBtn = new QPushButton(content);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setAccessibleName(QStringLiteral("删除图片"));
    m_closeBtn->setIcon(QIcon(kit::Images::pixmap(QStringLiteral("MineSafeSetNameVerifyClose"),
                                                  QSize(int(closeWH), int(closeWH)))));
    m_closeBtn->setIconSize(QSize(int(closeWH), int(closeWH)));
    m_closeBtn->setCursor(Qt::PointingHandCursor);
    ThemeControls::styleImageButton(m_closeBtn);
    m_closeBtn->hide();
    // The handle is read at tap time, so a reused cell runs the handle of the picture it shows
    // now; an unset handle makes the tap do nothing.
    connect(m_closeBtn, &QPushButton::clicked, this, [this] {
        if (closeHandle)
            closeHandle();
    });
    kit::AnchorLayout *layout = kit::AnchorLayout::of(content);
    // The button is centred on the picture's top-right corner.
    layout->place(m_imgView)
        .left(leftOf(content))
        .bottom(bottomOf(content))
        .top(topOf(content) + closeWH / 2)
        .right(rightOf(content) - closeWH / 2);
    // With closeWH 15 the picture stops 7.5 short of the top and right edges. The 15 by 15 button
    // pinned to the cell's corner then has its centre on the picture's corner.
    layout->place(m_closeBtn).size(QSizeF(closeWH, closeWH)).right(rightOf(content)).top(topOf(content));
}

void NameVerifyUploadedCell::setPicture(const NameVerifyPicture &picture) {
    m_picture = picture;
    m_imgView->setImage(picture.image);
    m_closeBtn->setVisible(picture.isLocal);
    // Kept above the image view, which it overlaps.
    m_closeBtn->raise();
    setAccessibleName(picture.isLocal ? QStringLiteral("新选的图片") : QStringLiteral("已上传的图片"));
}
