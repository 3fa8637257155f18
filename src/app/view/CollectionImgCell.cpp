/*
 * A cell that fills its content with a RemoteImageView and points it at the address given in
 * setImgStr.
 */
#include "CollectionImgCell.h"

#include "platform/ui/AnchorLayout.h"
#include "platform/ui/RemoteImageView.h"

#include <QUrl>

CollectionImgCell::CollectionImgCell(QWidget *parent)
    : kit::CollectionViewCell(parent), m_imgView(new kit::RemoteImageView(contentView())) {
    m_imgView->setObjectName(QStringLiteral("imgView"));
    kit::AnchorLayout::of(contentView())->place(m_imgView).edges(contentView());
}

void CollectionImgCell::setImgStr(const QString &imgStr) {
    m_imgStr = imgStr;
    // The text is trimmed and parsed strictly. An address that fails to parse is passed on as an
    // empty QUrl, which clears the image.
    const QUrl url(imgStr.trimmed(), QUrl::StrictMode);
    m_imgView->setImageUrl(url.isValid() ? url : QUrl());
}
