#include "AccountHistoryController.h"

#include "AccountHistoryBaseCell.h"
#include "AccountHistoryGameTotalCell.h"
#include "AccountHistoryHeaderView.h"
#include "AccountHistorySectionHeaderView.h"
#include "SelectPlatformButton.h"
#include "SelectPlatformController.h"
#include "TransferTypeController.h"
#include "app/model/Theme.h"
#include "app/view/ChoiceNotice.h"
#include "app/view/ClassLookup.h"
#include "app/view/ProgressHUDSpinner.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "history/viewmodel/SelectPlatformBodyViewModel.h"
#include "history/viewmodel/TransferTypeBodyViewModel.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewStyle.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

#include <algorithm>

using namespace kit::anchors;

namespace {
const QString baseCellName = QStringLiteral("AccountHistoryBaseCell");
const QString headerName = QStringLiteral("AccountHistorySectionHeaderView");
const QString totalCellName = QStringLiteral("AccountHistoryGameTotalCell");
const QString gameKey = QStringLiteral("game");
// The wait overlay's own spinner size.
constexpr int loadingSignSize = 37;
// From this many records on, a list is freed on a worker: its hundreds of thousands of texts would hold the
// screen up.
constexpr qsizetype recordsFreedAway = 1000;

void freeRecords(QList<AccountHistoryBodyModel> &&records) {
    if (records.size() >= recordsFreedAway)
        QThreadPool::globalInstance()->start([records = std::move(records)]() mutable { records.clear(); });
}

// The record rows the record table knows; a type naming any other class gets blank base rows.
const QStringList &recordRowNames() {
    static const QStringList names{
        QStringLiteral("AccountHistoryCashbackCell"),   QStringLiteral("AccountHistoryDepositCell"),
        QStringLiteral("AccountHistoryWithdrawalCell"), QStringLiteral("AccountHistoryTransferCell"),
        QStringLiteral("AccountHistoryPromoCell"),      QStringLiteral("AccountHistoryGameCell")};
    return names;
}

qreal boxWidth() {
    return screenWidth() - 30;
}

qreal themeTitleWidth(const QString &title) {
    return QFontMetricsF(Theme::font(Theme::TextStyle::Callout))
        .boundingRect(QRectF(0, 0, 1e6, 1e6), 0, title)
        .width();
}
} // namespace

AccountHistoryController::AccountHistoryController(QObject *parent)
    : BaseViewController(parent), m_titleMeasure(&themeTitleWidth),
      m_bodyViewModel(std::make_shared<AccountHistoryBodyViewModel>()),
      m_mainTypeViewModel(std::make_unique<TransferTypeBodyViewModel>()),
      m_platformViewModel(std::make_shared<SelectPlatformBodyViewModel>()),
      m_allPlatforms(std::make_shared<SelectPlatformBodyModel>()),
      m_selectedPlatformModel(std::make_shared<SelectPlatformBodyModel>()) {
    m_allPlatforms->systemName = QStringLiteral("全部");
    m_allPlatforms->systemCode = QStringLiteral("全部");
}

