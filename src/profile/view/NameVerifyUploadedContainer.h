#pragma once

#include "NameVerifyPicture.h"
#include "app/model/Theme.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

// The grid of the tab "已上传": every picture of the screen, three to a row, or "请上传KYC图片" while there
// is none. The platform's pictures are fetched into memory here, never into a cache on disk, and go with
// the screen.
class NameVerifyUploadedContainer : public QWidget,
                                    public kit::CollectionViewDataSource,
                                    public kit::CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal margin = Theme::margin;
    static constexpr int columns = 3;

    explicit NameVerifyUploadedContainer(QWidget *parent = nullptr);
    ~NameVerifyUploadedContainer() override;

    const QList<NameVerifyPicture> &pictures() const { return m_pictures; }
    // The platform's addresses; their pictures are fetched now.
    void setRemoteUrls(const QList<QUrl> &urls);
    // A picture confirmed on this screen, after the others.
    void appendLocal(const QImage &image);
    // Removes the picture with that id; the grid hides when none is left.
    void removePicture(int id);
    // Hides the grid while it is empty, then redraws it.
    void reload();

    QLabel *placeholerLbl() const { return m_placeholerLbl; }
    kit::CollectionView *collectionView() const { return m_collectionView; }

    int numberOfItems(kit::CollectionView *collectionView, int section) override;
    kit::CollectionViewCell *cellForItem(kit::CollectionView *collectionView,
                                         const kit::IndexPath &indexPath) override;
    QString keyForItem(kit::CollectionView *collectionView, const kit::IndexPath &indexPath) override;
    std::optional<QSizeF> sizeForItem(kit::CollectionView *collectionView, const kit::IndexPath &) override;

private:
    void fetch(int id, const QUrl &url);

    QList<NameVerifyPicture> m_pictures;
    int m_lastId = 0;
    QLabel *m_placeholerLbl = nullptr;
    QPointer<kit::CollectionView> m_collectionView;
};
