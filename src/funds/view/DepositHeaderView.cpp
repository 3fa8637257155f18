/*
 * Lays out the deposit header: a title label, a container holding the category grid, and a notice
 * line under the grid that takes no height while empty. setItems swaps in the new list and lets
 * the KeptChoice settle which index stays chosen. rebuildGrid then reuses buttons by key, places
 * them four to a row, selects the chosen one and deletes the buttons left over. A tap goes through
 * btnClickedWithBtn, which records the index in the choice, marks the tile and emits
 * categoryPicked. Both paths run select, which calls `clicked`. viewH is the height an owner must
 * reserve for all of this.
 */
#include "DepositHeaderView.h"

#include "DepositHeaderBtn.h"
#include "app/model/Theme.h"
#include "app/view/ScreenMetrics.h"
#include "app/view/SubmitGuard.h"
#include "app/view/SubmitHint.h"
#include "app/view/ThemeControls.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/ViewStyle.h"

#include <QHash>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace kit::anchors;

namespace {
constexpr Theme::TextStyle titleStyle = Theme::TextStyle::Callout;

// Each edge snapped down to a whole pixel, so that neighbours never overlap.
QRect pixelFrame(const QRectF &frame) {
    const int left = int(std::floor(frame.left()));
    const int top = int(std::floor(frame.top()));
    // Right and bottom are floored as well, so the width comes from the floored edges. For x 93.75
    // and width 77.5, the left edge is 93 and the right is floor(171.25) = 171, giving a width of
    // 78; the next tile's left is the floor of the same coordinate.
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
    m_notice = SubmitGuard::makeHint(this);
    m_notice->setObjectName(QStringLiteral("categoryNotice"));
    m_notice->hide();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->place(m_lbl).top(topOf(this) + margin).left(leftOf(this) + margin);
    // The notice starts pinned to the bottom with zero height. setNotice later changes its height
    // constant, and the container's bottom follows the notice's top.
    layout->place(m_notice)
        .left(leftOf(m_lbl))
        .right(rightOf(this) - margin)
        .bottom(bottomOf(this) - margin)
        .height(0);
    layout->place(m_container)
        .top(bottomOf(m_lbl) + margin)
        .left(leftOf(m_lbl))
        .right(rightOf(this) - margin)
        .bottom(topOf(m_notice));
}

qreal DepositHeaderView::btnWH() {
    // The static is computed on the first call only. With a 375 width, a margin of 15 and a space
    // of 10, the side is (375 - 30 - 30) / 4 = 78.75.
    static const qreal side = (screenWidth() - 2 * margin - space * (columns - 1)) / columns;
    return side;
}

qreal DepositHeaderView::viewH() const {
    // The title line is counted as the style's point size.
    const qreal top = 2 * margin + Theme::pointSize(titleStyle) + noticeHeight();
    if (m_items.isEmpty())
        return top;
    // This is a ceiling division: 5 items give (5 - 1) / 4 + 1 = 2 rows, and each row adds a
    // margin above it plus a button side.
    const qsizetype rows = (m_items.size() - 1) / columns + 1;
    return top + (margin + btnWH()) * qreal(rows);
}

// The line with the gap above it; the header spans the screen.
qreal DepositHeaderView::noticeHeight() const {
    if (m_notice->text().isEmpty())
        return 0;
    // The notice's width is the screen less both margins, matching the anchors right and left of
    // it.
    return margin + m_notice->heightForWidth(int(screenWidth() - 2 * margin));
}

const DepositBodySectionModel *DepositHeaderView::selectedItem() const {
    const int index = selectedIndex();
    // The index into m_buttons is also the index into m_items, because rebuildGrid appends one
    // button per item in order.
    return index >= 0 ? &m_items.at(index) : nullptr;
}

int DepositHeaderView::selectedIndex() const {
    // The QPointer reads null once its button is deleted, and indexOf gives -1 for a button no
    // longer listed.
    return m_selectedBtn ? int(m_buttons.indexOf(m_selectedBtn.data())) : -1;
}

// An empty list empties the grid too: the header then shows no category that the table no longer has.
std::optional<kit::KeptChoice::Replaced>
DepositHeaderView::setItems(const QList<DepositBodySectionModel> &items) {
    // The old list is kept because the current buttons still stand for it by position, which
    // rebuildGrid needs.
    const QList<DepositBodySectionModel> shown = std::exchange(m_items, items);
    const std::optional<kit::KeptChoice::Replaced> replaced =
        m_choice.setItems(items, &DepositBodySectionModel::key, &DepositBodySectionModel::title);
    // This runs after the choice is updated, since rebuildGrid selects m_choice.index().
    rebuildGrid(shown);
    return replaced;
}

// `shown` are the categories the buttons stand for now, in their order. Categories of one key keep their
// buttons by their turn among that key, as the choice does, and as it does, only while their number holds:
// else each of their buttons leaves, with the focus it had.
void DepositHeaderView::rebuildGrid(const QList<DepositBodySectionModel> &shown) {
    QStringList shownKeys;
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        shownKeys.append(shown.at(i).key());
    QStringList keys;
    for (const DepositBodySectionModel &item : std::as_const(m_items))
        keys.append(item.key());
    // Every button whose key kit::copiesChanged returns goes to `leaving`. The rest are pooled
    // under their key in their old order.
    const QSet<QString> retold = kit::copiesChanged(shownKeys, keys);
    QHash<QString, QList<DepositHeaderBtn *>> spare;
    QList<DepositHeaderBtn *> leaving;
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        (retold.contains(shownKeys.at(i)) ? leaving : spare[shownKeys.at(i)]).append(m_buttons.at(i));
    m_buttons.clear();
    // No tile is selected until select runs below, and every reused tile is cleared at the
    // setSelected(false) call.
    m_selectedBtn = nullptr;
    const qreal side = btnWH();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const DepositBodySectionModel &item = m_items.at(i);
        QList<DepositHeaderBtn *> &ofKey = spare[keys.at(i)];
        // takeFirst pairs the first old button of a key with the first new item of that key, the
        // second with the second, and so on.
        DepositHeaderBtn *button = ofKey.isEmpty() ? nullptr : ofKey.takeFirst();
        if (button) {
            button->setCategory(item.title, item.icon);
        } else {
            button = new DepositHeaderBtn(item.title, item.icon, m_container);
            // The lambda passes the button itself, so the index is looked up at tap time and stays
            // right after later reorders.
            connect(button, &QAbstractButton::clicked, this, [this, button] { btnClickedWithBtn(button); });
        }
        button->setSelected(false);
        const qreal column = qreal(i % columns);
        const qreal row = qreal(i / columns);
        // Item 5 lands in column 5 % 4 = 1 and row 5 / 4 = 1, at (side + space, side + margin).
        button->setGeometry(pixelFrame(QRectF(column * (side + space), row * (side + margin), side, side)));
        button->show();
        if (!m_buttons.isEmpty())
            setTabOrder(m_buttons.last(), button);
        m_buttons.append(button);
    }
    // The focus on a category that leaves goes to the one selected in its place before its button goes.
    for (const QList<DepositHeaderBtn *> &ofKey : std::as_const(spare))
        leaving.append(ofKey);
    const bool focusLeaves = std::any_of(leaving.cbegin(), leaving.cend(),
                                         [](const DepositHeaderBtn *button) { return button->hasFocus(); });
    // QList::value gives nullptr for an out-of-range index such as -1, so an empty list selects
    // nothing and calls nobody.
    if (DepositHeaderBtn *chosen = m_buttons.value(m_choice.index())) {
        select(chosen);
        if (focusLeaves)
            kit::FocusReturn(chosen).giveBack();
    }
    qDeleteAll(leaving);
}

void DepositHeaderView::btnClickedWithBtn(DepositHeaderBtn *button) {
    // The index is stored so that the next setItems can keep this category by key.
    m_choice.chooseAt(int(m_buttons.indexOf(button)));
    select(button);
    Q_EMIT categoryPicked();
}

void DepositHeaderView::select(DepositHeaderBtn *button) {
    if (m_selectedBtn)
        m_selectedBtn->setSelected(false);
    button->setSelected(true);
    m_selectedBtn = button;
    // The callback runs even when the tapped tile was already selected.
    if (clicked)
        clicked(int(m_buttons.indexOf(button)));
}

void DepositHeaderView::setNotice(const QString &text) {
    m_notice->say(text);
    m_notice->setVisible(!text.isEmpty());
    // The notice's height constant is its text height, without the gap. The container's bottom
    // moves up by the gap, so the gap sits between grid and notice; an empty text makes both zero.
    const qreal gap = text.isEmpty() ? 0 : margin;
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    layout->setConstant(m_notice, kit::Edge::Height, noticeHeight() - gap);
    layout->setConstant(m_container, kit::Edge::Bottom, -gap);
}

QString DepositHeaderView::notice() const {
    return m_notice->text();
}
