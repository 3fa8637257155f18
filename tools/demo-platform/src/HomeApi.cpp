// Home page, game lobby and promotions: public catalogue endpoints plus applying for a promotion.
#include "ApiSupport.h"

#include <QJsonObject>
#include <QUrl>

using namespace Qt::StringLiterals;
using ApiSupport::absoluteUrl;

namespace {

// This is the most games one typeGames call returns, counted from the requested offset.
constexpr int gamePageSize = 50;

ApiReply gameTypes(DemoState &state, Member *, const ApiCall &) {
    QJsonArray categories;
    // Each category's provider ids are replaced by objects built from the platform catalogue. The
    // icon stays a site-relative path, unlike banner and game pictures, which go through
    // absoluteUrl.
    for (const QJsonValue &value : state.games().value(u"categories").toArray()) {
        QJsonObject category = value.toObject();
        QJsonArray providers;
        for (const QJsonValue &id : category.value(u"providers").toArray()) {
            const QJsonObject platform = state.platform(id.toInt());
            providers.append(QJsonObject{{u"id"_s, platform.value(u"id")},
                                         {u"name"_s, platform.value(u"name")},
                                         {u"icon"_s, u"/images/platform/%1.png"_s.arg(id.toInt())},
                                         {u"status"_s, u"1"_s},
                                         {u"game_lobby"_s, platform.value(u"lobby")},
                                         {u"game_type"_s, category.value(u"code")},
                                         {u"slotDefaultIdx"_s, 0}});
        }
        category.insert(u"providers", providers);
        categories.append(category);
    }
    // A negative limit keeps every category; otherwise the tail is cut. For example, a limit of 2
    // out of 5 keeps the first two, and a limit of 0 leaves an empty list.
    while (state.gameCategoryLimit >= 0 && categories.size() > state.gameCategoryLimit)
        categories.removeLast();
    return ApiReply::ok(categories);
}

QJsonObject testBanner(int id, const QString &title, const QString &link, const QString &target,
                       const QString &baseUrl) {
    // All test banners share fixed text and time, a picture named after the id, and a game object
    // that leads to no lobby. Only the link and target set them apart.
    return QJsonObject{
        {u"id"_s, id},
        {u"title"_s, title},
        {u"description"_s, u"测试横幅"_s},
        {u"link"_s, link},
        {u"link_target"_s, target},
        {u"updatedOn"_s, u"2026-12-12 12:00:00"_s},
        {u"banner_img_url"_s, absoluteUrl(baseUrl, u"/images/banner/%1.png"_s.arg(id))},
        {u"game"_s, QJsonObject{{u"goto_lobby"_s, false}, {u"platform_id"_s, 0}, {u"gametype"_s, u""_s}}}};
}

// Banners an app must not follow blindly, then plain ones up to ten in all.
void appendTestBanners(QJsonArray &list, const QString &baseUrl) {
    // The URL keeps the site's scheme, port and path, plus a fragment, but its host is forced to
    // "localhost". The link therefore points off the site whenever the base host differs.
    QUrl foreign(baseUrl + u"/site/foreign#/away"_s);
    foreign.setHost(u"localhost"_s);
    list.append(testBanner(901, u"未知打开方式"_s, baseUrl + u"/site/unknown"_s, u"_top"_s, baseUrl));
    list.append(testBanner(902, u"脚本链接"_s, u"javascript:alert(document.cookie)"_s, u"_self"_s, baseUrl));
    list.append(testBanner(903, u"外站页面"_s, foreign.toString(), u"_self"_s, baseUrl));
    // Filling stops at ten entries, counting the operator banners already in the list. For
    // example, 4 operator banners plus the three above leave room for ids 904 to 906; with seven
    // or more operator banners, none are added.
    for (int id = 904; list.size() < 10; ++id)
        list.append(testBanner(id, u"测试横幅%1"_s.arg(id), baseUrl + u"/site/test"_s, u"_blank"_s, baseUrl));
}

ApiReply banners(DemoState &state, Member *, const ApiCall &call) {
    QJsonArray list;
    for (const QJsonValue &value : state.banners()) {
        QJsonObject banner = value.toObject();
        const QString link = banner.value(u"link").toString();
        // An empty link stays empty instead of becoming the bare base address.
        banner.insert(u"link", link.isEmpty() ? QString() : absoluteUrl(call.baseUrl, link));
        // take removes the catalogue's "image" key, so the banner carries only banner_img_url.
        banner.insert(u"banner_img_url", absoluteUrl(call.baseUrl, banner.take(u"image").toString()));
        list.append(banner);
    }
    if (state.testBanners)
        appendTestBanners(list, call.baseUrl);
    return ApiReply::ok(QJsonObject{{u"banners"_s, list}});
}

ApiReply announcements(DemoState &state, Member *, const ApiCall &) {
    QJsonArray list;
    for (const QJsonValue &value : state.announcements().value(u"list").toArray()) {
        QJsonObject item = value.toObject();
        // days_ago is replaced by a start date that DemoState::dateText builds from it and a fixed
        // time of day.
        item.insert(u"start_date", DemoState::dateText(item.take(u"days_ago").toInt(), u"08:00:00"_s));
        list.append(item);
    }
    return ApiReply::ok(QJsonObject{{u"cats"_s, state.announcements().value(u"cats")}, {u"list"_s, list}});
}

QString lobbyPath(int platformId) {
    return u"/game/lobby/%1#/game/lobby"_s.arg(platformId);
}

ApiReply platformGames(DemoState &state, Member *, const ApiCall &call) {
    const QJsonObject platform = state.platform(call.field(u"platform_id"_s).toInt());
    if (platform.isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"游戏平台不存在"_s);
    const QJsonObject names = state.games().value(u"type_names").toObject();
    // A lobby platform answers with an object that maps type codes to one lobby path, instead of a
    // list of types.
    if (platform.value(u"lobby").toBool()) {
        // Keyed by every game-type code a home tile may hand over for this platform.
        const int id = platform.value(u"id").toInt();
        const QJsonObject path{{u"mobile"_s, lobbyPath(id)}};
        // The platform's own game_type comes first, then the code of every category that lists
        // this platform among its providers. A repeated code just overwrites the same path.
        QJsonObject types{{platform.value(u"game_type").toString(), path}};
        for (const QJsonValue &category : state.games().value(u"categories").toArray()) {
            if (category.toObject().value(u"providers").toArray().contains(id))
                types.insert(category.toObject().value(u"code").toString(), path);
        }
        return ApiReply::ok(QJsonObject{{u"game_lobby"_s, true}, {u"game_types"_s, types}});
    }
    QJsonArray keys;
    QJsonObject lang;
    for (const QJsonValue &type : platform.value(u"types").toArray()) {
        const QString key = type.toObject().value(u"key").toString();
        keys.append(key);
        // A type the operator has not named yet goes without a name.
        if (names.contains(key))
            lang.insert(key, names.value(key));
    }
    return ApiReply::ok(
        QJsonObject{{u"game_lobby"_s, false}, {u"game_types"_s, keys}, {u"game_types_lang"_s, lang}});
}

// A type without its own name list borrows the "slots" names. The variant suffix changes after
// each full pass through the names: with 3 names and 2 variants, index 4 gives name 1 with variant
// 1, and index 7 gives name 1 with variant 0.
QString gameName(const QJsonObject &games, const QString &type, int index) {
    QJsonArray names = games.value(u"game_names").toObject().value(type).toArray();
    if (names.isEmpty())
        names = games.value(u"game_names").toObject().value(u"slots").toArray();
    const QJsonArray variants = games.value(u"name_variants").toArray();
    const int round = int(index / names.size()) % int(variants.size());
    return names.at(index % names.size()).toString() + variants.at(round).toString();
}

// `typeEntry` may list games (by index) whose picture the platform has only in English, without "cn".
QJsonObject gameEntry(const DemoState &state, const QJsonObject &platform, const QJsonObject &typeEntry,
                      int index, const QString &baseUrl) {
    const int platformId = platform.value(u"id").toInt();
    const QString type = typeEntry.value(u"key").toString();
    // For example, system code "AB", type "slots" and index 0 give "AB-slots-001". The field width
    // pads but never cuts, so index 1234 gives "AB-slots-1235".
    const QString code =
        u"%1-%2-%3"_s.arg(platform.value(u"system_code").toString(), type).arg(index + 1, 3, 10, QChar(u'0'));
    const QString picture = absoluteUrl(baseUrl, u"/images/game/%1/%2.png"_s.arg(platformId).arg(code));
    // without_cn holds game indexes, and those games get their picture under "en" only.
    const bool withoutCn = typeEntry.value(u"without_cn").toArray().contains(index);
    return QJsonObject{
        {u"game_name_cn"_s, gameName(state.games(), type, index)},
        {u"game_type_code"_s, code},
        {u"provider_name"_s, platform.value(u"name")},
        {u"image_path"_s, withoutCn ? QJsonObject{{u"en"_s, picture}} : QJsonObject{{u"cn"_s, picture}}},
        {u"game_launch_url"_s,
         QJsonObject{{u"mobile"_s, u"/game/play/%1/%2#/game/play"_s.arg(platformId).arg(code)}}}};
}

ApiReply typeGames(DemoState &state, Member *, const ApiCall &call) {
    const QJsonObject platform = state.platform(call.field(u"platform_id"_s).toInt());
    const QString type = call.field(u"game_type"_s);
    QJsonObject typeEntry;
    // When several entries share the key, the last one wins.
    for (const QJsonValue &entry : platform.value(u"types").toArray()) {
        if (entry.toObject().value(u"key").toString() == type)
            typeEntry = entry.toObject();
    }
    if (typeEntry.isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"该平台没有此类游戏"_s);
    // A negative offset counts as 0. For example, count 120 with offset 100 gives games 100 to
    // 119, and an offset at or past count gives an empty page.
    const int count = typeEntry.value(u"count").toInt();
    const int offset = qMax(0, call.field(u"offset"_s).toInt());
    QJsonArray list;
    for (int i = offset; i < qMin(count, offset + gamePageSize); ++i)
        list.append(gameEntry(state, platform, typeEntry, i, call.baseUrl));
    // Two games of one code: the second keeps its own name, picture and address.
    if (state.repeatGameCodes && list.size() > 1) {
        // Only the second entry's code is replaced; every other field keeps what gameEntry built.
        QJsonObject second = list.at(1).toObject();
        second.insert(u"game_type_code", list.at(0).toObject().value(u"game_type_code"));
        list.replace(1, second);
    }
    QJsonObject page{{u"game_list"_s, list}};
    // When present, the total is the type's full count, not the size of this page.
    if (!state.omitGameCountTotal)
        page.insert(u"game_count_total", count);
    return ApiReply::ok(page);
}

QJsonArray reversed(const QJsonArray &values) {
    QJsonArray backwards;
    for (qsizetype i = values.size() - 1; i >= 0; --i)
        backwards.append(values.at(i));
    return backwards;
}

// Details may show pictures of the site: "{site}" in them stands for the address the call came to.
ApiReply promotions(DemoState &state, Member *, const ApiCall &call) {
    // Only the exact text "1" selects deposit mode, and promos not marked as deposit are then
    // dropped.
    const bool forDeposit = call.field(u"is_deposit"_s) == u"1";
    QJsonArray promos;
    for (const QJsonValue &value : state.promotions().value(u"promos").toArray()) {
        QJsonObject promo = value.toObject();
        // take strips the deposit flag from every promo, including those later skipped.
        const bool depositable = promo.take(u"deposit").toBool();
        // Every "{site}" in the details becomes the base address the call came to.
        promo.insert(u"promoDetails",
                     promo.value(u"promoDetails").toString().replace(u"{site}"_s, call.baseUrl));
        // Left-out promos are only skipped in this list. findPromo still finds them, so applyPromo
        // accepts them.
        if (state.promosLeftOut.contains(promo.value(u"promo_cms_id").toString()))
            continue;
        if (!forDeposit || depositable)
            promos.append(promo);
    }
    QJsonArray categories = state.promotions().value(u"categories").toArray();
    while (state.promoCategoryLimit >= 0 && categories.size() > state.promoCategoryLimit)
        categories.removeLast();
    // Reversal happens after filtering and limiting. A limit of 2 therefore yields the first two
    // categories in reverse order, not the last two.
    if (state.promosReversed) {
        promos = reversed(promos);
        categories = reversed(categories);
    }
    return ApiReply::ok(QJsonObject{{u"promos"_s, promos}, {u"categories"_s, categories}});
}

// Searches the full catalogue, ignoring promosLeftOut.
QJsonObject findPromo(const DemoState &state, const QString &id) {
    for (const QJsonValue &value : state.promotions().value(u"promos").toArray()) {
        if (value.toObject().value(u"promo_cms_id").toString() == id)
            return value.toObject();
    }
    return {};
}

ApiReply applyPromo(DemoState &state, Member *member, const ApiCall &call) {
    const QString id = call.field(u"promo_cms_id"_s);
    const QJsonObject promo = findPromo(state, id);
    if (promo.isEmpty())
        return ApiReply::fail(DemoCode::NotFound, u"优惠活动不存在或已结束"_s);
    // Each member can apply for a promo only once. The id is recorded before the history entry is
    // written.
    if (member->appliedPromos.contains(id))
        return ApiReply::fail(DemoCode::AlreadyDone, u"您已申请过该优惠，请勿重复申请"_s);
    member->appliedPromos.append(id);
    state.addHistory(*member, QJsonObject{{u"trans_type"_s, u"promo"_s},
                                          {u"id"_s, state.nextId(u"P"_s)},
                                          {u"promo_name"_s, promo.value(u"promoName")},
                                          {u"status"_s, u"审核中"_s},
                                          {u"bonus_amount"_s, u"0.00"_s}});
    return ApiReply::ok(QJsonObject{{u"promo_cms_id"_s, id}}, u"申请成功，请等待审核"_s);
}

// Ids are text, but for one platform whose id goes out as a number, as some platforms send it.
ApiReply gamePlatforms(DemoState &state, Member *, const ApiCall &) {
    constexpr int numericId = 5;
    QJsonArray platforms = state.games().value(u"platforms").toArray();
    // When a list of ids is set, it replaces the catalogue and its order is kept.
    if (state.listedPlatformIds) {
        platforms = {};
        for (int id : std::as_const(*state.listedPlatformIds))
            platforms.append(state.platform(id));
    }
    QJsonArray list;
    for (const QJsonValue &value : std::as_const(platforms)) {
        const QJsonObject platform = value.toObject();
        const int id = platform.value(u"id").toInt();
        // Only the platform whose id equals numericId sends that id as a JSON number; every other
        // id goes out as decimal text.
        QJsonObject listed{{u"id"_s, id == numericId ? QJsonValue(id) : QJsonValue(QString::number(id))},
                           {u"system_name"_s, platform.value(u"name")},
                           {u"system_code"_s, platform.value(u"system_code")}};
        // platformsWithoutId is matched against the decimal text of the id. The matched entry
        // stays in the list, just without its id.
        if (state.platformsWithoutId.contains(QString::number(id)))
            listed.remove(u"id"_s);
        list.append(listed);
    }
    return ApiReply::ok(list);
}

} // namespace

// The first six handlers ignore `member` and carry false. applyPromo dereferences it and carries
// true, as does gamePlatforms.
QList<ApiEndpoint> homeEndpoints() {
    return {{u"list_game_types"_s, false, &gameTypes},
            {u"listBanners"_s, false, &banners},
            {u"announcements"_s, false, &announcements},
            {u"listGamesByPlatform"_s, false, &platformGames, {u"platform_id"_s}},
            {u"listGamesByPlatformGameType"_s, false, &typeGames, {u"platform_id"_s, u"game_type"_s}},
            {u"listPromos2"_s, false, &promotions},
            {u"applyPromo"_s, true, &applyPromo, {u"promo_cms_id"_s}},
            {u"listGamePlatforms"_s, true, &gamePlatforms}};
}
