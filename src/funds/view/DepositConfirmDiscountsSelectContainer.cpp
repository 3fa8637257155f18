/*
 * A rounded white text field whose own text is invisible; tapping it or its arrow raises a
 * PickerWheel of promotions. The wheel asks offer() for its content on each reload, so setItems,
 * setLoadFailed and askAgain change m_items or m_load and then call reload. m_selectIndex follows
 * the wheel as it turns. m_chosen, m_chosenIndex and m_promoCmsId change only in chooseSelected,
 * which the keyboard bar's done button runs; the label and the link then show the chosen
 * promotion.
 */
#include "DepositConfirmDiscountsSelectContainer.h"

#include "app/model/Theme.h"
#include "app/view/EndKeyboardView.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace kit::anchors;

namespace {
constexpr qreal cornerRadius = 10;
constexpr qreal leftShare = 0.75;
constexpr qreal inset = 10;
constexpr int arrowSide = 16;
// Shown in the label until a choice is made, and used as the prefix of the accessible name.
const QString placeholderTitle = QStringLiteral("选择优惠");
} // namespace

DepositConfirmDiscountsSelectContainer::DepositConfirmDiscountsSelectContainer(QWidget *parent)
    : BaseTextField(parent) {
    setObjectName(QStringLiteral("discountsSelectContainer"));
    setAccessibleName(placeholderTitle);
    // The field never shows text of its own: no caret, nothing to type.
    ThemeControls::setTextColor(this, Theme::clear());
    makeViews();
    // Each opening starts on the promotion chosen last (the first one before any choice).
    m_pickerView = PickerWheel::attach(this, [this] { return offer(); }, {});
    // Negative indices are ignored, so m_selectIndex keeps the last real row.
    connect(m_pickerView, &PickerWheel::selectedIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_selectIndex = index;
    });
    // The name stands in the label, never as the field's text.
    if (EndKeyboardView *bar = endKeyboardView())
        bar->doneClicked = [this] { chooseSelected(); };
}

PickerWheel::Offer DepositConfirmDiscountsSelectContainer::offer() {
    PickerWheel::Offer offer;
    for (const Promotion &item : m_items)
        offer.options.append({item ? item->promoCmsId : QString(), item ? item->promoName : QString()});
    // Before any choice the key is empty and the index is 0.
    offer.chosenKey = m_chosen ? m_chosen->promoCmsId : QString();
    offer.chosenIndex = m_chosenIndex;
    switch (m_load) {
    case Load::Waiting:
        offer.waitReason = QStringLiteral("正在获取优惠列表，请稍候");
        // While waiting, the offer returns before the retry action is added, so no retry is
        // offered while a request is out.
        return offer;
    case Load::Failed:
        offer.waitReason = QStringLiteral("未能获取优惠列表");
        break;
    case Load::Answered:
        offer.waitReason = QStringLiteral("暂无可选优惠");
        break;
    }
    if (fetchAgain) {
        offer.actionTitle = QStringLiteral("重新获取");
        offer.action = [this] { askAgain(); };
    }
    return offer;
}

void DepositConfirmDiscountsSelectContainer::askAgain() {
    // The state turns Waiting and the wheel reloads before the request goes out, so an answer that
    // comes back synchronously through setItems or setLoadFailed is not overwritten afterwards.
    m_load = Load::Waiting;
    m_pickerView->reload();
    if (fetchAgain)
        fetchAgain();
}

