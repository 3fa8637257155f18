/*
 * Shows the last manual deposit record and asks for it again on a repeating timer. viewDidLoad
 * starts the timer, builds the labels and renders any record given earlier. Each tick sends a poll
 * through ScreenActions unless one is still out. didPoll clears that flag and stops the timer once
 * the login has ended; on success, while the timer still runs, it hands the view model's record to
 * setItem. setItem renders at once if the view is loaded. render stops the timer when the status
 * is success or declined.
 */
#include "ManualSubmitLastResultController.h"

#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "funds/viewmodel/ManualConfirmLastResultViewModel.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/TabBarController.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
// This value is shared by all pages and read only in the constructor, so setPollInterval changes
// pages built afterwards, not ones that already exist.
int pollIntervalMs = ManualSubmitLastResultController::defaultPollIntervalMs;
constexpr int chatTabIndex = 3;
const QString unknownText = QStringLiteral("--");

// The reference text is the fixed prefix followed directly by the id, with no separator.
QString secureIdText(const QString &secureId) {
    return QStringLiteral("存款流水号") + secureId;
}
} // namespace

const QString ManualSubmitLastResultController::processingText = QStringLiteral(
    "亲爱的会员，我们尽最大的努力在 3 分钟内核对您的存款申请。若您在 3 分钟后仍未获得最新消息，"
    "请联系 24/7 在线客服进行协助。感谢您的耐心等候！");
const QString ManualSubmitLastResultController::approvedText =
    QStringLiteral("亲爱的会员，您的存款申请已审核通过，申请成功！");
const QString ManualSubmitLastResultController::declinedText =
    QStringLiteral("亲爱的会员，很抱歉通知您的存款申请审核失败。请联系 24/7 在线客服进行协助。");

ManualSubmitLastResultController::ManualSubmitLastResultController(QObject *parent)
    : BaseViewController(parent),
      m_lastResultViewModel(std::make_shared<ManualConfirmLastResultViewModel>()) {
    // The interval is fixed here; a later setPollInterval does not change this page's timer.
    m_timer.setInterval(pollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ManualSubmitLastResultController::pollLastResult);
}

ManualSubmitLastResultController::~ManualSubmitLastResultController() = default;

void ManualSubmitLastResultController::setPollInterval(int ms) {
    pollIntervalMs = ms;
}

int ManualSubmitLastResultController::pollInterval() {
    return pollIntervalMs;
}

void ManualSubmitLastResultController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("存款"));
    // Polling runs until a decision or the page's end: the timer goes with the page.
    m_timer.start();
    // build must come before render, because render writes into the labels that build creates.
    build();
    render();
}

void ManualSubmitLastResultController::build() {
    QWidget *root = view();
    m_container = new QWidget(root);
    ThemeControls::styleRoundedBox(m_container, Theme::white(), 0);
    m_bankLbl = ThemeControls::label(unknownText, Theme::font(Theme::TextStyle::HeadlineBold), Theme::black(),
                                     m_container);
    m_bankLbl->setObjectName(QStringLiteral("bankLbl"));
    // "--" until a record arrives: a page pushed without one never reads as blank.
    m_secureIdLbl = ThemeControls::label(secureIdText(unknownText), Theme::font(Theme::TextStyle::Callout),
                                         Theme::black(), m_container);
    m_secureIdLbl->setObjectName(QStringLiteral("secureIdLbl"));
    m_descLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Callout), Theme::black(), m_container);
    m_descLbl->setObjectName(QStringLiteral("descLbl"));
    m_descLbl->setWordWrap(true);
    m_serviceBtn = new UserButton(QStringLiteral("联系客服"), Theme::ButtonShape::Pill, root);
    m_serviceBtn->setFont(Theme::font(Theme::TextStyle::Headline));
    m_serviceBtn->setEnabled(true);
    m_serviceBtn->setObjectName(QStringLiteral("serviceBtn"));
    m_serviceBtn->setAccessibleName(QStringLiteral("联系客服"));
    connect(m_serviceBtn, &QPushButton::clicked, this, &ManualSubmitLastResultController::serviceBtnClicked);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    // The box height is 30 percent of the screen height. For an 800-point screen that is 240.
    layout->place(m_container)
        .left(leftOf(root) + Theme::margin)
        .right(rightOf(root) - Theme::margin)
        .top(topOf(root) + navigationBarHeight() + Theme::margin)
        .height(screenHeight() * 0.3);
    layout->place(m_bankLbl)
        .top(topOf(m_container) + Theme::margin)
        .left(leftOf(m_container) + Theme::margin);
    layout->place(m_secureIdLbl).left(leftOf(m_bankLbl)).top(bottomOf(m_bankLbl) + 10);
    layout->place(m_descLbl)
        .left(leftOf(m_bankLbl))
        .right(rightOf(m_container) - Theme::margin)
        .top(bottomOf(m_secureIdLbl) + 5);
    // The title with 20 points above and below and 30 at either side.
    const QFontMetrics metrics(m_serviceBtn->font());
    // The size is text width + 60 by font height + 40. A title 64 wide in a font 20 high gives a
    // 124 by 60 button.
    layout->place(m_serviceBtn)
        .size({qreal(metrics.horizontalAdvance(m_serviceBtn->text())) + 60, qreal(metrics.height()) + 40})
        .top(bottomOf(m_container) + 30)
        .centerX(centerXOf(root));
}

void ManualSubmitLastResultController::setItem(const ManualConfirmLastRequestModel &item) {
    m_item = item;
    // Before the view loads the labels do not exist yet; viewDidLoad renders the stored record
    // then.
    if (isViewLoaded())
        render();
}

void ManualSubmitLastResultController::render() {
    // With no record, the labels keep their "--" texts and the description stays empty.
    if (!m_item)
        return;
    m_bankLbl->setText(m_item->bank);
    m_secureIdLbl->setText(secureIdText(m_item->secureId));
    // Any other status leaves the description as it was and the timer running.
    if (m_item->status == u"processing") {
        m_descLbl->setText(processingText);
    } else if (m_item->status == u"success") {
        m_descLbl->setText(approvedText);
        // A decision is final for this page: the timer stops, so no more polls are sent.
        m_timer.stop();
    } else if (m_item->status == u"declined") {
        m_descLbl->setText(declinedText);
        m_timer.stop();
    }
}

// A tick while the last poll is still out waits for the next one, so polls never overlap.
void ManualSubmitLastResultController::pollLastResult() {
    if (m_pollOut)
        return;
    m_pollOut = true;
    // The callback runs didPoll on this page when the request ends, whether it succeeded or
    // failed.
    ScreenActions::runPoll(this, *m_lastResultViewModel,
                           [this](const RequestOutcome &outcome) { didPoll(outcome); });
}

// An ended login (the platform's code 161 took the stored one away) ends the polling: every further poll
// would be refused the same way.
void ManualSubmitLastResultController::didPoll(const RequestOutcome &outcome) {
    // The flag is cleared on every outcome, failures included, so the next tick can poll again.
    m_pollOut = false;
    if (!ScreenActions::isLoggedIn())
        m_timer.stop();
    // A reply that arrives after the timer has stopped, through a decision or a logout, does not
    // overwrite what the page shows.
    if (outcome.isSuccess() && m_timer.isActive())
        setItem(m_lastResultViewModel->modelData);
}

void ManualSubmitLastResultController::serviceBtnClicked() {
    // A page outside a tab bar gets no tab controller, and the button then does nothing.
    if (kit::TabBarController *tabs = tabBarController())
        tabs->setSelectedIndex(chatTabIndex);
}
