#include "DepositHeaderView.h"

#include "DepositHeaderBtn.h"
#include "app/model/Theme.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/ThemeControls.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ViewStyle.h"

#include <QLabel>

#include <cmath>

using namespace kit::anchors;

namespace {
constexpr Theme::TextStyle titleStyle = Theme::TextStyle::Callout;

// Each edge snapped down to a whole pixel, so that neighbours never overlap.
QRect pixelFrame(const QRectF &frame) {
    const int left = int(std::floor(frame.left()));
    const int top = int(std::floor(frame.top()));
    return QRect(left, top, int(std::floor(frame.right())) - left, int(std::floor(frame.bottom())) - top);
}
} // namespace

DepositHeaderView::DepositHeaderView(QWidget *parent) : QWidget(parent) {
    kit::ViewStyle::setBackgroundColor(this, Theme::appBackgroundColor());
    m_lbl =
        ThemeControls::label(QStringLiteral("选择支付方式"), Theme::font(titleStyle), Theme::black(), this);
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("container"));
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_lbl).top(topOf(this) + margin).left(leftOf(this) + margin);
    layout->place(m_container)
        .top(bottomOf(m_lbl) + margin)
        .left(leftOf(m_lbl))
        .right(rightOf(this) - margin)
        .bottom(bottomOf(this) - margin);
}

qreal DepositHeaderView::btnWH() {
    static const qreal side = (screenWidth() - 2 * margin - space * (columns - 1)) / columns;
    return side;
}

qreal DepositHeaderView::viewH() const {
    const qreal top = 2 * margin + Theme::pointSize(titleStyle);
    if (m_items.isEmpty())
        return top;
    const qsizetype rows = (m_items.size() - 1) / columns + 1;
    return top + (margin + btnWH()) * qreal(rows);
}

QList<DepositHeaderBtn *> DepositHeaderView::buttons() const {
    return m_container->findChildren<DepositHeaderBtn *>(QString(), Qt::FindDirectChildrenOnly);
}

// An empty list empties the grid too: the header then shows no category that the table no longer has.
void DepositHeaderView::setItems(const QList<DepositBodySectionModel> &items) {
    m_items = items;
    rebuildGrid();
}

void DepositHeaderView::rebuildGrid() {
    for (DepositHeaderBtn *button : buttons())
        delete button;
    m_selectedBtn = nullptr;
    const qreal side = btnWH();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const DepositBodySectionModel &item = m_items.at(i);
        auto *button = new DepositHeaderBtn(item.title, item.icon, m_container);
        button->setProperty("tag", int(i));
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnClickedWithBtn(button); });
        const qreal column = qreal(i % columns);
        const qreal row = qreal(i / columns);
        button->setGeometry(pixelFrame(QRectF(column * (side + space), row * (side + margin), side, side)));
        button->show();
    }
    if (DepositHeaderBtn *first = buttons().value(0))
        btnClickedWithBtn(first);
}

void DepositHeaderView::btnClickedWithBtn(DepositHeaderBtn *button) {
    if (m_selectedBtn)
        m_selectedBtn->setSelected(false);
    button->setSelected(true);
    m_selectedBtn = button;
    if (clicked)
        clicked(button->property("tag").toInt());
}