void DepositConfirmDiscountsSelectContainer::makeViews() {
    m_leftContainer = new QWidget(this);
    m_leftContainer->setObjectName(QStringLiteral("leftContainer"));
    m_leftBtn = new QPushButton(QStringLiteral("显示详情"), m_leftContainer);
    m_leftBtn->setObjectName(QStringLiteral("leftBtn"));
    QFont link = Theme::font(Theme::TextStyle::Callout);
    link.setUnderline(true);
    ThemeControls::styleBareButton(m_leftBtn, link, Theme::themeColor());
    m_leftBtn->setCursor(Qt::PointingHandCursor);
    // Hidden until chooseSelected, because before a choice there are no details to show.
    m_leftBtn->hide();
    connect(m_leftBtn, &QPushButton::clicked, this, &DepositConfirmDiscountsSelectContainer::leftBtnClicked);
    m_leftLbl = ThemeControls::label(placeholderTitle, Theme::font(Theme::TextStyle::Callout), Theme::black(),
                                     m_leftContainer);
    m_leftLbl->setObjectName(QStringLiteral("leftLbl"));
    m_rightBtn = new QPushButton(this);
    m_rightBtn->setObjectName(QStringLiteral("rightBtn"));
    m_rightBtn->setAccessibleName(placeholderTitle);
    m_rightBtn->setIcon(
        QIcon(kit::Images::pixmap(QStringLiteral("DownArrowGray"), QSize(arrowSide, arrowSide))));
    m_rightBtn->setIconSize(QSize(arrowSide, arrowSide));
    m_rightBtn->setFocusPolicy(Qt::NoFocus);
    // The arrow is the pointer's way to the wheel: the keys reach the same press on the field itself.
    m_rightBtn->setFocusProxy(this);
    ThemeControls::styleTrailingImageButton(m_rightBtn);
    connect(m_rightBtn, &QPushButton::clicked, this,
            &DepositConfirmDiscountsSelectContainer::rightBtnClicked);

    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    // The left part takes 75% of the field's width; at 300 wide it spans 0–225, and the arrow
    // button fills 225–290, leaving a 10-point inset on the right.
    layout->place(m_leftContainer)
        .left(leftOf(this))
        .top(topOf(this))
        .bottom(bottomOf(this))
        .width(widthOf(this) * leftShare);
    layout->place(m_leftBtn).centerY(centerYOf(m_leftContainer)).right(rightOf(m_leftContainer));
    // The label runs from 10 points inside the left edge to 10 points before the link, so the two
    // never overlap.
    layout->place(m_leftLbl)
        .centerY(centerYOf(m_leftContainer))
        .left(leftOf(m_leftContainer) + inset)
        .right(leftOf(m_leftBtn) - inset);
    layout->place(m_rightBtn)
        .left(rightOf(m_leftContainer))
        .right(rightOf(this) - inset)
        .top(topOf(this))
        .bottom(bottomOf(this));
}

void DepositConfirmDiscountsSelectContainer::setItems(const QList<Promotion> &items) {
    m_items = items;
    // Any list, an empty one included, counts as an answer; an empty one gets the 暂无可选优惠 reason.
    m_load = Load::Answered;
    m_pickerView->reload();
}

// Promotions listed before stay on the wheel.
void DepositConfirmDiscountsSelectContainer::setLoadFailed() {
    // When no answer has come yet, or the answer had no promotions, the state still turns Failed,
    // so the wheel shows the failure reason and the retry.
    if (m_load == Load::Answered && !m_items.isEmpty())
        return;
    m_load = Load::Failed;
    m_pickerView->reload();
}

void DepositConfirmDiscountsSelectContainer::rightBtnClicked() {
    openInputPanel();
}

// The promotion the label names, also after the wheel was turned and then cancelled.
void DepositConfirmDiscountsSelectContainer::leftBtnClicked() {
    if (clicked && m_chosen)
        clicked(m_chosen);
}

void DepositConfirmDiscountsSelectContainer::chooseSelected() {
    const int index = m_pickerView->selectedIndex();
    // An out-of-range or null row, such as index 0 of an empty list, leaves the previous choice
    // untouched and emits nothing.
    if (index < 0 || index >= m_items.size() || !m_items.at(index))
        return;
    m_selectIndex = index;
    m_chosenIndex = index;
    m_chosen = m_items.at(index);
    m_leftLbl->setText(m_chosen->promoName);
    m_leftBtn->show();
    m_promoCmsId = m_chosen->promoCmsId;
    setAccessibleName(placeholderTitle + QStringLiteral("：") + m_chosen->promoName);
    // Emitted only after the label, the link, the id and the accessible name all show the new
    // choice, so listeners read a consistent state.
    Q_EMIT promotionChosen();
}

void DepositConfirmDiscountsSelectContainer::paintBackground(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::white());
    // A white rounded shape over the whole rect, with radius 10 in both directions.
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}
