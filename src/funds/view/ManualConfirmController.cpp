/*
 * Runs the manual-transfer deposit screen. viewDidLoad builds a column over a painted backdrop:
 * bank card, caption, read-only payer name, two amount entries of which only one gets height,
 * promotion picker, submit button and its hint. It then starts four requests. The form reply goes
 * to applyForm, which sizes the card, picks the cash or coin entry by whether an exchange rate
 * came, and sets amount limits. The SubmitGuard keeps the button held until the form has answered,
 * hands presses to submitDeposit and, after a submit, holds until a reload and a form change.
 * Widget accessors load the view first.
 */
#include "ManualConfirmController.h"

#include "app/model/Theme.h"
#include "app/view/LeftTitleTextField.h"
#include "app/view/ProgressHUD.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/SubmitHint.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "app/view/form/AmountField.h"
#include "app/view/form/FormColumn.h"
#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "funds/model/DepositLimit.h"
#include "funds/view/DepositConfirmDiscountsDetailController.h"
#include "funds/view/DepositConfirmDiscountsSelectContainer.h"
#include "funds/view/DepositConfirmMoneyContainer.h"
#include "funds/view/ManualConfirmBankInfoContainer.h"
#include "funds/view/ManualConfirmVirtualCoinView.h"
#include "funds/view/ManualSubmitLastResultController.h"
#include "funds/viewmodel/ManualConfirmBodyViewModel.h"
#include "funds/viewmodel/ManualConfirmLastResultViewModel.h"
#include "funds/viewmodel/ManualConfirmSubmitViewModel.h"
#include "platform/core/PhotoAlbum.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/web/Pasteboard.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr qreal rowHeight = 60;
constexpr qreal moneyHeight = 150;
constexpr qreal coinHeight = 60;
constexpr qreal pickerHeight = 64;
constexpr qreal submitHeight = 44;
constexpr qreal submitInset = 50;
constexpr qreal hintHeight = 36;
constexpr double rangeHintSeconds = 3.0;

// The coin amounts a channel takes, in whole coins; empty when it sets no limit.
QString coinRangeText(const DepositLimits &limits) {
    const std::optional<kit::Money> &low = limits.minimum().amount();
    const std::optional<kit::Money> &high = limits.maximum().amount();
    // With both limits set, the numbers are placed as %1 and %2 in their exact text. A channel
    // with only one limit gets the matching one-sided message.
    if (low && high)
        return QStringLiteral("金额必须在%1和%2之间").arg(low->exactText(), high->exactText());
    if (low)
        return QStringLiteral("金额不能低于%1").arg(low->exactText());
    if (high)
        return QStringLiteral("金额不能高于%1").arg(high->exactText());
    return {};
}

// The form's background: the artwork's painted square stretched over an orange ground.
class FormBackdrop : public QWidget {
public:
    explicit FormBackdrop(QWidget *parent)
        : QWidget(parent), m_image(kit::Images::backdrop(QStringLiteral("DepositManualConfirmBack"))) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::orange());
        // The image is stretched to the whole widget, and the orange shows through wherever the
        // image is transparent.
        painter.drawImage(rect(), m_image);
    }

private:
    QImage m_image;
};
} // namespace

// All five view models exist from construction on, so the requests and lambdas below always have a
// target.
ManualConfirmController::ManualConfirmController(QObject *parent)
    : BaseViewController(parent), m_confirmBodyViewModel(std::make_shared<ManualConfirmBodyViewModel>()),
      m_submitViewModel(std::make_shared<ManualConfirmSubmitViewModel>()),
      m_discountsBodyViewModel(std::make_shared<DiscountsBodyViewModel>()),
      m_valueViewModel(std::make_shared<AccountInfoValueViewModel>()),
      m_lastResultViewModel(std::make_shared<ManualConfirmLastResultViewModel>()) {}

ManualConfirmController::~ManualConfirmController() = default;

const ManualConfirmBodyModel &ManualConfirmController::formData() const {
    return m_confirmBodyViewModel->modelData;
}

bool ManualConfirmController::isCoinMode() const {
    // Coin mode depends only on whether the form carried an exchange rate.
    return !formData().exchangeRate.isEmpty();
}

FormColumn *ManualConfirmController::form() {
    // Each accessor loads the view first, so callers get built widgets rather than nulls.
    loadViewIfNeeded();
    return m_form;
}
ManualConfirmBankInfoContainer *ManualConfirmController::bankInfoContainer() {
    loadViewIfNeeded();
    return m_bankInfoContainer;
}
QLabel *ManualConfirmController::tipsLbl() {
    loadViewIfNeeded();
    return m_tipsLbl;
}
LeftTitleTextField *ManualConfirmController::firstNameTextField() {
    loadViewIfNeeded();
    return m_firstNameTextField;
}
DepositConfirmMoneyContainer *ManualConfirmController::moneyContainer() {
    loadViewIfNeeded();
    return m_moneyContainer;
}
ManualConfirmVirtualCoinView *ManualConfirmController::virtualCoinView() {
    loadViewIfNeeded();
    return m_virtualCoinView;
}
DepositConfirmDiscountsSelectContainer *ManualConfirmController::discountsSelectContainer() {
    loadViewIfNeeded();
    return m_discountsSelectContainer;
}
QPushButton *ManualConfirmController::submitBtn() {
    loadViewIfNeeded();
    return m_submitBtn;
}

