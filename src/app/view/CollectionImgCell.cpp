#include "CollectionImgCell.h"

#include "platform/ui/RemoteImageView.h"

#include <QUrl>

CollectionImgCell::CollectionImgCell(QWidget *parent)
    : kit::CollectionViewCell(parent), m_imgView(new kit::RemoteImageView(contentView())) {
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setGeometry(contentView()->rect());
}

void CollectionImgCell::setImgStr(const QString &imgStr) {
    m_imgStr = imgStr;
    const QUrl url(imgStr.trimmed(), QUrl::StrictMode);
    m_imgView->setImageUrl(url.isValid() ? url : QUrl());
}

void CollectionImgCell::layoutSubviews() {
    kit::CollectionViewCell::layoutSubviews();
    m_imgView->setGeometry(contentView()->rect());
}