AccountHistoryController::~AccountHistoryController() {
    // The views may outlive this screen for a moment (its window tears them down): no calls back here.
    for (kit::TableView *table : {m_mainTableView.data(), m_gameTableView.data()}) {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
    freeRecords(std::move(m_bodyViewModel->modelData));
}

AccountHistoryHeaderView *AccountHistoryController::headerView() {
    loadViewIfNeeded();
    return m_headerView;
}
SelectPlatformButton *AccountHistoryController::selectPlatformBtn() {
    loadViewIfNeeded();
    return m_selectPlatformBtn;
}
kit::ScrollView *AccountHistoryController::mainScrollView() {
    loadViewIfNeeded();
    return m_mainScrollView;
}
kit::ScrollView *AccountHistoryController::gameScrollView() {
    loadViewIfNeeded();
    return m_gameScrollView;
}
kit::TableView *AccountHistoryController::mainTableView() {
    loadViewIfNeeded();
    return m_mainTableView;
}
kit::TableView *AccountHistoryController::gameTableView() {
    loadViewIfNeeded();
    return m_gameTableView;
}
QLabel *AccountHistoryController::main2GameLeftView() {
    loadViewIfNeeded();
    return m_main2GameLeftView;
}
QLabel *AccountHistoryController::main2GameRightView() {
    loadViewIfNeeded();
    return m_main2GameRightView;
}
QWidget *AccountHistoryController::loadingSign() {
    loadViewIfNeeded();
    return m_loadingSign;
}

const TransferTypeBodyModel &AccountHistoryController::gameTransType() {
    if (!m_gameTransType) {
        m_gameTransType = TransferTypeBodyModel{};
        m_gameTransType->titles = AccountHistoryGameModel::columnTitles();
        m_gameTransType->computeColumnWidths(m_titleMeasure, boxWidth());
    }
    return *m_gameTransType;
}

void AccountHistoryController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setAssociatedBool(kIsClearNavigationBarColor, true);
    kit::ViewStyle::setBackgroundColor(view(), Theme::themeColor());
    makeHeader();
    makePlatformButton();
    m_axisView = new QWidget(view());
    m_axisView->setObjectName(QStringLiteral("axisView"));
    ThemeControls::styleRoundedBox(m_axisView, Theme::orange(), 10);
    makeTables();
    makeConnectors();
    m_loadingSign = new ProgressHUDSpinner(view());
    m_loadingSign->hide();
    placeViews();

    m_mainTypeViewModel->measure = m_titleMeasure;
    m_mainTypeViewModel->boxWidth = boxWidth();
    m_mainTypeViewModel->loadBundledJSON([this] { selectFirstRecordType(); });
    loadPlatforms();
}

void AccountHistoryController::loadPlatforms() {
    ScreenActions::runQuietly(this, *m_platformViewModel, drawingOnSuccess([this] { onPlatformsLoaded(); }));
}

void AccountHistoryController::makeHeader() {
    m_headerView = new AccountHistoryHeaderView(m_clock, view());
    m_headerView->typeClicked = [this](QPushButton *button) { presentTypePicker(button); };
    m_headerView->dateConfirm = [this] { selectRecordType(m_mainTransType); };
}

void AccountHistoryController::makePlatformButton() {
    m_selectPlatformBtn = new SelectPlatformButton(view());
    m_selectPlatformBtn->setObjectName(QStringLiteral("selectPlatformBtn"));
    m_selectPlatformBtn->hide();
    connect(m_selectPlatformBtn, &QPushButton::clicked, this,
            &AccountHistoryController::presentPlatformPicker);
    m_platformNotice = new ChoiceNotice(this);
    m_platformNotice->describe(m_selectPlatformBtn);
}

kit::TableView *AccountHistoryController::makeTable(kit::ScrollView *box, const QString &name) {
    box->setBounces(false);
    setScrollBackgroundColor(box, Theme::themeColor());
    auto *table = new kit::TableView(kit::TableView::Style::Plain, box->contentView());
    table->setObjectName(name);
    table->setRowHeight(rowHeight);
    table->setSectionHeaderHeight(rowHeight);
    table->registerHeaderFooterView<AccountHistorySectionHeaderView>(headerName);
    table->setDataSource(this);
    table->setDelegate(this);
    table->move(0, 0);
    table->show();
    return table;
}

void AccountHistoryController::makeTables() {
    m_mainScrollView = new kit::ScrollView(view());
    m_mainScrollView->setObjectName(QStringLiteral("mainScrollView"));
    m_mainTableView = makeTable(m_mainScrollView, QStringLiteral("mainTableView"));
    m_mainTableView->registerCell<AccountHistoryBaseCell>(baseCellName);
    for (const QString &name : recordRowNames())
        m_mainTableView->registerCell(
            name, [name] { return qobject_cast<kit::TableViewCell *>(classFromName(name)()); });
    m_gameScrollView = new kit::ScrollView(view());
    m_gameScrollView->setObjectName(QStringLiteral("gameScrollView"));
    m_gameTableView = makeTable(m_gameScrollView, QStringLiteral("gameTableView"));
    m_gameTableView->registerCell<AccountHistoryGameTotalCell>(totalCellName);
}

void AccountHistoryController::makeConnectors() {
    const QPixmap link = kit::Images::pixmap(QStringLiteral("MineAccountHistoryConnection"), QSize(15, 35));
    for (QLabel **connector : {&m_main2GameLeftView, &m_main2GameRightView}) {
        *connector = new QLabel(view());
        (*connector)->setPixmap(link);
        (*connector)->setScaledContents(true);
        (*connector)->hide();
    }
    m_main2GameLeftView->setObjectName(QStringLiteral("main2GameLeftView"));
    m_main2GameRightView->setObjectName(QStringLiteral("main2GameRightView"));
}

