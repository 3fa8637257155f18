/*
 * Describes announcements as JSON-mapped structs. Each section holds a title and a list of shared
 * announcement pointers. Each struct's jsonFields table pairs JSON keys with members for the
 * mapper, which reads sections and their items through these tables.
 */
#pragma once

#include "platform/core/JsonMapper.h"

#include <memory>

// One announcement; shared by reference so the announcement list can keep its row height.
struct HomeAnnouncementsModel {
    QString title;
    QString content;
    QString start_date;
    // Unlike the text fields, height has a default of 0; it is also mapped from the "height" key.
    double height = 0;

    static const QList<kit::JsonField<HomeAnnouncementsModel>> &jsonFields() {
        using M = HomeAnnouncementsModel;
        // A function-local static, built on the first call and reused by every later decode.
        static const QList<kit::JsonField<M>> fields = {
            kit::field("title", &M::title),
            kit::field("content", &M::content),
            kit::field("start_date", &M::start_date),
            kit::field("height", &M::height),
        };
        return fields;
    }
};

// One announcement category with its announcements.
struct HomeAnnouncementsSectionModel {
    QString title;
    // Shared pointers mean a change made through one holder, such as a new height, is seen by
    // every list holding that announcement.
    QList<std::shared_ptr<HomeAnnouncementsModel>> items;

    static const QList<kit::JsonField<HomeAnnouncementsSectionModel>> &jsonFields() {
        using M = HomeAnnouncementsSectionModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("title", &M::title),
            kit::field("items", &M::items),
        };
        return fields;
    }
};