void ManualConfirmController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("存款"));
    setAssociatedBool(kIsClearNavigationBarColor, true);
    build();
    // The requests start after build, because their replies write into the widgets it creates.
    loadFormData();
}

// The form is a column that grows with what it holds, so a tall card never pushes the button out of reach.
void ManualConfirmController::build() {
    QWidget *root = view();
    auto *backView = new FormBackdrop(root);
    m_form = new FormColumn(root);
    m_form->setObjectName(QStringLiteral("manualConfirmForm"));
    setScrollBackgroundColor(m_form, Theme::clear());
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    // The backdrop is placed before the form, and both fill the root.
    layout->place(backView).edges(root);
    layout->place(m_form).edges(root);

    m_bankInfoContainer = new ManualConfirmBankInfoContainer;
    m_bankInfoContainer->qrcodeLongPress = [this](const QImage &image) { showQRCodeActions(image); };
    m_tipsLbl = ThemeControls::label(QStringLiteral("个人转账"), Theme::font(Theme::TextStyle::Emphasis),
                                     Theme::themeColor(), nullptr);
    m_firstNameTextField = new LeftTitleTextField;
    m_firstNameTextField->setObjectName(QStringLiteral("firstNameTextField"));
    m_firstNameTextField->setLeftText(QStringLiteral("转账户名"));
    m_firstNameTextField->setAccessibleName(QStringLiteral("转账户名"));
    m_firstNameTextField->setReadOnly(true);
    m_firstNameTextField->setFocusPolicy(Qt::NoFocus);
    m_firstNameTextField->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::setTextColor(m_firstNameTextField, Theme::lightGray());
    m_moneyContainer = new DepositConfirmMoneyContainer;
    // A quick amount goes into the field and is judged as typed text is.
    m_moneyContainer->clicked = [this](const QString &amount) {
        // The amount goes in through setText so the guard watching this field sees the change as
        // it would a typed one.
        m_moneyContainer->inputTextField()->setText(amount);
    };
    m_virtualCoinView = new ManualConfirmVirtualCoinView;
    // Editing the coin field shows its allowed range.
    m_virtualCoinView->editingDidBeginHandler = [this](BaseTextField *) { showRangeHint(); };
    m_discountsSelectContainer = new DepositConfirmDiscountsSelectContainer;
    m_discountsSelectContainer->clicked = [this](const auto &promotion) { showPromotion(promotion); };
    m_discountsSelectContainer->fetchAgain = [this] { loadPromotions(); };
    connect(m_discountsSelectContainer, &DepositConfirmDiscountsSelectContainer::promotionChosen, this,
            [this] { m_submitGuard->formChanged(); });
    m_submitBtn = new UserButton(QStringLiteral("已转账，确认提交"), Theme::ButtonShape::Pill);
    m_submitBtn->setObjectName(QStringLiteral("submitBtn"));
    m_submitBtn->setAccessibleName(QStringLiteral("已转账，确认提交"));
    m_submitGuard =
        SubmitGuard::attach(m_submitBtn, [this](SubmitGuard::Hold hold) { submitDeposit(std::move(hold)); });
    // The cash field is watched from the start; applyForm also watches whichever field the reply
    // selects.
    m_submitGuard->watch(m_moneyContainer->inputTextField());
    // A deposit spends the form's `secure_id`: the next one needs a new form. A form that failed is still
    // sent: the platform judges it.
    m_submitGuard->setReload(this, [this] { loadForm(); });
    m_submitGuard->setRule(
        [this] { return m_formAnswered ? QString() : QStringLiteral("正在加载存款信息"); });
    m_submitHint = SubmitGuard::makeHint(nullptr);
    m_submitGuard->showOn(m_submitHint);

    // Both amount entries start below the name field; only one of them has a height, so the promotion
    // picker always sits 15 below the one shown.
    m_form->addRow(m_bankInfoContainer, navigationBarHeight(), ManualConfirmBankInfoContainer::heightFor({}));
    m_form->addRow(m_tipsLbl, 30);
    m_form->addRow(m_firstNameTextField, 10, rowHeight);
    // Both amount rows start at height 0; applyForm gives one of them its height.
    m_form->addRow(m_moneyContainer, 10, 0);
    m_form->addRow(m_virtualCoinView, 0, 0);
    m_form->addRow(m_discountsSelectContainer, Theme::rowSpacing, pickerHeight);
    m_form->addCentredRow(m_submitBtn, {screenWidth() - 2 * submitInset, submitHeight}, 30);
    m_form->addCentredRow(m_submitHint, {screenWidth() - 2 * submitInset, hintHeight}, Theme::rowSpacing);
    m_form->setBottomMargin(tabBarHeight());
    // Neither amount entry shows before the form's reply says which one.
    m_moneyContainer->hide();
    m_virtualCoinView->hide();
}

