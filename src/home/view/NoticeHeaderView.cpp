/*
 * Builds the announcement category bar on the shared segment bar. It sets up a look with a
 * full-length underline of fixed size, makes one button per section title, and forwards each press
 * to the registered callback as the matching section. setSections stores the sections before it
 * makes the buttons, because sectionPressed looks sections up by index. It then selects and
 * reports the first section straight away, so the callback must be set before the sections are.
 */
#include "NoticeHeaderView.h"

#include "app/view/ScreenMetrics.h"

namespace {
// The look is the underlined style, stretched to fill the bar's length. Its height and underline
// size come from the view's constants.
SegmentBar::Look categoryBar() {
    SegmentBar::Look look = SegmentBar::underlined();
    look.textStyle = Theme::TextStyle::Body;
    look.thickness = NoticeHeaderView::barHeight;
    look.fillsLength = true;
    look.underlineWidth = NoticeHeaderView::lineWidth;
    look.underlineHeight = NoticeHeaderView::lineHeight;
    look.centresSelected = false;
    return look;
}
} // namespace

NoticeHeaderView::NoticeHeaderView(QWidget *parent) : SegmentBar(categoryBar(), parent) {
    setObjectName(QStringLiteral("noticeHeaderView"));
    setSegmentNamePrefix(QStringLiteral("noticeHeaderBtn"));
    underline()->setObjectName(QStringLiteral("noticeHeaderLine"));
    // Every press goes through sectionPressed, which ignores an index with no stored section.
    setPressed([this](int index) { sectionPressed(index); });
}

// setSections adds only SelectableTitleBtn segments, which is why the downcast holds.
QList<SelectableTitleBtn *> NoticeHeaderView::buttons() const {
    QList<SelectableTitleBtn *> all;
    for (SegmentButton *segment : segments())
        all.append(static_cast<SelectableTitleBtn *>(segment));
    return all;
}

SelectableTitleBtn *NoticeHeaderView::selectedBtn() const {
    return static_cast<SelectableTitleBtn *>(segment(selectedIndex()));
}

void NoticeHeaderView::setSections(const QList<HomeAnnouncementsSectionModel> &sections) {
    m_sections = sections;
    // With an empty list, the stored sections become empty, but no buttons are made and m_btnW
    // keeps its earlier value.
    if (sections.isEmpty())
        return;
    // Each button gets an equal share of the screen width. For example, a 375-wide screen with
    // three sections gives 125 per button.
    m_btnW = screenWidth() / qreal(sections.size());
    QList<SegmentButton *> made;
    for (const HomeAnnouncementsSectionModel &section : sections)
        made.append(new SelectableTitleBtn(section.title, Theme::TextStyle::Body));
    setSegments(made, 0);
    // Reports the first section to the callback as the initial choice.
    sectionPressed(0);
}

void NoticeHeaderView::sectionPressed(int index) {
    // Nothing happens without a callback or when the index falls outside the stored sections.
    if (m_sectionClicked && index >= 0 && index < m_sections.size())
        m_sectionClicked(m_sections.at(index));
}
