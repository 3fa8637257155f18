/*
 * Turns a "listPromos2" result into the promotion sections held in modelData. For the deposit
 * forms (isDeposit 1) every promotion goes into one section that has only "items". Otherwise each
 * category object that has promotions becomes a section: its own fields plus an "items" array,
 * kept in the order of the categories.
 */
#include "DiscountsBodyViewModel.h"

namespace {
QJsonArray promotionsOf(const QJsonArray &promos, const QString &categoryId) {
    QJsonArray collected;
    for (const QJsonValue &promo : promos)
        if (kit::Json(promo)["promo_category"].string() == categoryId)
            collected.append(promo);
    return collected;
}

QJsonArray sectionsByCategory(const QJsonArray &promos, const QJsonArray &categories) {
    QJsonArray sections;
    for (const QJsonValue &category : categories) {
        if (!category.isObject())
            continue;
        const QJsonArray items = promotionsOf(promos, kit::Json(category)["id"].string());
        // Categories without promotions are dropped, so 5 categories with promotions in only 2 of
        // them give 2 sections.
        if (items.isEmpty())
            continue;
        QJsonObject section = category.toObject();
        section.insert(QStringLiteral("items"), items);
        sections.append(section);
    }
    return sections;
}
} // namespace

RequestOutcome DiscountsBodyViewModel::decodePromotions(const kit::Json &result) {
    const QJsonArray promos = result["promos"].array();
    // Any isDeposit other than 1, 0 included, groups the promotions by category.
    const QJsonArray sections = isDeposit == 1 ? QJsonArray{QJsonObject{{QStringLiteral("items"), promos}}}
                                               : sectionsByCategory(promos, result["categories"].array());
    modelData = kit::JsonConvert<QList<DiscountsBodySectionModel>>::read(kit::Json(sections));
    return succeeded();
}