// Four requests leave at once; each reply acts on its own, in whatever order they come.
void ManualConfirmController::loadFormData() {
    ScreenActions::runQuietly(this, *m_lastResultViewModel,
                              [this](const RequestOutcome &outcome) { didLoadLastResult(outcome); });
    // The flag is set once here, before the first loadPromotions; a retry through fetchAgain
    // reuses it.
    m_discountsBodyViewModel->isDeposit = 1;
    loadPromotions();
    loadForm();
    ScreenActions::runQuietly(this, *m_valueViewModel, [this](const RequestOutcome &outcome) {
        // The name is filled on success and also on a failure answer; a reply that is neither
        // leaves the field as it was.
        if (outcome.isSuccess() || outcome.failure())
            m_firstNameTextField->setText(m_valueViewModel->modelData.firstName);
    });
}

void ManualConfirmController::loadPromotions() {
    ScreenActions::runQuietly(this, *m_discountsBodyViewModel, [this](const RequestOutcome &outcome) {
        if (!outcome.isSuccess())
            return m_discountsSelectContainer->setLoadFailed();
        const QList<DiscountsBodySectionModel> &sections = m_discountsBodyViewModel->modelData;
        // Only the first section's promotions are offered, and an empty reply clears the picker.
        m_discountsSelectContainer->setItems(sections.isEmpty() ? QList<std::shared_ptr<DiscountsBodyModel>>()
                                                                : sections.first().items);
    });
}

// A failed form still shows the empty form; the platform judges a submit. Each answer brings a new
// `secure_id`, which the platform takes for one deposit only.
void ManualConfirmController::loadForm() {
    // The channel id is copied on every call, so a reload asks for the same channel.
    m_confirmBodyViewModel->bankTypeId = m_bankTypeId;
    ScreenActions::runQuietly(this, *m_confirmBodyViewModel, [this](const RequestOutcome &outcome) {
        const bool answered = outcome.isSuccess() || outcome.failure();
        if (answered)
            applyForm(outcome.isSuccess());
        // Once answered, the flag stays true, even when a later reload gets no answer.
        m_formAnswered = m_formAnswered || answered;
        // The guard re-reads its rule and watched fields after each reply.
        m_submitGuard->update();
    });
}

void ManualConfirmController::didLoadLastResult(const RequestOutcome &outcome) {
    if (!outcome.isSuccess())
        return;
    const ManualConfirmLastRequestModel &last = m_lastResultViewModel->modelData;
    // A processing deposit opens its result page and a successful one shows a toast; any other
    // status shows nothing.
    if (last.status == u"processing") {
        auto *page = new ManualSubmitLastResultController;
        page->setItem(last);
        ScreenActions::push(this, page);
    } else if (last.status == u"success") {
        ScreenActions::showSuccessToast(QStringLiteral("申请成功"));
    }
}

void ManualConfirmController::applyForm(bool withLimits) {
    const ManualConfirmBodyModel &m = formData();
    m_form->setRowHeight(m_bankInfoContainer, ManualConfirmBankInfoContainer::heightFor(m));
    m_bankInfoContainer->setItem(m);
    m_virtualCoinView->setExchangeRate(m.exchangeRate);
    const bool coin = isCoinMode();
    m_virtualCoinView->setVisible(coin);
    m_form->setRowHeight(m_virtualCoinView, coin ? coinHeight : 0);
    m_moneyContainer->setVisible(!coin);
    // The cash row and the coin row take opposite heights, so only the visible entry takes space.
    m_form->setRowHeight(m_moneyContainer, coin ? 0 : moneyHeight);
    AmountField *amount = amountField();
    // The guard now also watches the entry the reply selected.
    m_submitGuard->watch(amount);
    // Limits the platform never sent are not judged: it judges the amount itself.
    if (withLimits) {
        const DepositLimits limits = DepositLimits::of(m);
        // Limits are set only from a successful form; a failed one leaves the field as it was.
        amount->setLimits(limits.minimum().amount(), limits.maximum().amount());
    }
}

AmountField *ManualConfirmController::amountField() const {
    // This uses the same test as applyForm, so it always returns the entry that is shown.
    return isCoinMode() ? m_virtualCoinView->titleTextField() : m_moneyContainer->inputTextField();
}

