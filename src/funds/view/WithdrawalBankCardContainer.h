#pragma once

#include "funds/model/BankAccountBodyModel.h"
#include "platform/core/KeptChoice.h"
#include "platform/ui/CollectionViewDataSource.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace kit {
class CollectionView;
class PageControl;
class PagingStrip;
} // namespace kit

// The member's bank cards as a strip of full-width cards with page dots. The card on screen is the selected
// one, kept by its platform id: the card the member last swiped to, the first card before any swipe. A tap
// reports the card's index without changing the selection.
class WithdrawalBankCardContainer : public QWidget, public kit::CollectionViewDataSource {
    Q_OBJECT
public:
    using Items = QList<std::shared_ptr<BankAccountBodyModel>>;

    explicit WithdrawalBankCardContainer(QWidget *parent = nullptr);

    Items items() const { return m_items; }
    // Shows the list with one dot per card, each card that stays where the member saw it and a new one
    // after them, and the selected card on screen. When the selected card is no longer listed, the default
    // card (the first when none is marked) is selected and shown in its place, and handed back.
    std::optional<kit::KeptChoice::Replaced> setItems(const Items &items);

    // The selected card's place in items(), -1 without cards.
    int selectedIndex() const;
    std::shared_ptr<BankAccountBodyModel> selectedItem() const;
    std::function<void(int index)> didSelectItem;

    kit::PagingStrip *strip() const { return m_strip; }
    kit::CollectionView *collectionView() const;
    kit::PageControl *pageControl() const;

    int numberOfItems(kit::CollectionView *collectionView, int section) override;
    kit::CollectionViewCell *cellForItem(kit::CollectionView *collectionView,
                                         const kit::IndexPath &indexPath) override;
    QString keyForItem(kit::CollectionView *collectionView, const kit::IndexPath &indexPath) override;

Q_SIGNALS:
    // The member turned the strip to another card.
    void selectionChanged();

private:
    void pageSettled(int page);

    Items m_items;
    // A reload brings every card as a new record: only the platform's id says which one the member chose.
    kit::KeptChoice m_choice;
    kit::PagingStrip *m_strip;
};