// The header strip and the orange bar by constraints; the button, the boxes and the connectors by the
// frames that each query's answer works out.
void AccountHistoryController::placeViews() {
    QWidget *root = view();
    const qreal headerTop = navigationBarHeight();
    m_selectPlatformBtn->setGeometry(
        QRectF((screenWidth() - 125) * 0.5, headerTop + 40 + Theme::rowSpacing, 125, selectPlatformBtnH)
            .toRect());
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_headerView)
        .left(leftOf(root) + Theme::margin)
        .right(rightOf(root) - Theme::margin)
        .top(topOf(root) + headerTop)
        .height(40);
    layout->place(m_axisView)
        .left(leftOf(root) + 5)
        .right(rightOf(root) - 5)
        .top(topOf(root) + headerTop + 40 + Theme::rowSpacing + selectPlatformBtnH - 5)
        .height(20);
    const qreal boxTop = headerTop + 40 + Theme::rowSpacing + selectPlatformBtnH - 5 + 10;
    m_mainScrollView->setGeometry(QRectF(Theme::margin, boxTop, boxWidth(), rowHeight).toRect());
    m_mainTableView->resize(0, int(rowHeight));
    m_gameScrollView->setGeometry(
        QRectF(Theme::margin, boxTop + rowHeight + Theme::rowSpacing, boxWidth(), rowHeight).toRect());
    m_gameTableView->resize(0, int(rowHeight));
    m_main2GameLeftView->setGeometry(55, int(boxTop + rowHeight - 5), 15, 35);
    m_main2GameRightView->setGeometry(int(Theme::margin + boxWidth() - 55), int(boxTop + rowHeight - 5), 15,
                                      35);
    m_selectPlatformBtn->raise();
}

bool AccountHistoryController::isGameType() const {
    return m_mainTransType.key == gameKey;
}

void AccountHistoryController::selectFirstRecordType() {
    // Without types there is nothing to ask for: the header stays and the box stays empty.
    if (m_mainTypeViewModel->modelData.isEmpty())
        return;
    m_mainTransType = m_mainTypeViewModel->modelData.first();
    selectRecordType(m_mainTransType);
}

void AccountHistoryController::selectRecordType(const TransferTypeBodyModel &type) {
    loadViewIfNeeded();
    m_mainTransType = type;
    m_mainTableView->resize(int(type.maxX), m_mainTableView->height());
    m_gameTableView->resize(int(gameTransType().maxX), m_gameTableView->height());
    m_gameScrollView->setContentSize(QSizeF(gameTransType().maxX, m_gameScrollView->height()));
    m_selectPlatformBtn->setVisible(isGameType());
    setRecordBoxHeight(rowHeight);
    layoutGameArea(0);
    dropRecords();
    m_mainTableView->reloadData();
    m_games.clear();
    m_gameTableView->reloadData();
    queryReports();
}

void AccountHistoryController::dropRecords() {
    freeRecords(std::move(m_bodyViewModel->modelData));
    m_bodyViewModel = std::make_shared<AccountHistoryBodyViewModel>();
}

void AccountHistoryController::queryReports() {
    m_bodyViewModel->parameters = {{QStringLiteral("trans_type"), m_mainTransType.key},
                                   {QStringLiteral("time_from"), m_headerView->startDateLbl()->text()},
                                   {QStringLiteral("time_to"), m_headerView->endDateLbl()->text()},
                                   {QStringLiteral("game_platform_id"), m_selectedPlatformModel->id}};
    m_bodyViewModel->withTotals = isGameType();
    showLoadingSign(true);
    const quint64 sequence = ++m_querySequence;
    ScreenActions::runQuietly(this, *m_bodyViewModel, [this, sequence](const RequestOutcome &outcome) {
        onReports(sequence, outcome);
    });
}

// Only an answer draws: after a failure the box keeps its titles alone, with no records and no totals box.
void AccountHistoryController::onReports(quint64 sequence, const RequestOutcome &outcome) {
    if (sequence != m_querySequence)
        return;
    if (outcome.isSuccess())
        showReports();
    showLoadingSign(false);
}

