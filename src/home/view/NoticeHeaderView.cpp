#include "NoticeHeaderView.h"

#include "app/model/Theme.h"
#include "app/view/ScreenMetrics.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ViewStyle.h"

using namespace kit::anchors;

NoticeHeaderView::NoticeHeaderView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("noticeHeaderView"));
    setFixedHeight(int(barHeight));
    // Inside the list, widgets inherit the scroll area's Base role: these paint their own Window colour.
    setBackgroundRole(QPalette::Window);
    kit::ViewStyle::setBackgroundColor(this, Theme::white());
    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("noticeHeaderLine"));
    m_line->setBackgroundRole(QPalette::Window);
    kit::ViewStyle::setBackgroundColor(m_line, Theme::themeColor());
    // Centred on the header's left edge until a button is selected.
    kit::AnchorLayout::of(this)
        ->place(m_line)
        .size({lineWidth, lineHeight})
        .bottom(bottomOf(this))
        .centerX(leftOf(this));
}

QList<SelectableTitleBtn *> NoticeHeaderView::buttons() const {
    return m_buttons;
}

void NoticeHeaderView::setSections(const QList<HomeAnnouncementsSectionModel> &sections) {
    m_sections = sections;
    if (sections.isEmpty())
        return;
    m_btnW = screenWidth() / qreal(sections.size());
    kit::AnchorLayout *layout = kit::AnchorLayout::of(this);
    for (int i = 0; i < sections.size(); ++i) {
        auto *button = new SelectableTitleBtn(sections.at(i).title, titleFontSize, this);
        button->setObjectName(QStringLiteral("noticeHeaderBtn%1").arg(i));
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnClickedWithBtn(button); });
        button->show();
        m_buttons.append(button);
        layout->place(button)
            .left(leftOf(this) + m_btnW * i)
            .top(topOf(this))
            .bottom(bottomOf(this))
            .width(m_btnW);
        if (i == 0)
            selectButton(button);
    }
    m_line->raise();
}

void NoticeHeaderView::btnClickedWithBtn(SelectableTitleBtn *button) {
    selectButton(button);
}

void NoticeHeaderView::selectButton(SelectableTitleBtn *button) {
    const int index = int(m_buttons.indexOf(button));
    kit::AnchorLayout::of(this)->setConstant(m_line, kit::Edge::CenterX, m_btnW * index + m_btnW / 2);
    if (m_selectedBtn && m_selectedBtn != button)
        m_selectedBtn->setSelected(false);
    button->setSelected(true);
    m_selectedBtn = button;
    if (m_sectionClicked && index >= 0 && index < m_sections.size())
        m_sectionClicked(m_sections.at(index));
}
