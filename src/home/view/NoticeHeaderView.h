#pragma once

#include "home/model/HomeAnnouncementsModel.h"
#include "home/view/SelectableTitleBtn.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

// The announcement categories as equal-width buttons across the screen, a short rule in the theme colour
// under the selected one.
class NoticeHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 44;
    static constexpr qreal lineWidth = 25;
    static constexpr qreal lineHeight = 2;
    static constexpr qreal titleFontSize = 13;

    explicit NoticeHeaderView(QWidget *parent = nullptr);

    QList<HomeAnnouncementsSectionModel> sections() const { return m_sections; }
    // Adds a button per category and selects the first; set once.
    void setSections(const QList<HomeAnnouncementsSectionModel> &sections);
    void setSectionClicked(std::function<void(const HomeAnnouncementsSectionModel &)> clicked) {
        m_sectionClicked = std::move(clicked);
    }

    qreal btnW() const { return m_btnW; }
    QList<SelectableTitleBtn *> buttons() const;
    SelectableTitleBtn *selectedBtn() const { return m_selectedBtn; }
    QWidget *line() const { return m_line; }

private:
    void btnClickedWithBtn(SelectableTitleBtn *button);
    void selectButton(SelectableTitleBtn *button);

    QList<HomeAnnouncementsSectionModel> m_sections;
    std::function<void(const HomeAnnouncementsSectionModel &)> m_sectionClicked;
    QList<SelectableTitleBtn *> m_buttons;
    QPointer<SelectableTitleBtn> m_selectedBtn;
    QWidget *m_line = nullptr;
    qreal m_btnW = 0;
};
