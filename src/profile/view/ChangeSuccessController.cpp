/*
 * Builds the result page: a white card inset by the margin at the sides and by the status bar
 * height at top and bottom. The card holds a themed title band 60 high, an 80×80 success image in
 * a 110 band, a 360-high table of result rows, and 确认 below it. The controller is its own table
 * data source, reading rows from items by index and keying them by each model's id. Because the
 * constructor already builds the view, items set afterwards show only through the reload in
 * viewWillAppear.
 */
#include "ChangeSuccessController.h"

#include "ChangeSuccessCell.h"
#include "app/model/Theme.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>
#include <QPushButton>

using namespace kit::anchors;

namespace {
const QString pageTitle = QStringLiteral("密码修改成功");
} // namespace

ChangeSuccessController::ChangeSuccessController(QObject *parent) : BaseViewController(parent) {
    // Over the form, which stays in place underneath.
    setModalPresentationStyle(kit::ModalPresentationStyle::OverCurrentContext);
    // Loading here runs viewDidLoad inside the constructor, so the backdrop colour lands on a
    // finished view. It also means the plain getters return built widgets straight after
    // construction.
    loadViewIfNeeded();
    kit::ViewStyle::setBackgroundColor(view(), Theme::dimming(0.3));
}

// The table is watched through a QPointer. If it still exists, it is told to forget this
// controller, so it asks no rows of an object being destroyed.
ChangeSuccessController::~ChangeSuccessController() {
    if (m_tableView)
        m_tableView->setDataSource(nullptr);
}

void ChangeSuccessController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(pageTitle);
    QWidget *root = view();
    m_container = new QWidget(root);
    m_container->setObjectName(QStringLiteral("container"));
    kit::ViewStyle::setBackgroundColor(m_container, Theme::white());
    m_tipsLbl =
        ThemeControls::label(pageTitle, Theme::font(Theme::TextStyle::Headline), Theme::white(), m_container);
    m_tipsLbl->setObjectName(QStringLiteral("tipsLbl"));
    m_tipsLbl->setAlignment(Qt::AlignCenter);
    kit::ViewStyle::setBackgroundColor(m_tipsLbl, Theme::themeColor());
    m_rightView = new QLabel(m_container);
    m_rightView->setObjectName(QStringLiteral("rightView"));
    m_rightView->setAlignment(Qt::AlignCenter);
    m_rightView->setPixmap(kit::Images::pixmap(QStringLiteral("MineSafeSetChangePwdSuccess"), QSize(80, 80)));
    m_rightView->setAccessibleName(pageTitle);
    m_tableView = new kit::TableView(kit::TableView::Style::Plain, m_container);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setRowHeight(40);
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    setScrollBackgroundColor(m_tableView, Theme::clear());
    m_tableView->registerCell<ChangeSuccessCell>();
    m_tableView->setDataSource(this);
    m_confirmBtn = new UserButton(QStringLiteral("确认"), Theme::ButtonShape::Form, m_container);
    m_confirmBtn->setFont(Theme::font(Theme::TextStyle::Headline));
    m_confirmBtn->setEnabled(true);
    m_confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    connect(m_confirmBtn, &QPushButton::clicked, this, &ChangeSuccessController::confirmBtnClicked);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    layout->place(m_container)
        .top(topOf(root) + statusBarHeight())
        .bottom(bottomOf(root) - statusBarHeight())
        .left(leftOf(root) + Theme::margin)
        .right(rightOf(root) - Theme::margin);
    layout->place(m_tipsLbl)
        .top(topOf(m_container))
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .height(60);
    layout->place(m_rightView)
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .top(bottomOf(m_tipsLbl))
        .height(110);
    layout->place(m_tableView)
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .top(bottomOf(m_rightView))
        .height(360);
    layout->place(m_confirmBtn)
        .left(leftOf(m_container) + 50)
        .centerX(centerXOf(m_container))
        .top(bottomOf(m_tableView) + 20)
        .height(44);
}

void ChangeSuccessController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The rows are handed over after the view was made.
    m_tableView->reloadData();
}

int ChangeSuccessController::numberOfRows(kit::TableView *, int) {
    return int(items.size());
}

kit::TableViewCell *ChangeSuccessController::cellForRow(kit::TableView *tableView,
                                                        const kit::IndexPath &indexPath) {
    auto *cell = tableView->dequeueCell<ChangeSuccessCell>(indexPath);
    // If itemAt yields no item for the row, setItem returns early and the reused cell keeps
    // whatever it showed before.
    cell->setItem(kit::itemAt(items, indexPath.row));
    return cell;
}

QString ChangeSuccessController::keyForRow(kit::TableView *, const kit::IndexPath &indexPath) {
    // Each row's key is its model's id rather than its position in items.
    return kit::keyAt(items, indexPath.row, &ChangePwdBodyModel::id);
}

void ChangeSuccessController::confirmBtnClicked() {
    // The closure is copied into the completion, so it runs from that copy after the page is
    // dismissed. It does not reach back through this controller, which may no longer exist by
    // then.
    std::function<void()> handle = confirmHanle;
    dismiss(true, [handle] {
        if (handle)
            handle();
    });
}
