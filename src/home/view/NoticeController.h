#pragma once

#include "app/view/BaseTableController.h"
#include "home/model/HomeAnnouncementsModel.h"

#include <QList>

// The announcements by category.
class NoticeController : public BaseTableController {
    Q_OBJECT
public:
    explicit NoticeController(QObject *parent = nullptr);

    QList<HomeAnnouncementsSectionModel> sections() const { return m_sections; }
    // The categories shown, also handed to the category buttons; the table is reloaded.
    void setSections(const QList<HomeAnnouncementsSectionModel> &sections) { m_sections = sections; }

private:
    QList<HomeAnnouncementsSectionModel> m_sections;
};
