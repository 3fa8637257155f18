#pragma once

#include "funds/model/BankAccountBodyModel.h"
#include "platform/ui/CollectionViewDataSource.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace kit {
class CollectionView;
class PageControl;
class PagingStrip;
} // namespace kit

// The member's bank cards as a strip of full-width cards with page dots. The card the member last swiped to
// is the selected one; a tap reports the card's index without changing the selection.
class WithdrawalBankCardContainer : public QWidget, public kit::CollectionViewDataSource {
    Q_OBJECT
public:
    using Items = QList<std::shared_ptr<BankAccountBodyModel>>;

    explicit WithdrawalBankCardContainer(QWidget *parent = nullptr);

    Items items() const { return m_items; }
    // Shows the list with one dot per card. The selection and the page stay, clamped to the new list, so
    // the selected card is always the one on screen.
    void setItems(const Items &items);

    int selectedIndex() const { return m_selectedIndex; }
    std::function<void(int index)> didSelectItem;

    kit::PagingStrip *strip() const { return m_strip; }
    kit::CollectionView *collectionView() const;
    kit::PageControl *pageControl() const;

    int numberOfItems(kit::CollectionView *collectionView, int section) override;
    kit::CollectionViewCell *cellForItem(kit::CollectionView *collectionView,
                                         const kit::IndexPath &indexPath) override;

private:
    void pageSettled(int page);

    Items m_items;
    int m_selectedIndex = 0;
    kit::PagingStrip *m_strip;
};
