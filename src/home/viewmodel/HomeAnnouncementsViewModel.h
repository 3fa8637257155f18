/*
 * Declares the announcements request, sent as a POST. Its result handler passes the reply to
 * decodeAnnouncements, which fills modelData with both the per-category sections and the flat
 * list.
 */
#pragma once

#include "app/network/NetworkRequestable.h"
#include "home/model/HomeAnnouncementsModel.h"

// "announcements": the announcements by category, and all of them in one list.
class HomeAnnouncementsViewModel : public NetworkRequestable {
public:
    struct Announcements {
        QList<HomeAnnouncementsSectionModel> sections;
        QList<std::shared_ptr<HomeAnnouncementsModel>> items;
    };

    HomeAnnouncementsViewModel()
        : NetworkRequestable(QStringLiteral("announcements"), true, RequestMethod::POST) {}

    Announcements modelData;

    RequestOutcome decodeAnnouncements(const kit::Json &result);

protected:
    RequestOutcome handleResult(const kit::Json &result) override { return decodeAnnouncements(result); }
};