// Under the record box, from the moment a query goes out until its rows are shown or it failed.
void AccountHistoryController::showLoadingSign(bool shown) {
    const QRect box = m_mainScrollView->geometry();
    m_loadingSign->setGeometry(box.center().x() - loadingSignSize / 2,
                               box.bottom() + 1 + int(Theme::rowSpacing), loadingSignSize, loadingSignSize);
    m_loadingSign->setVisible(shown);
    m_loadingSign->raise();
}

void AccountHistoryController::showReports() {
    const qsizetype records = m_bodyViewModel->modelData.size();
    qreal totalsHeight = 0;
    if (isGameType()) {
        setRecordBoxHeight(rowHeight * (qMin<qsizetype>(records, 4) + 1));
        m_games = m_bodyViewModel->totals;
        totalsHeight = m_games.size() < 4 ? rowHeight * (m_games.size() + 1) : rowHeight * 4;
    } else {
        const qreal top = m_mainScrollView->y();
        setRecordBoxHeight(qMin(rowHeight * (records + 1), screenHeight() - tabBarHeight() - top));
    }
    layoutGameArea(totalsHeight);
    m_mainTableView->reloadData();
    m_gameTableView->reloadData();
}

void AccountHistoryController::setRecordBoxHeight(qreal height) {
    m_mainScrollView->resize(m_mainScrollView->width(), int(height));
    m_mainTableView->resize(m_mainTableView->width(), int(height));
    m_mainScrollView->setContentSize(QSizeF(m_mainTransType.maxX, height));
}

// A game query's totals box, or none: no box while the totals are unknown (the query out, or failed).
void AccountHistoryController::layoutGameArea(qreal height) {
    const bool game = isGameType() && height > 0;
    const int boxHeight = game ? int(height) : 0;
    const int mainBottom = m_mainScrollView->geometry().bottom() + 1;
    m_gameScrollView->setGeometry(m_gameScrollView->x(), mainBottom + Theme::rowSpacing,
                                  m_gameScrollView->width(), boxHeight);
    m_gameScrollView->setContentSize(QSizeF(gameTransType().maxX, boxHeight));
    m_gameScrollView->setVisible(game);
    m_gameTableView->resize(m_gameTableView->width(), boxHeight);
    for (QLabel *connector : {m_main2GameLeftView, m_main2GameRightView}) {
        connector->move(connector->x(), mainBottom - 7);
        connector->setVisible(game);
        connector->raise();
    }
}

void AccountHistoryController::presentTypePicker(QAbstractButton *button) {
    const QList<TransferTypeBodyModel> &types = m_mainTypeViewModel->modelData;
    if (types.isEmpty())
        return;
    auto *picker = new TransferTypeController();
    picker->setItems(types);
    picker->didSelected = [this,
                           button = QPointer<QAbstractButton>(button)](const TransferTypeBodyModel &type) {
        if (button)
            button->setText(type.value);
        selectRecordType(type);
    };
    present(picker, true);
}

void AccountHistoryController::presentPlatformPicker() {
    // A list that never arrived is asked for again rather than offered empty.
    if (!m_platformsLoaded)
        return loadPlatforms();
    auto *picker = new SelectPlatformController();
    picker->items = m_platforms;
    picker->tableView()->reloadData();
    picker->selectedModel = m_selectedPlatformModel;
    picker->didSelected = [this](const Platform &platform) { applyPlatform(platform); };
    present(picker, true);
}

// A platform is its id; one listed without an id is its own item all the same (by its code), never taken
// for "全部", whose id is empty.
QString AccountHistoryController::platformKey(const Platform &platform) const {
    if (platform == m_allPlatforms)
        return QString();
    return platform->id.isEmpty() ? QStringLiteral("code:") + platform->systemCode : platform->id;
}

