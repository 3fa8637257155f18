#pragma once

#include "app/view/BaseTableController.h"
#include "home/model/HomeAnnouncementsModel.h"

#include <QList>
#include <QPointer>

class NoticeHeaderView;

// "最新公告": the announcements the home screen holds, one category at a time, as cards of wrapped text.
class NoticeController : public BaseTableController {
    Q_OBJECT
public:
    explicit NoticeController(QObject *parent = nullptr);

    QList<HomeAnnouncementsSectionModel> sections() const { return m_sections; }
    // The categories shown, also handed to the category buttons; the table is reloaded.
    void setSections(const QList<HomeAnnouncementsSectionModel> &sections);

    NoticeHeaderView *headerView();
    const HomeAnnouncementsSectionModel &selectedSection() const { return m_selectedSection; }

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    std::optional<qreal> heightForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<HomeAnnouncementsModel> itemAt(int row) const;
    void showSection(const HomeAnnouncementsSectionModel &section);

    QList<HomeAnnouncementsSectionModel> m_sections;
    HomeAnnouncementsSectionModel m_selectedSection;
    QPointer<NoticeHeaderView> m_headerView;
};
