#include "DepositController.h"

#include "DepositBodyCell.h"
#include "DepositChannelForm.h"
#include "DepositHeaderView.h"
#include "app/model/Theme.h"
#include "app/model/UserAccount.h"
#include "app/view/ChoiceNotice.h"
#include "app/view/ClassLookup.h"
#include "app/view/ScreenActions.h"
#include "funds/viewmodel/DepositBodyViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <QLabel>

#include <cmath>

namespace {
constexpr qreal rowHeight = 80;

std::optional<QString> storedMember() {
    const std::optional<UserAccount> account = UserAccount::load();
    return account ? std::optional(account->playerName) : std::nullopt;
}
} // namespace

DepositController::DepositController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent),
      m_bodyViewModel(std::make_shared<DepositBodyViewModel>()) {}

DepositController::~DepositController() = default;

void DepositController::viewDidLoad() {
    RefreshTableController::viewDidLoad();
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("depositTable"));
    placeHeader();
    table->registerCell<DepositBodyCell>();
    table->setRowHeight(rowHeight);
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
}

DepositHeaderView *DepositController::headerView() {
    if (!m_headerView) {
        m_headerView = new DepositHeaderView;
        m_headerView->setObjectName(QStringLiteral("headerView"));
        m_headerView->clicked = [this](int) { tableView()->reloadData(); };
        m_categoryNotice = new ChoiceNotice(this);
        m_categoryNotice->showWith([this](const QString &text) {
            m_headerView->setNotice(text);
            placeHeader();
        });
        m_categoryNotice->describe(m_headerView->container());
        // A category the member picks is one the member sees.
        connect(m_headerView, &DepositHeaderView::categoryPicked, m_categoryNotice, &ChoiceNotice::clear);
    }
    return m_headerView;
}

// The channels depend on the member: shown again for another member than the one they were loaded for.
void DepositController::viewWillAppear(bool animated) {
    RefreshTableController::viewWillAppear(animated);
    const std::optional<QString> member = storedMember();
    if (m_loadedMember && member && *member != *m_loadedMember)
        beginHeaderRefreshIfIdle();
}

void DepositController::loadData() {
    m_loadedMember = storedMember().value_or(QString());
    loadRequest(*m_bodyViewModel, [this](const RequestOutcome &) { didLoadCategories(); });
}

// Every outcome rebuilds the header from the categories held (a failure keeps the earlier ones) around the
// category shown; the refresh then ends and the table reloads. The channels on screen may be another
// category's now: the line says which, and a tap on one of them waits until the member has seen them. An
// empty grid needs no word.
void DepositController::didLoadCategories() {
    DepositHeaderView *header = headerView();
    const std::optional<kit::KeptChoice::Replaced> replaced = header->setItems(m_bodyViewModel->modelData);
    if (replaced)
        m_categoryNotice->tell(*replaced);
    else if (!header->selectedItem())
        m_categoryNotice->clear();
    placeHeader();
}

// Set again as the table's header so that the table takes its new height.
void DepositController::placeHeader() {
    DepositHeaderView *header = headerView();
    header->resize(header->width(), int(std::ceil(header->viewH())));
    tableView()->setTableHeaderView(header);
}

// The grid holds the choice: its selected category, kept by key across loads.
const DepositBodySectionModel *DepositController::selectedCategory() const {
    return m_headerView ? m_headerView->selectedItem() : nullptr;
}

int DepositController::selectedIndex() const {
    return m_headerView ? m_headerView->selectedIndex() : -1;
}

QString DepositController::whyChannelsWait() const {
    return m_categoryNotice ? m_categoryNotice->whyWait() : QString();
}

std::optional<DepositBodyModel> DepositController::channelAt(int row) const {
    const DepositBodySectionModel *category = selectedCategory();
    return category ? kit::itemAt(category->list, row) : std::nullopt;
}

int DepositController::numberOfRows(kit::TableView *, int) {
    const DepositBodySectionModel *category = selectedCategory();
    return category ? int(category->list.size()) : 0;
}

kit::TableViewCell *DepositController::cellForRow(kit::TableView *tableView,
                                                  const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<DepositBodyCell>(indexPath);
    cell->setItem(channelAt(indexPath.row));
    return cell;
}

// A channel row stays with its channel: a reload that reorders them leaves a press, the focus and a screen
// reader on the channel they were aimed at.
QString DepositController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    const DepositBodySectionModel *category = selectedCategory();
    return category ? kit::keyAt(category->list, indexPath.row, &DepositBodyModel::bankTypeId) : QString();
}

std::optional<QString> DepositController::titleForHeader(kit::TableView *, int) {
    const DepositBodySectionModel *category = selectedCategory();
    return category ? std::optional(category->title) : std::nullopt;
}

void DepositController::willDisplayHeaderView(kit::TableView *, QWidget *view, int) {
    if (auto *standard = qobject_cast<kit::TableViewHeaderFooterView *>(view))
        standard->textLabel()->setFont(Theme::font(Theme::TextStyle::Callout));
}

void DepositController::didSelectRow(kit::TableView *, const kit::IndexPath &indexPath) {
    if (const QString wait = whyChannelsWait(); !wait.isEmpty())
        return ScreenActions::showFailureToast(wait);
    const DepositBodySectionModel *category = selectedCategory();
    const std::optional<DepositBodyModel> channel = channelAt(indexPath.row);
    if (category && channel)
        openChannel(*category, *channel);
}

QString DepositController::formClassName(const QString &paytype) {
    if (paytype == QStringLiteral("auto"))
        return QStringLiteral("AutoConfirmController");
    if (paytype == QStringLiteral("manual"))
        return QStringLiteral("ManualConfirmController");
    return {};
}

void DepositController::openChannel(const DepositBodySectionModel &category,
                                    const DepositBodyModel &channel) {
    const QString className = formClassName(category.paytype);
    if (className.isEmpty())
        return;
    kit::ViewController *screen = viewControllerFromClassName(className);
    auto *form = dynamic_cast<DepositChannelForm *>(screen);
    if (!form) {
        delete screen;
        return;
    }
    form->setBankTypeId(channel.bankTypeId);
    ScreenActions::push(this, screen);
}
