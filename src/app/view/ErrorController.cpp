/*
 * A full-page network-error screen: a picture just above the middle, a gray message below it, and
 * a half-width refresh button under that. The page places them by hand in viewDidLayoutSubviews
 * from the view's size. The button's click is passed on to refreshBtnClicked, if one is set.
 */
#include "ErrorController.h"

#include "app/view/AppColors.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "platform/ui/Images.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr QSize kImageSize{120, 120};
constexpr int kGap = 15;
constexpr int kButtonHeight = 44;
} // namespace

ErrorController::ErrorController(QObject *parent) : kit::ViewController(parent) {}

void ErrorController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    kit::ViewStyle::setBackgroundColor(view(), Theme::white());

    m_img = new QLabel(view());
    m_img->setObjectName(QStringLiteral("img"));
    m_img->setAlignment(Qt::AlignCenter);
    m_img->setPixmap(kit::Images::pixmap(QStringLiteral("networkError"), kImageSize));
    m_img->setAccessibleDescription(QStringLiteral("网络异常"));

    m_lbl = ThemeControls::label(QStringLiteral("网络异常,刷新试试~"), Theme::font(Theme::TextStyle::Callout),
                                 Theme::lightGray(), view());
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setAlignment(Qt::AlignCenter);

    m_btn = new UserButton(QStringLiteral("立即刷新"), Theme::ButtonShape::Tight, view());
    m_btn->setFont(Theme::font(Theme::TextStyle::Callout));
    m_btn->setEnabled(true);
    m_btn->setObjectName(QStringLiteral("btn"));
    connect(m_btn, &QPushButton::clicked, this, &ErrorController::clicked);
    // Places the new widgets at once, so they have their frames before any later layout pass.
    viewDidLayoutSubviews();
}

void ErrorController::viewDidLayoutSubviews() {
    kit::ViewController::viewDidLayoutSubviews();
    // A layout pass can come before viewDidLoad has made the widgets; nothing is placed until they
    // exist.
    if (!m_img)
        return;
    const QRect bounds = view()->rect();
    const int centreX = bounds.center().x();
    QRect image(QPoint(), kImageSize);
    // The picture's bottom row sits just above the half height. For a 375×667 view the bottom is
    // 332 and the top 213, and the left edge is 187 − 60 = 127.
    image.moveBottom(bounds.height() / 2 - 1);
    image.moveLeft(centreX - kImageSize.width() / 2);
    m_img->setGeometry(image);
    const int labelHeight = m_lbl->sizeHint().height();
    // The label spans the full width, 15 points below the picture; with the numbers above it
    // starts at 333 + 15 = 348.
    m_lbl->setGeometry(0, image.bottom() + 1 + kGap, bounds.width(), labelHeight);
    // Half the view's width, centred: 187 wide at 375, with its left edge at 187 − 93 = 94.
    const int buttonWidth = bounds.width() / 2;
    m_btn->setGeometry(centreX - buttonWidth / 2, m_lbl->geometry().bottom() + 1 + kGap, buttonWidth,
                       kButtonHeight);
}

void ErrorController::clicked() {
    if (refreshBtnClicked)
        refreshBtnClicked();
}
