#include "BankCardController.h"

#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/SubmitHint.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "funds/view/BankCardBodyCell.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "funds/viewmodel/BankCardAddViewModel.h"
#include "funds/viewmodel/BankCardAreaViewModel.h"
#include "funds/viewmodel/BankCardAvailableViewModel.h"
#include "funds/viewmodel/BankCardBodyViewModel.h"
#include "platform/core/KeptChoice.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/TableView.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace kit::anchors;

namespace {
constexpr int rowHeight = 75;
constexpr int footerHeight = 100;
constexpr int buttonInset = int(Theme::margin);
constexpr int buttonGap = 10; // each button from the footer's centre
constexpr qreal buttonRadius = footerHeight / 4.0;
const QString addedText = QStringLiteral("银行卡已添加");
const QString alreadyListedText = QStringLiteral("银行卡未添加：您的银行卡中已有此卡");
const QString cardsUnknownText = QStringLiteral("未能获取您已绑定的银行卡，银行卡未提交，请稍后重试");

// The rows by their place in the resource.
enum Row { BankRow, NumberRow, HolderRow, ProvinceRow, CityRow, BranchRow, RowCount };
// What each row is sent as, rows 1 to 5.
const char *const sentKeys[RowCount] = {"bankTypeId", "bankAccNum", "bankAccName",
                                        "province",   "city",       "branch"};
} // namespace

BankCardController::BankCardController(QObject *parent)
    : BaseTableController(kit::TableView::Style::Plain, parent),
      m_bodyViewModel(std::make_shared<BankCardBodyViewModel>()),
      m_availableViewModel(std::make_shared<BankCardAvailableViewModel>()),
      m_areaViewModel(std::make_shared<BankCardAreaViewModel>()),
      m_addViewModel(std::make_shared<BankCardAddViewModel>()),
      m_valueViewModel(std::make_shared<AccountInfoValueViewModel>()),
      m_accountsViewModel(std::make_shared<BankAccountBodyViewModel>()) {}

BankCardController::~BankCardController() = default;

void BankCardController::viewDidLoad() {
    BaseTableController::viewDidLoad();
    setTitle(QStringLiteral("新增取款银行卡"));
    kit::TableView *table = tableView();
    table->setObjectName(QStringLiteral("bankCardTable"));
    table->setRowHeight(rowHeight);
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    makeFooter();
    table->setTableFooterView(m_footerView);
    table->registerCell<BankCardBodyCell>();

    m_bodyViewModel->loadBundledJSON();
    if (const std::shared_ptr<BankCardBodyModel> city = row(CityRow))
        city->waitReason = QStringLiteral("请先选择开户省");
    table->reloadData();
    fetchBanks();
    m_areaViewModel->loadBundledJSON([this] { fillProvinceOptions(); });
    ScreenActions::runQuietly(this, *m_valueViewModel,
                              [this](const RequestOutcome &outcome) { fillAccountName(outcome); });
}

void BankCardController::makeFooter() {
    m_footerView = new QWidget();
    m_footerView->setObjectName(QStringLiteral("footerView"));
    m_footerView->setFixedHeight(footerHeight);
    m_submitBtn = new UserButton(QStringLiteral("提交"), Theme::ButtonShape::Pill, m_footerView);
    m_submitBtn->setFont(Theme::font(Theme::TextStyle::Callout));
    m_submitBtn->setEnabled(true);
    m_submitBtn->setObjectName(QStringLiteral("submitBtn"));
    m_closeBtn = new QPushButton(QStringLiteral("关闭"), m_footerView);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    ThemeControls::styleFilledButton(m_closeBtn, Theme::gray(), Theme::white(), buttonRadius);
    m_submitGuard =
        SubmitGuard::attach(m_submitBtn, [this](SubmitGuard::Hold hold) { submitBankCard(std::move(hold)); });
    m_submitHint = SubmitGuard::makeHint(m_footerView);
    m_submitGuard->setRule([this] { return m_added ? addedText : QString(); });
    // Whether a card whose reply was lost was added, the member's cards tell.
    m_submitGuard->setReload(this, [this] { listCardsAfterSubmit(); });
    m_submitGuard->showOn(m_submitHint);
    connect(m_closeBtn, &QPushButton::clicked, this, [this] { ScreenActions::pop(this); });

    kit::AnchorLayout *layout = kit::AnchorLayout::of(m_footerView);
    layout->place(m_submitBtn)
        .left(leftOf(m_footerView) + buttonInset)
        .right(centerXOf(m_footerView) - buttonGap)
        .bottom(bottomOf(m_footerView))
        .height(heightOf(m_footerView) * 0.5);
    layout->place(m_closeBtn)
        .left(centerXOf(m_footerView) + buttonGap)
        .width(widthOf(m_submitBtn))
        .height(heightOf(m_submitBtn))
        .bottom(bottomOf(m_submitBtn));
    layout->place(m_submitHint)
        .left(leftOf(m_submitBtn))
        .right(rightOf(m_closeBtn))
        .top(topOf(m_footerView))
        .bottom(topOf(m_submitBtn));
}

