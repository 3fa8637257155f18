/*
 * Shows a list as a bottom sheet over the current screen: a dimmed root, a clear full-size
 * backdrop button that closes the sheet, and a plain table pinned to the bottom at a settable
 * height. The controller is the table's data source and delegate and its own transition delegate,
 * so presentation and dismissal cross-fade the whole view. registerRows is called on the new table
 * before layout. The height may be set before or after the view loads.
 */
#include "AccountHistorySheetController.h"

#include "app/model/Theme.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Animations.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewStyle.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr qreal dimmedAlpha = 0.6;

// Cross-dissolve: the sheet and its dimming fade together.
void fade(QWidget *view, qreal from, qreal to, bool animated, const std::function<void()> &done) {
    // With animation off, done runs at once and no effect is installed.
    if (!kit::Animations::shouldAnimate(animated)) {
        done();
        return;
    }
    // The effect and the animation both have the view as parent, so they go with it if it is
    // deleted mid-fade.
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(from);
    view->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", view);
    animation->setDuration(kit::Animations::durationMs());
    animation->setStartValue(from);
    animation->setEndValue(to);
    QObject::connect(animation, &QPropertyAnimation::finished, view, [view, done] {
        // Clearing the effect returns the view to normal painting once the fade ends; on dismissal
        // this happens only after opacity has reached 0.
        view->setGraphicsEffect(nullptr);
        done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

AccountHistorySheetController::AccountHistorySheetController(const QString &listName, QObject *parent)
    : BaseViewController(parent), m_listName(listName) {
    // Over the current context, so the screen underneath stays visible through the dimming.
    setModalPresentationStyle(kit::ModalPresentationStyle::OverCurrentContext);
    setTransitioningDelegate(this);
}

AccountHistorySheetController::~AccountHistorySheetController() {
    // Unhooks the table from this controller before the controller goes; the check skips a view
    // that was never loaded.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

kit::TableView *AccountHistorySheetController::tableView() {
    loadViewIfNeeded();
    return m_tableView;
}

QAbstractButton *AccountHistorySheetController::backdropBtn() {
    loadViewIfNeeded();
    return m_backdropBtn;
}

void AccountHistorySheetController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    QWidget *root = view();
    kit::ViewStyle::setBackgroundColor(root, Theme::dimming(dimmedAlpha));

    auto *backdrop = new QPushButton(root);
    backdrop->setObjectName(QStringLiteral("backdropBtn"));
    backdrop->setAccessibleName(QStringLiteral("关闭"));
    // The keys reach it too, ahead of the list as it stands above it; a tap on it takes no focus.
    backdrop->setFocusPolicy(Qt::TabFocus);
    ThemeControls::styleFilledButton(backdrop, Theme::clear(), Theme::clear(), 0);
    connect(backdrop, &QPushButton::clicked, this, &AccountHistorySheetController::close);
    m_backdropBtn = backdrop;

    m_tableView = new kit::TableView(kit::TableView::Style::Plain, root);
    m_tableView->setObjectName(m_listName);
    m_tableView->setRowHeight(rowHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    registerRows(m_tableView);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(backdrop).edges(root);
    // Takes m_sheetHeight as it stands at load; later changes go through setSheetHeight.
    layout->place(m_tableView)
        .left(leftOf(root))
        .right(rightOf(root))
        .bottom(bottomOf(root))
        .height(m_sheetHeight);
}

// The list takes the focus when the sheet opens, as the first control would, not the 关闭 ahead of it.
void AccountHistorySheetController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Only a table that accepts tab focus is handed the focus.
    if (m_tableView->focusPolicy() & Qt::TabFocus)
        kit::FocusReturn(m_tableView).giveBack(nullptr, Qt::TabFocusReason);
}

void AccountHistorySheetController::setSheetHeight(qreal height) {
    m_sheetHeight = height;
    // Before load there is no layout to change; viewDidLoad picks up the stored height.
    if (isViewLoaded())
        kit::AnchorLayout::of(view())->setConstant(m_tableView, kit::Edge::Height, height);
}

void AccountHistorySheetController::close() {
    // Dismissed with animation, so animateDismissal fades the sheet out unless animations are off.
    dismiss(true);
}

void AccountHistorySheetController::animatePresentation(QWidget *view, bool animated,
                                                        std::function<void()> done) {
    fade(view, 0, 1, animated, done);
}

void AccountHistorySheetController::animateDismissal(QWidget *view, bool animated,
                                                     std::function<void()> done) {
    fade(view, 1, 0, animated, done);
}
