#pragma once

#include "platform/ui/CollectionViewCell.h"

namespace kit {
class RemoteImageView;
}

// A collection cell showing one remote image over its whole content. A reused cell keeps its old image
// until its owner sets imgStr again; a late reply for the old address never replaces the new image.
class CollectionImgCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    explicit CollectionImgCell(QWidget *parent = nullptr);

    QString imgStr() const { return m_imgStr; }
    // Starts loading the image at that address; a text that is no valid address clears the image.
    void setImgStr(const QString &imgStr);
    kit::RemoteImageView *imgView() const { return m_imgView; }

private:
    QString m_imgStr;
    kit::RemoteImageView *m_imgView;
};
