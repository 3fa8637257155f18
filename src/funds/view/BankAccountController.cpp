#include "BankAccountController.h"

#include "app/view/ScreenActions.h"
#include "app/view/ThemeControls.h"
#include "funds/view/BankAccountCell.h"
#include "funds/view/BankInfoController.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "funds/viewmodel/BankAccountDefaultViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/Images.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <QPushButton>

namespace {
constexpr int rowHeight = 100;
constexpr int headerHeight = 100;
constexpr int headerTopInset = 15;
constexpr int backgroundCount = 5; // "MineBankAccountBack0" to "...4", in turn
} // namespace

BankAccountController::BankAccountController(QObject *parent)
    : RefreshTableController(kit::TableView::Style::Plain, parent),
      m_bodyViewModel(std::make_shared<BankAccountBodyViewModel>()),
      m_defaultViewModel(std::make_shared<BankAccountDefaultViewModel>()),
      m_defaultGuard([this](SubmitGuard::Hold hold) { sendDefault(std::move(hold)); }) {}

BankAccountController::~BankAccountController() = default;

void BankAccountController::viewDidLoad() {
    RefreshTableController::viewDidLoad();
    setTitle(QStringLiteral("银行账户"));
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("bankAccountTable"));
    table->setRowHeight(rowHeight);
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    table->setTableHeaderView(headerView());
    table->registerCell<BankAccountCell>();
    connect(&m_defaultGuard, &SubmitGuard::phaseChanged, this, &BankAccountController::describeMarks);
    if (kit::RefreshHeader *header = table->refreshHeader())
        connect(header, &kit::RefreshHeader::stateChanged, this, &BankAccountController::describeMarks);
}

QPushButton *BankAccountController::headerView() {
    if (!m_headerView) {
        m_headerView = new QPushButton();
        m_headerView->setObjectName(QStringLiteral("headerView"));
        m_headerView->setAccessibleName(QStringLiteral("新增银行卡"));
        m_headerView->setFixedHeight(headerHeight);
        m_headerView->setIcon(kit::Images::icon(QStringLiteral("MineBankAccountAdd")));
        m_headerView->setIconSize(QSize(headerHeight - headerTopInset, headerHeight - headerTopInset) / 2);
        m_headerView->setCursor(Qt::PointingHandCursor);
        // The picture sits 15 lower than the button's middle, as the first card does below it.
        ThemeControls::styleImageButton(m_headerView, headerTopInset);
        connect(m_headerView, &QPushButton::clicked, this, &BankAccountController::addBankCard);
    }
    return m_headerView;
}

// A default that went through, or may have, is pressed again only once the reloaded list shows the mark.
void BankAccountController::loadData() {
    loadRequest(*m_bodyViewModel, m_defaultGuard.whenReloaded());
}

int BankAccountController::numberOfRows(kit::TableView *, int) {
    return int(m_bodyViewModel->modelData.size());
}

kit::TableViewCell *BankAccountController::cellForRow(kit::TableView *tableView,
                                                      const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<BankAccountCell>(indexPath);
    const std::shared_ptr<BankAccountBodyModel> item =
        kit::itemAt(m_bodyViewModel->modelData, indexPath.row).value_or(nullptr);
    if (item)
        item->backIcon = QStringLiteral("MineBankAccountBack%1").arg(indexPath.row % backgroundCount);
    cell->setMarkWait(whyMarksWait());
    cell->setItem(item);
    cell->setDelegate(this);
    return cell;
}

QString BankAccountController::whyMarksWait() {
    if (m_defaultGuard.phase() == SubmitGuard::Phase::Sending)
        return QStringLiteral("正在设置默认卡");
    // The reloaded list has just shown where the mark now is: a second tap of a double tap lands here.
    if (m_defaultGuard.phase() == SubmitGuard::Phase::Shown)
        return QStringLiteral("默认卡已刷新，请先核对");
    if (m_defaultGuard.isBusy() || isRefreshing())
        return QStringLiteral("正在刷新银行卡列表");
    return {};
}

void BankAccountController::describeMarks() {
    const QString reason = whyMarksWait();
    for (kit::TableViewCell *cell : tableView()->visibleCells()) {
        if (auto *card = qobject_cast<BankAccountCell *>(cell))
            card->setMarkWait(reason);
    }
}

void BankAccountController::defaultClicked(const std::shared_ptr<BankAccountBodyModel> &item) {
    setDefaultAccount(item);
}

// A press that lands while a default is out or the list reloads acts on a card the member may no longer see:
// it only says why it waits.
void BankAccountController::setDefaultAccount(const std::shared_ptr<BankAccountBodyModel> &item) {
    if (!item || item->isDefault)
        return;
    if (const QString wait = whyMarksWait(); !wait.isEmpty())
        return ScreenActions::showFailureToast(wait);
    if (!m_bodyViewModel->modelData.contains(item))
        return;
    m_defaultCandidate = item;
    m_defaultGuard.press();
}

// The mark changes only through the reloaded list; after a lost reply the platform may have moved it.
void BankAccountController::sendDefault(SubmitGuard::Hold hold) {
    m_defaultViewModel->bankDetailsId = std::exchange(m_defaultCandidate, nullptr)->playerBankDetailsId;
    ScreenActions::runRequest(
        this, *m_defaultViewModel, QStringLiteral("请稍后..."),
        [this](const RequestOutcome &outcome) {
            m_defaultGuard.settle(outcome, SubmitGuard::Until::Reload);
            if (!m_defaultGuard.isSettled())
                return;
            // A refresh under way was asked before the mark moved: the list is asked for again.
            if (isRefreshing())
                loadData();
            else
                beginHeaderRefreshIfIdle();
        },
        std::move(hold));
}

void BankAccountController::checkClicked(const std::shared_ptr<BankAccountBodyModel> &item) {
    auto *info = new BankInfoController();
    info->setItem(item);
    ScreenActions::push(this, info);
    m_isNeedRefresh = false;
}

// The list is loaded again when the member comes back, whether or not a card was added.
void BankAccountController::addBankCard() {
    m_isNeedRefresh = true;
    ScreenActions::pushNamed(this, QStringLiteral("BankCardController"));
}

void BankAccountController::viewWillAppear(bool animated) {
    RefreshTableController::viewWillAppear(animated);
    if (!m_isNeedRefresh)
        return;
    beginHeaderRefreshIfIdle();
    m_isNeedRefresh = false;
}
