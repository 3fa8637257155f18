/*
 * Builds the category bar as a capsule segment bar with its own height, margins and background,
 * and fills it from the section list by id. Each segment it needs is made as a DiscountsHeaderBtn
 * named after its section.
 */
#include "DiscountsHeaderView.h"

#include "DiscountsHeaderBtn.h"

namespace {
SegmentBar::Look capsuleBar() {
    SegmentBar::Look look = SegmentBar::capsules();
    look.thickness = DiscountsHeaderView::barHeight;
    // The same margin goes before the first button, between buttons and after the last one.
    look.leading = look.spacing = look.trailing = DiscountsHeaderView::margin;
    // The bar's own white stays under the table's background, as the promotions tab has always shown it.
    look.background = QColor();
    return look;
}
} // namespace

DiscountsHeaderView::DiscountsHeaderView(QWidget *parent) : SegmentBar(capsuleBar(), parent) {
    setObjectName(QStringLiteral("discountsHeaderView"));
    setBackgroundColor(Theme::white());
    setSegmentNamePrefix(QStringLiteral("discountsHeaderBtn"));
}

// The cast relies on the segments having been made by the factory in setSections, which creates
// DiscountsHeaderBtn objects.
QList<DiscountsHeaderBtn *> DiscountsHeaderView::buttons() const {
    QList<DiscountsHeaderBtn *> all;
    for (SegmentButton *segment : segments())
        all.append(static_cast<DiscountsHeaderBtn *>(segment));
    return all;
}

// ids and names are built in step, so index i in both lists belongs to sections[i]. The factory
// uses that same index to title a new button. If the id "c" is gone from ids ["a", "b"], the first
// category is marked and the replacement is handed back.
std::optional<kit::KeptChoice::Replaced>
DiscountsHeaderView::setSections(const QList<DiscountsBodySectionModel> &sections,
                                 const QString &selectedId) {
    m_sections = sections;
    QStringList ids;
    QStringList names;
    for (const DiscountsBodySectionModel &section : sections) {
        ids.append(section.id);
        names.append(section.name);
    }
    return setKeyedSegments(ids, names, selectedId, [&sections](int index) {
        return new DiscountsHeaderBtn(sections.at(index).name);
    });
}
