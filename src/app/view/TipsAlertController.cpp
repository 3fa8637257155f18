/*
 * Shows a dimmed modal overlay with a centred box of fixed size. The box holds a coloured title
 * strip, a wrapping message and two stacked action buttons, and a close button stands just above
 * the box's top-right corner. The constructor forces the view to load first, because viewDidLoad
 * creates every widget that the constructor then fills with text. Each action button carries an
 * integer tag in a dynamic property. A click turns that tag into a handler, dismisses the alert,
 * and only then runs the handler.
 */
#include "TipsAlertController.h"

#include "app/view/AppColors.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
// The height of the title strip at the top of the box.
constexpr qreal kTitleHeight = 40;
// Both action buttons use this size. With the gaps in placeViews, they take 8 + 35 + 10 + 35 = 88
// of the box's 210 height.
constexpr QSizeF kButtonSize{162, 35};
// The icon is given this same size. The button's bottom meets the box's top, so the whole button
// stands above the box.
constexpr QSizeF kCloseSize{24, 72};
} // namespace

TipsAlertController::TipsAlertController(const QString &title, const QString &message,
                                         const QString &firstTitle, std::function<void()> firstAction,
                                         const QString &lastTitle, std::function<void()> lastAction,
                                         QObject *parent)
    : BaseViewController(parent) {
    // Presented over the current context, so the presenting screen stays under the dimmed
    // background set below.
    setModalPresentationStyle(kit::ModalPresentationStyle::OverCurrentContext);
    // Must come before the setText calls below, because the labels and buttons exist only after
    // viewDidLoad has run.
    loadViewIfNeeded();
    kit::ViewStyle::setBackgroundColor(view(), Theme::dimming(0.6));
    m_titleLbl->setText(title);
    m_messageLbl->setText(message);
    m_firstBtn->setText(firstTitle);
    // The accessible names drop surrounding spaces, while the visible titles keep them.
    m_firstBtn->setAccessibleName(firstTitle.trimmed());
    m_lastBtn->setText(lastTitle);
    m_lastBtn->setAccessibleName(lastTitle.trimmed());
    // Empty handlers are accepted; actionBtnClickedWithBtn checks before calling.
    firstActionHandler = std::move(firstAction);
    lastActionHandler = std::move(lastAction);
}

void TipsAlertController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_container = new QWidget(view());
    m_container->setObjectName(QStringLiteral("container"));
    ThemeControls::styleRoundedBox(m_container, Theme::white(), Theme::boxCornerRadius);

    // The texts start empty here and are filled in by the constructor once loading returns.
    m_titleLbl =
        ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Callout), Theme::white(), m_container);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_titleLbl->setAlignment(Qt::AlignCenter);
    ThemeControls::styleTitleBar(m_titleLbl, Theme::themeColor(), Theme::white(), Theme::boxCornerRadius);

    m_messageLbl = ThemeControls::label(QString(), Theme::font(Theme::TextStyle::Caption), Theme::lightGray(),
                                        m_container);
    m_messageLbl->setObjectName(QStringLiteral("messageLbl"));
    m_messageLbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_messageLbl->setWordWrap(true);

    // Tags 0 and 1 are what actionBtnClickedWithBtn reads to choose between the two handlers.
    m_firstBtn = makeActionButton(0);
    m_firstBtn->setObjectName(QStringLiteral("firstBtn"));
    m_lastBtn = makeActionButton(1);
    m_lastBtn->setObjectName(QStringLiteral("lastBtn"));

    // Parented to the view rather than to the container, because it is placed outside the box.
    m_closeBtn = new QPushButton(view());
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setAccessibleName(QStringLiteral("关闭"));
    m_closeBtn->setIcon(kit::Images::icon(QStringLiteral("MineLoginForgetPwdClose")));
    m_closeBtn->setIconSize(kCloseSize.toSize());
    ThemeControls::styleImageButton(m_closeBtn);
    connect(m_closeBtn, &QPushButton::clicked, this, &TipsAlertController::closeBtnClicked);
    placeViews();
}

// The box keeps its size whatever the message. The buttons hang from the box's bottom and the message fills
// what is left between the title and the first button, so a long message is cut instead of pushing the
// buttons out of the box.
void TipsAlertController::placeViews() {
    kit::AnchorLayout *layout = kit::AnchorLayout::of(view());
    // With the 210-high box, the title takes the top 40 and the buttons take the bottom 88. That
    // leaves the message 210 − 40 − 20 − 88 − 30 = 32 in height.
    layout->place(m_container).size(containerSize).center(view());
    layout->place(m_titleLbl)
        .height(kTitleHeight)
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .top(topOf(m_container));
    layout->place(m_lastBtn)
        .size(kButtonSize)
        .centerX(centerXOf(m_container))
        .bottom(bottomOf(m_container) - 8);
    layout->place(m_firstBtn).size(kButtonSize).centerX(centerXOf(m_lastBtn)).bottom(topOf(m_lastBtn) - 10);
    // A left inset of 50 together with a centred X leaves 50 on each side, so the message is 285 −
    // 100 = 185 wide.
    layout->place(m_messageLbl)
        .top(bottomOf(m_titleLbl) + 20)
        .centerX(centerXOf(m_container))
        .left(leftOf(m_container) + 50)
        .bottom(topOf(m_firstBtn) - 30);
    // Set 10 in from the box's right edge.
    layout->place(m_closeBtn).size(kCloseSize).bottom(topOf(m_container)).right(rightOf(m_container) - 10);
}

// The tag is set before styleActionButton runs, so an override also finds it.
QPushButton *TipsAlertController::makeActionButton(int tag) {
    auto *button = new QPushButton(m_container);
    button->setProperty("tag", tag);
    styleActionButton(button);
    return button;
}

// The click connection is made here, so an override that does not call this version has to connect
// the button to actionBtnClickedWithBtn itself. A radius of 17 is about half the 35 height.
void TipsAlertController::styleActionButton(QPushButton *button) {
    button->setIcon(kit::Images::icon(QStringLiteral("MineLoginForgetPwdPlus")));
    button->setFont(Theme::font(Theme::TextStyle::Body));
    ThemeControls::styleFilledButton(button, Theme::themeColor(), Theme::white(), 17);
    connect(button, &QPushButton::clicked, this, [this, button] { actionBtnClickedWithBtn(button); });
}

void TipsAlertController::actionBtnClickedWithBtn(QAbstractButton *button) {
    // A null button or a tag of 0 means the first handler; every other tag means the last.
    const bool last = button && button->property("tag").toInt() != 0;
    // The handler is copied into a local before dismiss(false), and it runs from that copy
    // afterwards.
    const std::function<void()> handler = last ? lastActionHandler : firstActionHandler;
    dismiss(false);
    if (handler)
        handler();
}

// Dismisses without running either handler.
void TipsAlertController::closeBtnClicked() {
    dismiss(false);
}