std::shared_ptr<BankCardBodyModel> BankCardController::row(int index) const {
    return kit::itemAt(m_bodyViewModel->modelData, index).value_or(nullptr);
}

// The bank wheel, open or not, says it waits for the banks until they come.
void BankCardController::fetchBanks() {
    if (const std::shared_ptr<BankCardBodyModel> bank = row(BankRow)) {
        bank->waitReason = QStringLiteral("正在获取银行列表，请稍候");
        bank->canFetchAgain = false;
        reloadRow(BankRow);
    }
    ScreenActions::runQuietly(this, *m_availableViewModel,
                              [this](const RequestOutcome &outcome) { fillBankOptions(outcome); });
}

// After a failure the list is empty, and the wheel offers to ask again. The row is shown again, so that a
// wheel opened before the banks came shows them.
void BankCardController::fillBankOptions(const RequestOutcome &outcome) {
    const std::shared_ptr<BankCardBodyModel> bank = row(BankRow);
    if (!bank)
        return;
    bank->data.clear();
    if (outcome.isSuccess())
        for (const BankCardAvailableModel &type : m_availableViewModel->modelData)
            bank->data.append({type.bankName, type.bankTypeId});
    bank->waitReason =
        outcome.isSuccess() ? QStringLiteral("暂无可添加的银行") : QStringLiteral("未能获取银行列表");
    bank->canFetchAgain = true;
    reloadRow(BankRow);
}

void BankCardController::fillProvinceOptions() {
    const std::shared_ptr<BankCardBodyModel> province = row(ProvinceRow);
    if (!province)
        return;
    province->data = m_areaViewModel->provinceOptions();
    province->waitReason = QStringLiteral("未能读取开户省列表");
    reloadRow(ProvinceRow);
}

void BankCardController::fillAccountName(const RequestOutcome &outcome) {
    const std::shared_ptr<BankCardBodyModel> holder = row(HolderRow);
    if (!outcome.isSuccess() || !holder)
        return;
    holder->value = m_valueViewModel->modelData.firstName;
    reloadRow(HolderRow);
}

// A province that the area does not know changes nothing. The city chosen stays while the province's cities
// hold it, by its code (the same province confirmed again); another province's cities empty the row. The
// wheel keeps its last position, within the new options.
void BankCardController::updateCityOptions(const QString &provinceCode) {
    const std::optional<QList<BankCardPickerModel>> cities = m_areaViewModel->cityOptions(provinceCode);
    const std::shared_ptr<BankCardBodyModel> city = row(CityRow);
    if (!cities || !city)
        return;
    city->data = *cities;
    kit::KeptChoice kept;
    if (city->chosen)
        kept.choose(city->chosen->value);
    kept.setItems(*cities, &BankCardPickerModel::value, &BankCardPickerModel::label, -1);
    if (kept.hasChoice()) {
        city->chosen = cities->at(kept.index());
        city->inputViewIndex = kept.index();
    } else {
        city->value.clear();
        city->chosen.reset();
    }
    reloadRow(CityRow);
}

void BankCardController::reloadRow(int index) {
    kit::TableView *table = tableView();
    if (auto *cell = static_cast<BankCardBodyCell *>(table->cellForRow({0, index})))
        cell->setItem(row(index));
}

int BankCardController::numberOfRows(kit::TableView *, int) {
    return int(m_bodyViewModel->modelData.size());
}

kit::TableViewCell *BankCardController::cellForRow(kit::TableView *table, const kit::IndexPath &indexPath) {
    auto *cell = table->dequeueCell<BankCardBodyCell>(indexPath);
    cell->setItem(row(indexPath.row));
    cell->provinceSelectedClicked = [this](const BankCardPickerModel &province) {
        updateCityOptions(province.value);
    };
    cell->edited = [this] { m_submitGuard->formChanged(); };
    cell->fetchAgainClicked = [this] { fetchBanks(); };
    return cell;
}

QString BankCardController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    return kit::keyAt(m_bodyViewModel->modelData, indexPath.row, &BankCardBodyModel::title);
}

