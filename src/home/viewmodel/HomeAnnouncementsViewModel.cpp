/*
 * Decodes the announcements reply into two forms. One is a section per category, in the order of
 * the reply's "cats" list. The other is a flat list of every announcement.
 */
#include "HomeAnnouncementsViewModel.h"

namespace {
// Gives nothing unless the value is an array made only of strings. A single non-string entry
// rejects the whole list.
std::optional<QStringList> textList(const kit::Json &value) {
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue &entry : value.array()) {
        if (!entry.isString())
            return std::nullopt;
        texts.append(entry.toString());
    }
    return texts;
}

// Collects, in list order, the object entries whose "category" equals this category, and skips
// anything else. Each section decodes its own copies, separate from the flat list. A category
// named twice yields two equal sections.
HomeAnnouncementsSectionModel sectionFor(const QString &category, const QJsonArray &list) {
    HomeAnnouncementsSectionModel section;
    section.title = category;
    for (const QJsonValue &entry : list)
        if (entry.isObject() && kit::Json(entry)["category"].string() == category)
            section.items.append(
                std::make_shared<HomeAnnouncementsModel>(kit::fromJson<HomeAnnouncementsModel>(entry)));
    return section;
}
} // namespace

RequestOutcome HomeAnnouncementsViewModel::decodeAnnouncements(const kit::Json &result) {
    const kit::Json list = result["list"];
    const std::optional<QStringList> categories = textList(result["cats"]);
    // A list that is not an array, or an unusable category list, rejects the reply before
    // modelData is touched.
    if (!list.isArray() || !categories)
        return RequestOutcome::unusable();
    QList<HomeAnnouncementsSectionModel> sections;
    for (const QString &category : *categories)
        sections.append(sectionFor(category, list.array()));
    // The sections are stored before the flat list is decoded. If decoding then fails, the new
    // sections stay next to the earlier items.
    modelData.sections = sections;
    const auto items = kit::listFromJson<std::shared_ptr<HomeAnnouncementsModel>>(list);
    if (!items)
        return RequestOutcome::unusable();
    modelData.items = *items;
    return succeeded();
}
