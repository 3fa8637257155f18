#include "WithdrawalBankCardContainer.h"

#include "app/model/Theme.h"
#include "funds/view/WithdrawalBankCardCell.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PagingStrip.h"

#include <algorithm>

using namespace kit::anchors;

namespace {
constexpr int backgroundCount = 5;

QString idOf(const std::shared_ptr<BankAccountBodyModel> &account) {
    return account ? account->playerBankDetailsId : QString();
}
} // namespace

WithdrawalBankCardContainer::WithdrawalBankCardContainer(QWidget *parent)
    : QWidget(parent), m_strip(new kit::PagingStrip(this)) {
    setObjectName(QStringLiteral("bankCardContainer"));
    m_strip->setObjectName(QStringLiteral("bankCardStrip"));
    // The reader hears the card shown as the card says it: its bank and the last four digits.
    m_strip->setSpokenName(QStringLiteral("银行卡"), [this](int page) {
        const auto account = kit::itemAt(m_items, page).value_or(nullptr);
        return account ? account->shownName() : QString();
    });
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

// A platform that lists the default first reorders its list when the default changes: the strip keeps the
// order the member paged through, so that a page still shows the card it showed.
std::optional<kit::KeptChoice::Replaced> WithdrawalBankCardContainer::setItems(const Items &items) {
    m_items = kit::inShownOrder(m_items, items, idOf);
    m_strip->setNumberOfDots(int(m_items.size()));
    collectionView()->reloadData();
    // The first card before any choice; the default (the first when none is marked) for a card that left.
    const auto marked = std::find_if(m_items.cbegin(), m_items.cend(),
                                     [](const auto &account) { return account && account->isDefault; });
    const int fallback =
        !m_choice.hasChoice() || marked == m_items.cend() ? 0 : int(marked - m_items.cbegin());
    const std::optional<kit::KeptChoice::Replaced> replaced = m_choice.setItems(
        m_items, idOf, [](const auto &account) { return account ? account->shownName() : QString(); },
        fallback);
    if (!m_items.isEmpty())
        m_strip->showPage(selectedIndex(), false);
    return replaced;
}

int WithdrawalBankCardContainer::selectedIndex() const {
    return m_choice.index();
}

std::shared_ptr<BankAccountBodyModel> WithdrawalBankCardContainer::selectedItem() const {
    return kit::itemAt(m_items, selectedIndex()).value_or(nullptr);
}

void WithdrawalBankCardContainer::pageSettled(int page) {
    if (m_items.isEmpty())
        return;
    const QString before = m_choice.key();
    m_choice.chooseAt(qBound(0, page, int(m_items.size()) - 1));
    if (m_choice.key() != before)
        Q_EMIT selectionChanged();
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

QString WithdrawalBankCardContainer::keyForItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_items, indexPath.item(), &BankAccountBodyModel::playerBankDetailsId);
}