// A text-only toast, which every tap passes through and which leaves the keyboard with the coin field: the
// member may go straight on to the button. Nothing is said for a channel without limits.
void ManualConfirmController::showRangeHint() {
    const QString text = coinRangeText(DepositLimits::of(formData()));
    if (text.isEmpty())
        return;
    if (ProgressHUD *hint = ProgressHUD::show(text, {}, ProgressHUD::Mode::Text))
        hint->hideAfter(rangeHintSeconds);
}

void ManualConfirmController::submitDeposit(SubmitGuard::Hold hold) {
    const QString amount = amountField()->amountText();
    // With no amount, or before any form answer, the press returns without a request.
    if (amount.isEmpty() || !m_formAnswered)
        return;
    const ManualConfirmBodyModel &m = formData();
    // secure_id comes from the latest form, which each reload replaces.
    m_submitViewModel->parameters = {
        {QStringLiteral("bankTypeId"), m.bankTypeId},
        {QStringLiteral("secure_id"), m.secureId},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("is_mobile"), 1},
        {QStringLiteral("promo_cms_id"), m_discountsSelectContainer->promoCmsId()}};
    ScreenActions::runRequest(
        this, *m_submitViewModel, QStringLiteral("请稍后..."),
        [this](const RequestOutcome &outcome) { didSubmit(outcome); }, std::move(hold));
}

// A deposit sent, or perhaps sent, takes a new form (its `secure_id` is spent) and a changed amount before
// the next one. Whether a lost one arrived shows as the last result's page.
void ManualConfirmController::didSubmit(const RequestOutcome &outcome) {
    // After this call the guard waits for both a reload and a form change before allowing another
    // press.
    m_submitGuard->settle(outcome, SubmitGuard::Until::ReloadAndFormChange,
                          QStringLiteral("修改金额后可再次提交"));
    // A successful submit opens a new result page.
    if (outcome.isSuccess())
        ScreenActions::push(this, new ManualSubmitLastResultController);
    else if (m_submitGuard->isSettled())
        ScreenActions::runQuietly(this, *m_lastResultViewModel,
                                  [this](const RequestOutcome &outcome) { didLoadLastResult(outcome); });
}

void ManualConfirmController::showQRCodeActions(const QImage &image) {
    auto *sheet = new kit::AlertController(QString(), QString(), kit::AlertController::Style::ActionSheet);
    // The sheet's actions may run after this controller is gone; the QPointer reads null then and
    // the save is skipped.
    const QPointer<ManualConfirmController> form(this);
    sheet->addAction({QStringLiteral("保存图片"), kit::AlertAction::Style::Default, [form, image] {
                          if (form)
                              form->saveQRCodeImage(image);
                      }});
    // "复制图片" copies the picture's address, not the picture.
    const QString address = formData().accountImage;
    sheet->addAction({QStringLiteral("复制图片"), kit::AlertAction::Style::Default,
                      [address] { kit::Pasteboard::general().setString(address); }});
    sheet->addAction({QStringLiteral("取消"), kit::AlertAction::Style::Cancel, {}});
    present(sheet, true);
}

void ManualConfirmController::saveQRCodeImage(const QImage &image) {
    kit::PhotoAlbum &album = kit::PhotoAlbum::shared();
    // With access already granted, the image is saved at once without a prompt.
    if (album.authorizationStatus() == kit::PhotoAlbum::AuthorizationStatus::Authorized)
        return saveToAlbum(image);
    const QPointer<ManualConfirmController> form(this);
    album.requestAuthorization([form, image](kit::PhotoAlbum::AuthorizationStatus answer) {
        if (answer != kit::PhotoAlbum::AuthorizationStatus::Authorized)
            return showAlertOnMain(QStringLiteral("相册不能访问，请添加权限"), std::nullopt,
                                   QStringLiteral("设置"), true, openAppSettingsHandler);
        // The permission answer arrives later, so the controller is checked before saving.
        if (form)
            form->saveToAlbum(image);
    });
}

void ManualConfirmController::saveToAlbum(const QImage &image) {
    kit::PhotoAlbum::shared().saveImage(image, [](const QString &error) {
        // An empty error string means the save worked.
        if (error.isEmpty())
            ScreenActions::showSuccessToast(QStringLiteral("图片已经保存到相册"));
        else
            ScreenActions::showFailureToast(error);
    });
}

void ManualConfirmController::showPromotion(const std::shared_ptr<DiscountsBodyModel> &promotion) {
    // A null promotion opens nothing.
    if (!promotion)
        return;
    auto *details = new DepositConfirmDiscountsDetailController;
    details->htmlString = promotion->promoDetails;
    details->setTitle(promotion->promoName);
    ScreenActions::push(this, details);
}
