/*
 * Keeps the list of verification pictures behind the grid and serves it to the collection view as
 * data source and delegate. setRemoteUrls adds remote pictures and fetches them into memory,
 * appendLocal adds local ones, and a cell's button removes them. Each change ends in reload. Every
 * picture gets a fresh id from m_lastId, and replies, cells and keys find pictures by that id
 * rather than by position.
 */
#include "NameVerifyUploadedContainer.h"

#include "NameVerifyUploadedCell.h"
#include "app/model/Theme.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ThemeControls.h"
#include "platform/core/ImageLoader.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>

#include <algorithm>

using namespace kit::anchors;

NameVerifyUploadedContainer::NameVerifyUploadedContainer(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("uploadedContainer"));
    kit::ViewStyle::setBackgroundColor(this, Theme::appBackgroundColor());
    m_placeholerLbl = ThemeControls::label(QStringLiteral("请上传KYC图片"),
                                           Theme::font(Theme::TextStyle::Body), Theme::lightGray(), this);
    m_placeholerLbl->setObjectName(QStringLiteral("placeholerLbl"));
    m_placeholerLbl->setAlignment(Qt::AlignCenter);
    auto *flow = new kit::CollectionViewFlowLayout();
    flow->setMinimumLineSpacing(margin);
    flow->setMinimumInteritemSpacing(margin);
    flow->setSectionInset(QMarginsF(margin, margin, margin, margin));
    m_collectionView = new kit::CollectionView(flow, this);
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    setScrollBackgroundColor(m_collectionView, Theme::appBackgroundColor());
    m_collectionView->registerCell<NameVerifyUploadedCell>();
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    // Hidden until there is a picture. Label and grid fill the same area, and the grid is added
    // later and painted in the background colour, so it covers the label while shown.
    m_collectionView->hide();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_placeholerLbl).edges(this);
    layout->place(m_collectionView).edges(this);
}

NameVerifyUploadedContainer::~NameVerifyUploadedContainer() {
    // The grid is a child, so QWidget's destructor destroys it only after this body has run.
    // Detaching first keeps it from calling into this half-destroyed object. The QPointer is null
    // if the grid is already gone.
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
}

// Remote pictures are replaced and local ones are kept after them. Example: [1 remote, 2 local]
// with addresses a and b becomes [3 a, 4 b, 2].
void NameVerifyUploadedContainer::setRemoteUrls(const QList<QUrl> &urls) {
    m_pictures.erase(std::remove_if(m_pictures.begin(), m_pictures.end(),
                                    [](const NameVerifyPicture &picture) { return !picture.isLocal; }),
                     m_pictures.end());
    QList<NameVerifyPicture> remote;
    for (const QUrl &url : urls)
        remote.append({++m_lastId, false, url, QImage()});
    m_pictures = remote + m_pictures;
    // Fetched only once the entries are in m_pictures, so every reply has an entry to land in.
    for (const NameVerifyPicture &picture : std::as_const(remote))
        fetch(picture.id, picture.url);
    reload();
}

void NameVerifyUploadedContainer::fetch(int id, const QUrl &url) {
    kit::ImageLoader::shared().load(
        url, this,
        [this, id](const QImage &image, const QUrl &) {
            // Found by id, not index. A reply for a picture that was removed or replaced in the
            // meantime matches nothing and is dropped.
            for (NameVerifyPicture &picture : m_pictures) {
                if (picture.id == id) {
                    picture.image = image;
                    reload();
                    return;
                }
            }
        },
        kit::ImageLoader::Storage::MemoryOnly);
}

void NameVerifyUploadedContainer::appendLocal(const QImage &image) {
    m_pictures.append({++m_lastId, true, QUrl(), image});
    reload();
}

void NameVerifyUploadedContainer::removePicture(int id) {
    m_pictures.erase(std::remove_if(m_pictures.begin(), m_pictures.end(),
                                    [id](const NameVerifyPicture &picture) { return picture.id == id; }),
                     m_pictures.end());
    reload();
}

void NameVerifyUploadedContainer::reload() {
    m_collectionView->setHidden(m_pictures.isEmpty());
    m_collectionView->reloadData();
}

int NameVerifyUploadedContainer::numberOfItems(kit::CollectionView *, int) {
    return int(m_pictures.size());
}

kit::CollectionViewCell *NameVerifyUploadedContainer::cellForItem(kit::CollectionView *collectionView,
                                                                  const kit::IndexPath &indexPath) {
    auto *cell = collectionView->dequeueCell<NameVerifyUploadedCell>(indexPath);
    // An index outside the list yields a default picture with id 0, which matches no real picture,
    // since ids start at 1.
    const NameVerifyPicture picture = kit::itemAt(m_pictures, indexPath.item()).value_or(NameVerifyPicture());
    cell->setPicture(picture);
    const int id = picture.id;
    // The handle captures the id, not the index, so it removes the right picture even after the
    // list has changed. Assigning it here replaces a reused cell's old handle.
    cell->closeHandle = [this, id] { removePicture(id); };
    return cell;
}

QString NameVerifyUploadedContainer::keyForItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_pictures, indexPath.item(),
                      [](const NameVerifyPicture &picture) { return QString::number(picture.id); });
}

std::optional<QSizeF> NameVerifyUploadedContainer::sizeForItem(kit::CollectionView *collectionView,
                                                               const kit::IndexPath &) {
    // Three squares and four margins fill the width: a 340 wide grid with a margin of 10 gives
    // (340 - 4 × 10) / 3 = 100.
    const qreal side = (collectionView->width() - (columns + 1) * margin) / columns;
    return QSizeF(side, side);
}