// The sheet may hold a list that has come again since it opened: the pick goes by the platform's id, and a
// platform the list no longer has turns the filter to "全部", as a list without it does. A platform without
// an id cannot narrow the query: the filter stays as it was, and the member is told why.
void AccountHistoryController::applyPlatform(const Platform &platform) {
    if (platform != m_allPlatforms && platform->id.isEmpty()) {
        setFilter(m_selectedPlatformModel); // the sheet ticked it
        return ScreenActions::showFailureToast(
            QStringLiteral("「%1」缺少平台编号，无法按此平台查询，仍显示「%2」")
                .arg(platform->systemCode, m_selectedPlatformModel->systemCode));
    }
    m_platformPicked = true;
    if (m_platformChoice.choose(platformKey(platform))) {
        m_platformNotice->clear();
    } else {
        m_platformChoice.chooseAt(0);
        m_platformNotice->tell(
            {{platformKey(platform), platform->systemCode}, m_platformChoice.items().value(0)});
    }
    filterByChoice();
    // The button is shown only with the game type, which is the last type.
    if (!m_mainTypeViewModel->modelData.isEmpty())
        selectRecordType(m_mainTypeViewModel->modelData.last());
}

// Every list that comes keeps the member's pick by its id, whatever its order or length. An older list that
// answers after a newer one was shown never comes here.
void AccountHistoryController::onPlatformsLoaded() {
    m_platformsLoaded = true;
    m_platforms = QList<Platform>{m_allPlatforms} + m_platformViewModel->modelData;
    const std::optional<kit::KeptChoice::Replaced> replaced = m_platformChoice.setItems(
        m_platforms, [this](const Platform &platform) { return platformKey(platform); },
        [](const Platform &platform) { return platform->systemCode; });
    filterByChoice();
    if (!replaced)
        return;
    m_platformNotice->tell(*replaced);
    // Records shown for a platform that is gone would stand under "全部": they are asked again. A pick
    // needs the game type shown, so there is a type.
    selectRecordType(m_mainTransType);
}

// The filter alone carries the tick, in the list and on the one it replaces.
void AccountHistoryController::setFilter(const Platform &platform) {
    m_selectedPlatformModel->isSelected = false;
    for (const Platform &listed : std::as_const(m_platforms))
        listed->isSelected = listed == platform;
    m_selectedPlatformModel = platform;
}

// The chosen platform becomes the filter, in the next query and, once the member picked, on the button.
void AccountHistoryController::filterByChoice() {
    const Platform listed = m_platforms.value(m_platformChoice.index(), m_allPlatforms);
    setFilter(listed);
    if (m_platformPicked)
        m_selectPlatformBtn->setTitle(listed->systemCode);
}

int AccountHistoryController::numberOfRows(kit::TableView *tableView, int) {
    if (tableView == m_gameTableView)
        return int(m_games.size());
    return int(m_bodyViewModel->modelData.size());
}

std::optional<qreal> AccountHistoryController::heightForHeader(kit::TableView *, int) {
    return rowHeight;
}

QWidget *AccountHistoryController::viewForHeader(kit::TableView *tableView, int) {
    auto *header = static_cast<AccountHistorySectionHeaderView *>(
        tableView->dequeueReusableHeaderFooterView(headerName));
    header->setTransType(tableView == m_gameTableView ? gameTransType() : m_mainTransType);
    return header;
}

kit::TableViewCell *AccountHistoryController::cellForRow(kit::TableView *tableView,
                                                         const kit::IndexPath &indexPath) {
    if (tableView != m_gameTableView)
        return recordCell(tableView, indexPath);
    auto *cell =
        static_cast<AccountHistoryGameTotalCell *>(tableView->dequeueReusableCell(totalCellName, indexPath));
    cell->setTitleWidth(gameTransType().titleWidth);
    cell->setItem(kit::itemAt(m_games, indexPath.row));
    return cell;
}

// A record row by its record, a totals row by its platform (or "总").
QString AccountHistoryController::keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) {
    if (tableView == m_gameTableView)
        return kit::keyAt(m_games, indexPath.row, &AccountHistoryGameModel::gamePlaform);
    return kit::keyAt(m_bodyViewModel->modelData, indexPath.row, &AccountHistoryBodyModel::key);
}

kit::TableViewCell *AccountHistoryController::recordCell(kit::TableView *tableView,
                                                         const kit::IndexPath &indexPath) {
    const QString &name = m_mainTransType.clsName;
    const bool known = recordRowNames().contains(name) && classFromName(name);
    auto *cell = static_cast<AccountHistoryBaseCell *>(
        tableView->dequeueReusableCell(known ? name : baseCellName, indexPath));
    cell->setTitleWidth(m_mainTransType.titleWidth);
    cell->setItem(kit::itemAt(m_bodyViewModel->modelData, indexPath.row));
    return cell;
}