// Nothing is checked here but the bank: the platform judges the rest. A bank the member never confirmed is
// not sent in the member's name.
void BankCardController::submitBankCard(SubmitGuard::Hold hold) {
    if (m_bodyViewModel->modelData.isEmpty())
        return;
    const std::shared_ptr<BankCardBodyModel> bank = row(BankRow);
    if (!bank->chosen)
        return ScreenActions::showFailureToast(QStringLiteral("请选择银行"));
    QVariantMap parameters{{QString::fromLatin1(sentKeys[BankRow]), bank->chosen->value}};
    for (int index = NumberRow; index < RowCount; ++index) {
        const std::shared_ptr<BankCardBodyModel> typed = row(index);
        parameters.insert(QString::fromLatin1(sentKeys[index]), typed ? typed->value : QString());
    }
    m_addViewModel->parameters = parameters;
    listCardsThenSend(std::move(hold));
}

// Without the cards the member holds now, a lost reply could not be told apart from a card bound before:
// nothing is sent then, and the button stays on for another try.
void BankCardController::listCardsThenSend(SubmitGuard::Hold hold) {
    ScreenActions::runRequest(this, *m_accountsViewModel, QStringLiteral("请稍后..."),
                              [this, hold](const RequestOutcome &outcome) mutable {
                                  if (outcome.isSuccess())
                                      return sendUnlessHeld(std::move(hold));
                                  hold.release();
                                  if (!outcome.isSilent())
                                      ScreenActions::showFailureToast(cardsUnknownText);
                              });
}

// This form's own earlier send, whose reply was lost, may have added the card; a card the list shows in full
// the member holds already. A masked look-alike proves neither: the card is sent and the platform judges it.
void BankCardController::sendUnlessHeld(SubmitGuard::Hold hold) {
    const AddedBankCard::Accounts &listed = m_accountsViewModel->modelData;
    switch (AddedBankCard::beforeSend(listed, cardToSend(), m_unknownSend)) {
    case AddedBankCard::BeforeSend::Send:
        m_cardsBefore = listed;
        return ScreenActions::runRequest(
            this, *m_addViewModel, QStringLiteral("请稍后..."),
            [this](const RequestOutcome &outcome) { didSubmit(outcome); }, std::move(hold));
    case AddedBankCard::BeforeSend::WasSent:
        hold.release();
        return leaveAdded(true);
    case AddedBankCard::BeforeSend::Held:
        hold.release();
        return ScreenActions::showFailureToast(alreadyListedText);
    }
}

AddedBankCard::Sent BankCardController::cardToSend() const {
    return {m_addViewModel->parameters.value(QString::fromLatin1(sentKeys[NumberRow])).toString(),
            m_addViewModel->parameters.value(QString::fromLatin1(sentKeys[BankRow])).toString()};
}

// The list behind reloads when it reappears; a refusal leaves the form as it was. The added card is not
// sent again while the form slides away. A reply that was lost or came too late is judged by the member's
// cards (the guard's reload).
void BankCardController::didSubmit(const RequestOutcome &outcome) {
    if (outcome.isSuccess())
        return leaveAdded(false);
    if (outcome.isResultUnknown() || outcome.isUnusable())
        m_unknownSend = AddedBankCard::UnknownSend{cardToSend(), m_cardsBefore};
    m_submitGuard->settle(outcome, SubmitGuard::Until::ReloadAndFormChange,
                          QStringLiteral("修改资料后可再次提交"));
}

void BankCardController::listCardsAfterSubmit() {
    ScreenActions::runQuietly(this, *m_accountsViewModel, drawingOnSuccess([this] { judgeUnknownSend(); }));
}

// Only a card the list gained that shows the sent number was added: it ends the form as a success would. A
// list without it proves nothing, as the platform may still be carrying the request out, and neither does a
// masked look-alike held before: the form stays spent until the member changes it, and the next send looks
// at the list first. Only the number held in full before means the send did nothing.
void BankCardController::judgeUnknownSend() {
    if (!m_unknownSend)
        return;
    const AddedBankCard::Verdict verdict =
        AddedBankCard::judge(m_unknownSend->before, m_accountsViewModel->modelData, m_unknownSend->card);
    if (verdict == AddedBankCard::Verdict::Added)
        return leaveAdded(true);
    if (verdict == AddedBankCard::Verdict::AlreadyListed) {
        m_submitGuard->wasNotCarriedOut();
        ScreenActions::showFailureToast(alreadyListedText);
    }
}

// The form leaves even when the member opened a screen over it. The platform's own answer to a send says
// "added" itself; a card found on the list is told by the form.
void BankCardController::leaveAdded(bool tell) {
    m_added = true;
    m_unknownSend.reset();
    m_submitGuard->update();
    if (tell)
        ScreenActions::showSuccessToast(addedText);
    ScreenActions::close(this);
}
