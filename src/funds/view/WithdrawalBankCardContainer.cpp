#include "WithdrawalBankCardContainer.h"

#include "app/model/Theme.h"
#include "funds/view/WithdrawalBankCardCell.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PagingStrip.h"

using namespace kit::anchors;

namespace {
constexpr int backgroundCount = 5;
} // namespace

WithdrawalBankCardContainer::WithdrawalBankCardContainer(QWidget *parent)
    : QWidget(parent), m_strip(new kit::PagingStrip(this)) {
    setObjectName(QStringLiteral("bankCardContainer"));
    m_strip->setObjectName(QStringLiteral("bankCardStrip"));
    m_strip->setAccessibleName(QStringLiteral("银行卡"));
    collectionView()->registerCell<WithdrawalBankCardCell>();
    collectionView()->setDataSource(this);
    collectionView()->setBackgroundColor(Theme::appBackgroundColor());
    pageControl()->setPageIndicatorTintColor(Theme::lightGray());
    pageControl()->setCurrentPageIndicatorTintColor(Theme::white());
    connect(m_strip, &kit::PagingStrip::pageSettled, this, &WithdrawalBankCardContainer::pageSettled);
    connect(m_strip, &kit::PagingStrip::pageTapped, this, [this](int index) {
        if (didSelectItem)
            didSelectItem(index);
    });
    kit::AnchorLayout::of(this)
        ->place(m_strip)
        .left(leftOf(this))
        .right(rightOf(this))
        .top(topOf(this))
        .bottom(bottomOf(this));
}

kit::CollectionView *WithdrawalBankCardContainer::collectionView() const {
    return m_strip->collectionView();
}

kit::PageControl *WithdrawalBankCardContainer::pageControl() const {
    return m_strip->pageControl();
}

void WithdrawalBankCardContainer::setItems(const Items &items) {
    m_items = items;
    m_strip->setNumberOfDots(int(items.size()));
    collectionView()->reloadData();
    if (items.isEmpty())
        return;
    m_selectedIndex = qBound(0, m_selectedIndex, int(items.size()) - 1);
    m_strip->showPage(m_selectedIndex, false);
}

void WithdrawalBankCardContainer::pageSettled(int page) {
    if (m_items.isEmpty())
        return;
    m_selectedIndex = qBound(0, page, int(m_items.size()) - 1);
}

int WithdrawalBankCardContainer::numberOfItems(kit::CollectionView *, int) {
    return int(m_items.size());
}

kit::CollectionViewCell *WithdrawalBankCardContainer::cellForItem(kit::CollectionView *collectionView,
                                                                  const kit::IndexPath &indexPath) {
    auto *cell = collectionView->dequeueCell<WithdrawalBankCardCell>(indexPath);
    if (const std::optional<std::shared_ptr<BankAccountBodyModel>> account =
            kit::itemAt(m_items, indexPath.item())) {
        // The backgrounds take turns, written into the shared account so every view of it agrees.
        (*account)->backIcon =
            QStringLiteral("MineBankAccountBack%1").arg(indexPath.item() % backgroundCount);
        cell->setItem(*account);
    }
    return cell;
}
