/*
 * Maps a carousel banner's JSON into HomeBannerModel. Its game member is filled from the nested
 * "game" object through HomeBannerGameModel's own field table. Several members are read from keys
 * with other names: "goto_lobby", "gametype", "link_target" and "banner_img_url".
 */
#pragma once

#include "platform/core/JsonMapper.h"

// The game a banner leads to (the field name keeps its three b).
struct HomeBannerGameModel {
    // Read from "goto_lobby"; false until a decode sets it.
    bool isLobbby = false;
    // Like the banner's id, a 64-bit integer starting at 0.
    qint64 platformId = 0;
    QString type;

    static const QList<kit::JsonField<HomeBannerGameModel>> &jsonFields() {
        using M = HomeBannerGameModel;
        static const QList<kit::JsonField<M>> fields = {
            kit::field("goto_lobby", &M::isLobbby),
            kit::field("platform_id", &M::platformId),
            kit::field("gametype", &M::type),
        };
        return fields;
    }
};

// One banner of the home page's carousel.
struct HomeBannerModel {
    qint64 id = 0;
    QString title;
    QString description;
    QString link;
    QString target;
    QString updatedOn;
    QString url;
    // Mapped as a whole nested object, using HomeBannerGameModel::jsonFields.
    HomeBannerGameModel game;

    static const QList<kit::JsonField<HomeBannerModel>> &jsonFields() {
        using M = HomeBannerModel;
        // Built once on the first call and shared by every decode of a banner.
        static const QList<kit::JsonField<M>> fields = {
            kit::field("id", &M::id),
            kit::field("title", &M::title),
            kit::field("description", &M::description),
            kit::field("link", &M::link),
            kit::field("link_target", &M::target),
            kit::field("updatedOn", &M::updatedOn),
            kit::field("banner_img_url", &M::url),
            kit::field("game", &M::game),
        };
        return fields;
    }
};
