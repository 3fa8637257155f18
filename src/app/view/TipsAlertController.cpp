#include "TipsAlertController.h"

#include "app/view/AppColors.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kTitleHeight = 40;
constexpr int kMessageTop = kTitleHeight + 20;
constexpr int kMessageSideInset = 50;
constexpr QSize kButtonSize{162, 35};
constexpr int kButtonGap = 10;
constexpr int kMessageToButtons = 30;
constexpr int kBottomInset = 8;
constexpr QSize kCloseSize{24, 72};

QFont pixelFont(const QWidget *widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    return font;
}

QString themeColorName() {
    return themeColor().name();
}
} // namespace

TipsAlertController::TipsAlertController(const QString &title, const QString &message,
                                         const QString &firstTitle, std::function<void()> firstAction,
                                         const QString &lastTitle, std::function<void()> lastAction,
                                         QObject *parent)
    : BaseViewController(parent) {
    setModalPresentationStyle(kit::ModalPresentationStyle::OverCurrentContext);
    loadViewIfNeeded();
    kit::ViewStyle::setBackgroundColor(view(), QColor(0, 0, 0, 153));
    m_titleLbl->setText(title);
    m_messageLbl->setText(message);
    m_firstBtn->setText(firstTitle);
    m_firstBtn->setAccessibleName(firstTitle.trimmed());
    m_lastBtn->setText(lastTitle);
    m_lastBtn->setAccessibleName(lastTitle.trimmed());
    firstActionHandler = std::move(firstAction);
    lastActionHandler = std::move(lastAction);
}

void TipsAlertController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    m_container = new QWidget(view());
    m_container->setObjectName(QStringLiteral("container"));
    m_container->setAttribute(Qt::WA_StyledBackground);
    m_container->setStyleSheet(QStringLiteral("#container { background: white; border-radius: 5px; }"));

    m_titleLbl = new QLabel(m_container);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    m_titleLbl->setTextFormat(Qt::PlainText);
    m_titleLbl->setAlignment(Qt::AlignCenter);
    m_titleLbl->setFont(pixelFont(m_titleLbl, 15));
    m_titleLbl->setStyleSheet(QStringLiteral("color: white; background: %1; border-top-left-radius: 5px;"
                                             "border-top-right-radius: 5px;")
                                  .arg(themeColorName()));

    m_messageLbl = new QLabel(m_container);
    m_messageLbl->setObjectName(QStringLiteral("messageLbl"));
    m_messageLbl->setTextFormat(Qt::PlainText);
    m_messageLbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_messageLbl->setWordWrap(true);
    m_messageLbl->setFont(pixelFont(m_messageLbl, 11));
    m_messageLbl->setStyleSheet(QStringLiteral("color: lightgray;"));

    m_firstBtn = makeActionButton(0);
    m_firstBtn->setObjectName(QStringLiteral("firstBtn"));
    m_lastBtn = makeActionButton(1);
    m_lastBtn->setObjectName(QStringLiteral("lastBtn"));

    m_closeBtn = new QPushButton(view());
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setAccessibleName(QStringLiteral("关闭"));
    m_closeBtn->setFlat(true);
    m_closeBtn->setIcon(kit::Images::icon(QStringLiteral("MineLoginForgetPwdClose")));
    m_closeBtn->setIconSize(kCloseSize);
    m_closeBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    connect(m_closeBtn, &QPushButton::clicked, this, &TipsAlertController::closeBtnClicked);
    layoutBox();
}

QPushButton *TipsAlertController::makeActionButton(int tag) {
    auto *button = new QPushButton(m_container);
    button->setProperty("tag", tag);
    styleActionButton(button);
    return button;
}

void TipsAlertController::styleActionButton(QPushButton *button) {
    button->setIcon(kit::Images::icon(QStringLiteral("MineLoginForgetPwdPlus")));
    button->setFont(pixelFont(button, 13));
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border-radius: 17px; }")
                              .arg(themeColorName()));
    connect(button, &QPushButton::clicked, this, [this, button] { actionBtnClickedWithBtn(button); });
}

void TipsAlertController::viewDidLayoutSubviews() {
    BaseViewController::viewDidLayoutSubviews();
    layoutBox();
}

// The box keeps its size whatever the message: a long message is cut so that the buttons stay in the box.
void TipsAlertController::layoutBox() {
    if (!m_container)
        return;
    const QSize size = containerSize;
    QRect box(QPoint(), size);
    box.moveCenter(view()->rect().center());
    m_container->setGeometry(box);
    const int width = size.width();
    m_titleLbl->setGeometry(0, 0, width, kTitleHeight);
    const int buttonX = (width - kButtonSize.width()) / 2;
    const int lastTop = size.height() - kBottomInset - kButtonSize.height();
    const int firstTop = lastTop - kButtonGap - kButtonSize.height();
    m_lastBtn->setGeometry(QRect(QPoint(buttonX, lastTop), kButtonSize));
    m_firstBtn->setGeometry(QRect(QPoint(buttonX, firstTop), kButtonSize));
    m_messageLbl->setGeometry(kMessageSideInset, kMessageTop, width - 2 * kMessageSideInset,
                              firstTop - kMessageToButtons - kMessageTop);
    m_closeBtn->setGeometry(box.right() + 1 - kButtonGap - kCloseSize.width(),
                            box.top() - kCloseSize.height(), kCloseSize.width(), kCloseSize.height());
}

void TipsAlertController::actionBtnClickedWithBtn(QAbstractButton *button) {
    const bool last = button && button->property("tag").toInt() != 0;
    const std::function<void()> handler = last ? lastActionHandler : firstActionHandler;
    dismiss(false);
    if (handler)
        handler();
}

void TipsAlertController::closeBtnClicked() {
    dismiss(false);
}
