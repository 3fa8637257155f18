#include "HomeFooterController.h"

#include "app/model/Theme.h"
#include "app/view/ChoiceNotice.h"
#include "app/view/SegmentBar.h"
#include "home/view/HomeFooterBtn.h"
#include "home/view/HomeFooterCell.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/CollectionView.h"

#include <QEvent>

using namespace kit::anchors;

HomeFooterController::HomeFooterController(QObject *parent) : kit::ViewController(parent) {}

// The categories stacked at their pitch; the strip keeps its own background and never scrolls by itself.
kit::ScrollView *HomeFooterController::scrollView() {
    if (!m_scrollView) {
        SegmentBar::Look look;
        look.orientation = Qt::Vertical;
        look.thickness = stripWidth;
        look.segmentLength = buttonHeight;
        look.spacing = look.trailing = buttonPitch - buttonHeight;
        look.centresSelected = false;
        look.background = QColor();
        m_scrollView = new SegmentBar(look);
        m_scrollView->setObjectName(QStringLiteral("homeCategoryStrip"));
        m_scrollView->setSegmentNamePrefix(QStringLiteral("homeCategoryBtn"));
        m_scrollView->setPressed([this](int index) {
            m_notice->clear();
            categoryPressed(index);
        });
    }
    return m_scrollView;
}

kit::CollectionView *HomeFooterController::collectView() {
    if (!m_collectView) {
        m_collectView = new kit::CollectionView;
        m_collectView->setObjectName(QStringLiteral("homePlatformGrid"));
        kit::CollectionViewFlowLayout *layout = m_collectView->collectionViewLayout();
        layout->setMinimumLineSpacing(lineSpacing);
        layout->setMinimumInteritemSpacing(lineSpacing);
        layout->setSectionInset(QMarginsF(0, 0, 0, sectionInset));
        m_collectView->registerCell<HomeFooterCell>();
        m_collectView->setDataSource(this);
        m_collectView->setDelegate(this);
        m_collectView->setShowsVerticalScrollIndicator(false);
        m_collectView->setShowsHorizontalScrollIndicator(false);
        m_collectView->setBackgroundColor(Theme::appBackgroundColor());
        connect(m_collectView, &kit::ScrollView::willBeginDragging, this,
                [this] { m_isClickAction = false; });
        connect(m_collectView, &kit::ScrollView::contentSizeChanged, this,
                &HomeFooterController::updateOffsets);
        connect(m_collectView, &kit::ScrollView::contentOffsetChanged, this,
                &HomeFooterController::gridScrolled);
        m_gridViewport = m_collectView->viewport();
        m_collectView->viewport()->installEventFilter(this);
    }
    return m_collectView;
}

void HomeFooterController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    QWidget *root = view();
    // No room for a line beside the grid: a toast, and the strip's description.
    m_notice = new ChoiceNotice(this);
    m_notice->describe(scrollView());
    scrollView()->setParent(root);
    collectView()->setParent(root);
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_scrollView).width(stripWidth).top(topOf(root)).left(leftOf(root)).bottom(bottomOf(root));
    layout->place(m_collectView)
        .left(rightOf(m_scrollView) + gridGap)
        .top(topOf(root))
        .bottom(bottomOf(root))
        .right(rightOf(root));
}

// The wheel scrolls by hand as a finger does.
bool HomeFooterController::eventFilter(QObject *watched, QEvent *event) {
    // Compared, never asked: the grid may be half gone while its viewport is destroyed.
    if (event->type() == QEvent::Wheel && watched == m_gridViewport)
        m_isClickAction = false;
    return kit::ViewController::eventFilter(watched, event);
}

HomeFooterBtn *HomeFooterController::selectedBtn() const {
    return m_scrollView ? static_cast<HomeFooterBtn *>(m_scrollView->segment(m_scrollView->selectedIndex()))
                        : nullptr;
}

QList<HomeFooterBtn *> HomeFooterController::buttons() const {
    QList<HomeFooterBtn *> all;
    if (m_scrollView)
        for (SegmentButton *segment : m_scrollView->segments())
            all.append(static_cast<HomeFooterBtn *>(segment));
    return all;
}

// The category the member chose stays chosen by its code wherever the new list puts it (the first when none
// was chosen yet or it is gone, which is told), and each category that stays keeps its button, with the
// keyboard focus.
void HomeFooterController::rebuild() {
    loadViewIfNeeded();
    QStringList codes;
    QStringList names;
    for (const std::shared_ptr<HomeGameCategorySectionModel> &section : std::as_const(m_sections)) {
        codes.append(section->code);
        names.append(section->name);
    }
    const QString chosen = m_scrollView->selectedIndex() >= 0 ? m_scrollView->selectedKey() : codes.value(0);
    m_rebuilding = true;
    const std::optional<kit::KeptChoice::Replaced> replaced = m_scrollView->setKeyedSegments(
        codes, names, chosen, [this](int index) { return new HomeFooterBtn(m_sections.at(index)->name); });
    const QList<HomeFooterBtn *> all = buttons();
    for (int i = 0; i < all.size(); ++i)
        all.at(i)->setIconUrl(m_sections.at(i)->icon);
    m_collectView->reloadData();
    updateOffsets();
    m_rebuilding = false;
    showChosen();
    if (replaced)
        m_notice->tell(*replaced);
    else if (m_sections.isEmpty())
        m_notice->clear();
}

QString HomeFooterController::choiceNotice() const {
    return m_notice ? m_notice->text() : QString();
}

