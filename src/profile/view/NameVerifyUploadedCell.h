#pragma once

#include "NameVerifyPicture.h"
#include "platform/ui/CollectionViewCell.h"

#include <functional>

class QPushButton;

namespace kit {
class RemoteImageView;
}

// One picture of the grid; one picked on this screen carries a remove button on its top-right corner. The
// picture leaves room at that corner, so the whole button lies within the cell and takes every tap on it.
class NameVerifyUploadedCell : public kit::CollectionViewCell {
    Q_OBJECT
public:
    static constexpr qreal closeWH = 15;

    explicit NameVerifyUploadedCell(QWidget *parent = nullptr);

    const NameVerifyPicture &picture() const { return m_picture; }
    void setPicture(const NameVerifyPicture &picture);
    std::function<void()> closeHandle;

    kit::RemoteImageView *imgView() const { return m_imgView; }
    QPushButton *closeBtn() const { return m_closeBtn; }

private:
    NameVerifyPicture m_picture;
    kit::RemoteImageView *m_imgView = nullptr;
    QPushButton *m_closeBtn = nullptr;
};
