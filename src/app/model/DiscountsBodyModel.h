/*
 * Describes one promotion mapped from JSON, together with view state that mapping never sets.
 */
#pragma once

#include "platform/core/JsonMapper.h"

// One promotion; shared by reference because the promotions tab keeps a card's state in it.
struct DiscountsBodyModel {
    QString promoDescription;
    QString promoDetails;
    QString promoName;
    bool promo_category_name = false;
    QString promoCmsId;
    QString promo_code;
    QString promo_image;
    QString status;
    QString tag_as_new_flag;
    // These four layout and selection fields are missing from jsonFields, so mapping leaves them
    // at 0 and false for the tab to write.
    double cellHeight = 0;
    double wkHeight = 0;
    double headerHeight = 0;
    bool isSelected = false;

    static const QList<kit::JsonField<DiscountsBodyModel>> &jsonFields() {
        using M = DiscountsBodyModel;
        // The key promo_cms_id maps to promoCmsId; every other key matches its member's name.
        static const QList<kit::JsonField<M>> fields = {
            kit::field("promoDescription", &M::promoDescription),
            kit::field("promoDetails", &M::promoDetails),
            kit::field("promoName", &M::promoName),
            kit::field("promo_category_name", &M::promo_category_name),
            kit::field("promo_cms_id", &M::promoCmsId),
            kit::field("promo_code", &M::promo_code),
            kit::field("promo_image", &M::promo_image),
            kit::field("status", &M::status),
            kit::field("tag_as_new_flag", &M::tag_as_new_flag),
        };
        return fields;
    }
};