// Scrolled by hand: the category whose first tile came into view last (the lowest going down, the highest
// going up) is the selected one.
void HomeFooterController::gridScrolled(QPointF offset) {
    const qreal from = std::exchange(m_gridTop, offset.y());
    if (m_isClickAction || m_rebuilding)
        return;
    const qreal height = m_collectView->viewport()->height();
    const kit::CollectionViewFlowLayout *layout = m_collectView->collectionViewLayout();
    const auto shownAt = [&](int section, qreal top) {
        const QRectF frame = layout->frameForItem(kit::IndexPath::forItem(0, section));
        return !frame.isEmpty() && frame.bottom() > top && frame.top() < top + height;
    };
    int came = -1;
    const int placed = qMin(m_collectView->numberOfSections(), int(m_sections.size()));
    for (int i = 0; i < placed; ++i) {
        if (shownAt(i, offset.y()) && !shownAt(i, from) && (came < 0 || offset.y() > from))
            came = i;
    }
    if (came >= 0 && came != m_scrollView->selectedIndex()) {
        m_notice->clear();
        m_scrollView->setSelectedIndex(came);
    }
}

// While any of the chosen category shows in the grid, the grid stays where the member left it; otherwise it
// goes to the category as a tap does.
void HomeFooterController::showChosen() {
    const int index = m_scrollView->selectedIndex();
    if (index < 0 || index >= m_sections.size())
        return;
    const qreal top = m_sections.at(index)->offsetY;
    const qreal end = index + 1 < m_sections.size() ? m_sections.at(index + 1)->offsetY
                                                    : m_collectView->contentSize().height();
    const qreal shownTop = m_collectView->contentOffset().y();
    const qreal shownEnd = shownTop + m_collectView->viewport()->height();
    if (top < shownEnd && end > shownTop)
        return;
    categoryPressed(index);
}

void HomeFooterController::updateOffsets() {
    if (!m_collectView)
        return;
    const int placed = m_collectView->numberOfSections();
    for (int i = 0; i < m_sections.size() && i < placed; ++i)
        m_sections.at(i)->offsetY = categoryTop(i);
}

// An empty category takes no room (no inset either): it begins where the next one does.
qreal HomeFooterController::categoryTop(int section) const {
    const int placed = m_collectView ? m_collectView->numberOfSections() : 0;
    const kit::CollectionViewFlowLayout *layout =
        m_collectView ? m_collectView->collectionViewLayout() : nullptr;
    for (int i = section; i >= 0 && i < placed; ++i) {
        if (m_collectView->numberOfItems(i) > 0)
            return layout->frameForItem(kit::IndexPath::forItem(0, i)).top();
    }
    return m_collectView ? m_collectView->contentSize().height() : 0;
}

void HomeFooterController::select(HomeFooterBtn *btn) {
    m_scrollView->setSelectedIndex(int(buttons().indexOf(btn)));
}

void HomeFooterController::btnClicked(HomeFooterBtn *btn) {
    m_notice->clear();
    select(btn);
    categoryPressed(int(buttons().indexOf(btn)));
}

// The grid scrolls to the category's header; scrolling by hand selects again from then on.
void HomeFooterController::categoryPressed(int index) {
    m_isClickAction = true;
    if (index < 0 || index >= m_sections.size())
        return;
    updateOffsets();
    const qreal farthest = m_collectView->contentSize().height() - m_collectView->viewport()->height();
    const qreal target = qMax<qreal>(0, qMin(m_sections.at(index)->offsetY, farthest));
    m_collectView->setContentOffset(QPointF(0, target), true);
}

std::shared_ptr<HomeGameCategoryModel> HomeFooterController::providerAt(int section, int index) const {
    const auto category = kit::itemAt(m_sections, section).value_or(nullptr);
    return category ? kit::itemAt(category->providers, index).value_or(nullptr) : nullptr;
}

void HomeFooterController::handOver(const std::shared_ptr<HomeGameCategoryModel> &platform) const {
    if (platform && m_itemClicked)
        m_itemClicked(*platform);
}

int HomeFooterController::numberOfSections(kit::CollectionView *) {
    return int(m_sections.size());
}

int HomeFooterController::numberOfItems(kit::CollectionView *, int section) {
    const auto category = kit::itemAt(m_sections, section).value_or(nullptr);
    return category ? int(category->providers.size()) : 0;
}

kit::CollectionViewCell *HomeFooterController::cellForItem(kit::CollectionView *collectionView,
                                                           const kit::IndexPath &indexPath) {
    auto *cell = collectionView->dequeueCell<HomeFooterCell>(indexPath);
    cell->setItem(providerAt(indexPath.section, indexPath.item()));
    return cell;
}

// A tile is its platform's within its category: the same platform under another category opens another game
// type. A platform listed twice in one category is two tiles: the list tells them apart.
QString HomeFooterController::keyForItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    const auto category = kit::itemAt(m_sections, indexPath.section).value_or(nullptr);
    if (!category)
        return QString();
    return kit::keyAt(category->providers, indexPath.item(),
                      [&category](const std::shared_ptr<HomeGameCategoryModel> &provider) -> QString {
                          return category->code + u'/' + QString::number(provider ? provider->id : 0);
                      });
}

void HomeFooterController::didSelectItem(kit::CollectionView *, const kit::IndexPath &indexPath) {
    handOver(providerAt(indexPath.section, indexPath.item()));
}

QSizeF HomeFooterController::tileSize() const {
    const qreal width = m_collectView ? m_collectView->viewport()->width() : 0;
    return QSizeF(width, tileRatio * width);
}

std::optional<QSizeF> HomeFooterController::sizeForItem(kit::CollectionView *, const kit::IndexPath &) {
    return tileSize();
}

std::optional<QMarginsF> HomeFooterController::insetForSection(kit::CollectionView *, int section) {
    return numberOfItems(nullptr, section) > 0 ? std::nullopt : std::optional(QMarginsF());
}
