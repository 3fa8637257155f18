/*
 * Builds the bar of game types as a scrolling segment bar inside a collection header, and ties its
 * selection to a type key rather than an index. setCategories hands the bar the keys and names
 * with the key last marked, then marks that key again. setSelectedType stores the key and moves
 * the bar only when the index differs. A press looks the index up in the types, records its key
 * and passes it to the clicked callback. The static widths share lblW, so the bar's narrowest
 * segment and buttonWidth agree.
 */
#include "GameHeaderView.h"

#include "app/model/Theme.h"
#include "app/view/ScreenMetrics.h"
#include "home/view/SelectableTitleBtn.h"
#include "platform/core/ListItems.h"
#include "platform/ui/AnchorLayout.h"

#include <QFontMetricsF>

namespace {
// Segments are at least lblW long and the bar is barHeight thick; the selected segment is not
// scrolled to the centre.
SegmentBar::Look typeBar() {
    SegmentBar::Look look = SegmentBar::underlined();
    look.thickness = GameHeaderView::barHeight;
    look.minimumLength = GameHeaderView::lblW();
    look.titlePadding = GameHeaderView::margin;
    look.underlineHeight = GameHeaderView::underlineHeight;
    look.centresSelected = false;
    return look;
}
} // namespace

GameHeaderView::GameHeaderView(QWidget *parent) : kit::CollectionViewCell(parent) {
    setObjectName(QStringLiteral("gameHeaderView"));
    // Inside the grid, widgets inherit the scroll area's Base role: these paint their own Window colour.
    setBackgroundRole(QPalette::Window);
    setBackgroundColor(Theme::white());
    m_typeBar = new SegmentBar(typeBar(), contentView());
    m_typeBar->setObjectName(QStringLiteral("gameTypeBar"));
    m_typeBar->setSegmentNamePrefix(QStringLiteral("gameTypeBtn"));
    m_typeBar->underline()->setObjectName(QStringLiteral("gameTypeUnderline"));
    m_typeBar->setPressed([this](int index) { typePressed(index); });
    using namespace kit::anchors;
    kit::AnchorLayout::of(contentView())
        ->place(m_typeBar)
        .left(leftOf(contentView()))
        .top(topOf(contentView()))
        .bottom(bottomOf(contentView()))
        .width(screenWidth());
}

kit::ScrollView *GameHeaderView::scrollView() const {
    return m_typeBar;
}

// The casts rely on the segment factory in setCategories, which builds SelectableTitleBtn
// segments.
QList<SelectableTitleBtn *> GameHeaderView::buttons() const {
    QList<SelectableTitleBtn *> all;
    for (SegmentButton *segment : m_typeBar->segments())
        all.append(static_cast<SelectableTitleBtn *>(segment));
    return all;
}

SelectableTitleBtn *GameHeaderView::selectedBtn() const {
    return static_cast<SelectableTitleBtn *>(m_typeBar->segment(m_typeBar->selectedIndex()));
}

QWidget *GameHeaderView::underline() const {
    return m_typeBar->underline();
}

qreal GameHeaderView::lblW() {
    // With a 390-wide screen: (390 - 30) * 0.25 = 90.
    return (screenWidth() - 30) * 0.25;
}

qreal GameHeaderView::buttonWidth(qreal titleWidth) {
    // On that screen a 100-wide title gets max(90, 120) = 120, and a 40-wide one gets the floor of
    // 90.
    return qMax(lblW(), titleWidth + 2 * margin);
}

qreal GameHeaderView::buttonWidth(const QString &title) {
    // Measured in the Callout font, the one each segment button is built with in setCategories.
    const QFontMetricsF metrics(Theme::font(Theme::TextStyle::Callout));
    return buttonWidth(metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, title).width());
}

void GameHeaderView::setCategories(const QList<Category> &categories) {
    m_categories = categories;
    QStringList keys;
    QStringList names;
    for (const Category &category : categories) {
        keys.append(category.key);
        names.append(category.name);
    }
    m_typeBar->setKeyedSegments(keys, names, m_selectedType, [this](int index) {
        return new SelectableTitleBtn(m_categories.at(index).name, Theme::TextStyle::Callout);
    });
    setSelectedType(m_selectedType);
}

void GameHeaderView::setSelectedType(const QString &key) {
    m_selectedType = key;
    // The bar is moved only when the key's index differs from the one it already marks.
    if (m_typeBar->selectedIndex() != indexOf(key))
        m_typeBar->setSelectedIndex(indexOf(key));
}

int GameHeaderView::indexOf(const QString &key) const {
    for (int i = 0; i < m_categories.size(); ++i)
        if (m_categories.at(i).key == key)
            return i;
    return -1;
}

void GameHeaderView::typePressed(int index) {
    const std::optional<Category> type = kit::itemAt(m_categories, index);
    if (!type)
        return;
    // Stored before the callback, so a setCategories that runs from it keeps the pressed type
    // marked; an index outside the types is dropped.
    m_selectedType = type->key;
    if (m_clicked)
        m_clicked(type->key);
}
