#pragma once

#include "app/view/SegmentBar.h"
#include "home/model/HomeAnnouncementsModel.h"
#include "home/view/SelectableTitleBtn.h"

#include <QList>
#include <functional>

// The announcement categories as equal-width buttons across the screen, a short rule in the theme colour
// under the selected one.
class NoticeHeaderView : public SegmentBar {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;
    static constexpr qreal lineWidth = 25;
    static constexpr qreal lineHeight = 2;

    explicit NoticeHeaderView(QWidget *parent = nullptr);

    QList<HomeAnnouncementsSectionModel> sections() const { return m_sections; }
    // Adds a button per category and selects the first; set once.
    void setSections(const QList<HomeAnnouncementsSectionModel> &sections);
    void setSectionClicked(std::function<void(const HomeAnnouncementsSectionModel &)> clicked) {
        m_sectionClicked = std::move(clicked);
    }

    qreal btnW() const { return m_btnW; }
    QList<SelectableTitleBtn *> buttons() const;
    SelectableTitleBtn *selectedBtn() const;
    QWidget *line() const { return underline(); }

private:
    void sectionPressed(int index);

    QList<HomeAnnouncementsSectionModel> m_sections;
    std::function<void(const HomeAnnouncementsSectionModel &)> m_sectionClicked;
    qreal m_btnW = 0;
};
