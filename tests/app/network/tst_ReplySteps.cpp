// The view models' own reply steps on replies of every shape they meet: what lands in modelData, and when
// the completion is (not) called.
#include "support/DemoPlatform.h"
#include "support/RequestWatch.h"
#include "support/TestEnvironment.h"

#include "app/model/AppConfig.h"
#include "app/model/UserAccount.h"
#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "funds/viewmodel/AutoConfirmBodyViewModel.h"
#include "funds/viewmodel/DepositBodyViewModel.h"
#include "home/viewmodel/GameBodyViewModel.h"
#include "home/viewmodel/HomeAnnouncementsViewModel.h"
#include "home/viewmodel/HomeBannerViewModel.h"
#include "home/viewmodel/HomeGameCategoryViewModel.h"
#include "home/viewmodel/HomeGamesPlatformViewModel.h"
#include "member/viewmodel/RegisterSettingsViewModel.h"
#include "platform/core/SecureStore.h"
#include "profile/viewmodel/ChangePwdBodyViewModel.h"
#include "profile/viewmodel/MessageDetailBodyViewModel.h"
#include "profile/viewmodel/NameVerifyListViewModel.h"
#include "profile/viewmodel/PersonalInfoBodyViewModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Counts the successes of reply steps and keeps the last one's flag; a result that did not fit counts as
// none.
struct Completion {
    // Counts only outcomes that report success, so a test that keeps expecting the same count
    // proves a later reply was refused without the completion firing.
    int calls = 0;
    // Holds the flag of the latest successful outcome; a refused outcome leaves the earlier value
    // in place.
    bool flag = false;
    // Takes an outcome as a completion callback would, so a test can pass a step's return value
    // straight in, as done(step(...)).
    void operator()(const RequestOutcome &outcome) {
        if (!outcome.isSuccess())
            return;
        ++calls;
        flag = outcome.flag();
    }
};

// Parses a raw JSON literal into the kit wrapper that every decode step takes.
kit::Json json(const char *text) {
    return kit::Json::parse(QByteArray(text));
}

// Builds an exact amount from decimal text, so amount checks compare against values that never
// went through a float.
kit::Money money(const char *text) {
    return kit::Money::fromText(QString::fromLatin1(text));
}
} // namespace

// Each slot except gamePages calls one view model's decode step directly with a hand-built reply
// and inspects modelData; gamePages drives the full request path against a local demo server.
class tst_ReplySteps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void registerSettings();
    void registerRuleToPattern_data();
    void registerRuleToPattern();
    void balanceCountsMappedWalletsOnly();
    void balanceIsExact();
    void balanceOfNoObjectIsUnusable_data();
    void balanceOfNoObjectIsUnusable();
    void gameCategoriesGetTheSiteInFrontOfTheirIcons();
    void bannersNeedAListOfObjects();
    void announcementsBySection();
    void platformGamesLobbyAndTypes();
    void gamePages();
    void promotionsByCategory();
    void depositCategoriesGetIcons();
    void onlineDepositFormMerges();
    void profileFillsRowsFirst();
    void inboxShortensDates();
    void threadIsReversed();
    void kycImagesKeepValidAddresses();
    void passwordResultsAlwaysEndInAList_data();
    void passwordResultsAlwaysEndInAList();

private:
    // Started only by gamePages; as a member it stays up for the whole of that slot's request
    // loop.
    DemoPlatform m_demo;
};

void tst_ReplySteps::initTestCase() {
    TestEnvironment::init();
    // Before any slot runs, the shared secure store becomes an in-memory one, and the account that
    // platformGamesLobbyAndTypes saves and removes is handled while it is in place.
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
}

void tst_ReplySteps::registerSettings() {
    RegisterSettingsViewModel settings;
    Completion done;
    done(settings.decodeSettings(
        json(R"({"validators":{"username":{"min":"4","max":16,"default_regex":"/^[a-z0-9]+$/",
                                       "restrict_regex":"/^[a-z]+$/"},
                                       "password":{"min":6,"max":20,"default_regex":"/^\\w+$/","restrict_regex":"/x/"},
                                       "contact_number":{"min":11,"max":11},"first_name":{"min":2,"max":20}},
                                     "settings":{"username":{"restricted_mode":true}}})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(done.flag, true);
    // min arrives as the text "4" and max as the number 16; both end up as integers.
    QCOMPARE(settings.modelData.userName.minLen, 4);
    QCOMPARE(settings.modelData.userName.maxLen, 16);
    // With restricted_mode set for the username, restrict_regex is taken in place of default_regex
    // and loses its surrounding slashes.
    QCOMPARE(settings.modelData.userName.regex, QStringLiteral("^[a-z]+$"));
    // The password has no restricted_mode setting, so its default_regex is used, also without the
    // slashes.
    QCOMPARE(settings.modelData.password.regex, QStringLiteral("^\\w+$"));
    QCOMPARE(settings.modelData.contactNumber.maxLen, 11);
    QCOMPARE(settings.modelData.firstName.minLen, 2);
}

void tst_ReplySteps::registerRuleToPattern_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("three characters") << QStringLiteral("/a/") << QStringLiteral("a");
    // Rules shorter than three characters cannot hold a slash on each side of a pattern, so "//",
    // "/" and the empty rule all give an empty pattern.
    QTest::newRow("two characters") << QStringLiteral("//") << QString();
    QTest::newRow("one character") << QStringLiteral("/") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_ReplySteps::registerRuleToPattern() {
    QFETCH(QString, rule);
    QFETCH(QString, pattern);
    // The conversion is static and is tested without any view model or reply.
    QCOMPARE(RegisterSettingsViewModel::patternFromRule(rule), pattern);
}

void tst_ReplySteps::balanceCountsMappedWalletsOnly() {
    MineBalanceViewModel balance;
    Completion done;
    done(balance.decodeBalance(json(R"({"mainwallet":12.5,"frozen":"3.5","subwallets":{"A":1,"B":2},
                                   "wallets_mapping":{"A":{"game":"X","currency":"CNY","status":1}}})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(balance.modelData.mainAmount, money("12.5"));
    QCOMPARE(balance.modelData.frozen, money("3.5"));
    // Wallet B has no entry in wallets_mapping, so it is left out of both the list and the total:
    // subAmount is 1, not 1 + 2 = 3.
    QCOMPARE(balance.modelData.subAmount, money("1"));
    QCOMPARE(balance.modelData.subWallets.size(), 1);
    QCOMPARE(balance.modelData.subWallets.at(0).game, QStringLiteral("X"));
    // The numeric status 1 in the mapping is kept as the text "1".
    QCOMPARE(balance.modelData.subWallets.at(0).status, QStringLiteral("1"));
    QCOMPARE(balance.modelData.subWallets.at(0).amount, money("1"));

    // The same view model gets a reply with no game wallets, so the following checks prove the
    // total and the list are reset rather than kept from the first reply.
    done(balance.decodeBalance(json(R"({"mainwallet":"3.456"})")));
    QCOMPARE(balance.modelData.subAmount, kit::Money());
    QVERIFY(balance.modelData.subWallets.isEmpty());
    // The text amount 3.456 shows rounded to two places, as ￥3.46.
    QCOMPARE(balance.modelData.mainAmount.displayText(), QStringLiteral("￥3.46"));
}

void tst_ReplySteps::balanceIsExact() {
    // Ten game wallets of 0.1 each, as numbers and as texts, and a main wallet a float cannot hold.
    QJsonObject subwallets;
    QJsonObject mapping;
    for (int i = 0; i < 10; ++i) {
        const QString key = QStringLiteral("W%1").arg(i);
        // Odd indexes give the number 0.1 and even ones the text "0.1", five of each, so both
        // reading paths feed the same total.
        subwallets.insert(key, i % 2 ? QJsonValue(0.1) : QJsonValue(QStringLiteral("0.1")));
        mapping.insert(key, QJsonObject{{"game", key}});
    }
    const QJsonObject result{{"mainwallet", 1234567.89},
                             {"frozen", QStringLiteral("0.07")},
                             {"subwallets", subwallets},
                             {"wallets_mapping", mapping}};
    MineBalanceViewModel balance;
    Completion done;
    done(balance.decodeBalance(kit::Json(result)));
    QCOMPARE(done.calls, 1);
    QCOMPARE(balance.modelData.mainAmount.displayText(), QStringLiteral("￥1234567.89"));
    // Ten amounts of 0.1 add to exactly 1; the same ten additions in doubles would come to
    // 0.9999999999999999.
    QCOMPARE(balance.modelData.subAmount, money("1"));
    QCOMPARE(balance.modelData.subAmount.displayText(), QStringLiteral("￥1.00"));
    QCOMPARE(balance.modelData.frozen.displayText(), QStringLiteral("￥0.07"));
    // Adding the listed wallet amounts again gives the same total, so subAmount is the exact sum
    // of what the list shows.
    kit::Money listed;
    for (const MineBalanceSubWalletModel &wallet : balance.modelData.subWallets)
        listed += wallet.amount;
    QCOMPARE(listed, balance.modelData.subAmount);
}

void tst_ReplySteps::balanceOfNoObjectIsUnusable_data() {
    QTest::addColumn<QByteArray>("result");
    // Each row is a top-level value that is valid JSON but not an object.
    QTest::newRow("text") << QByteArray(R"("?")");
    QTest::newRow("list") << QByteArray(R"([{"mainwallet":5}])");
    QTest::newRow("null") << QByteArray("null");
}

// Read from anything but an object, every amount would be 0: the earlier balance stays.
void tst_ReplySteps::balanceOfNoObjectIsUnusable() {
    QFETCH(QByteArray, result);
    MineBalanceViewModel balance;
    // A first good reply sets the main wallet to 7, so the check after the refused reply can see
    // that it stayed.
    QVERIFY(balance.decodeBalance(json(R"({"mainwallet":7})")).isSuccess());
    // Reads the row as a single JSON value of any kind; the check fails the row if it does not
    // parse at all.
    const std::optional<QJsonValue> value = kit::Json::parseFragment(result);
    QVERIFY(value);
    QVERIFY(balance.decodeBalance(kit::Json(*value)).isUnusable());
    // The refused reply did not overwrite the balance with zeros.
    QCOMPARE(balance.modelData.mainAmount, money("7"));
}

void tst_ReplySteps::gameCategoriesGetTheSiteInFrontOfTheirIcons() {
    // The site address is read from the shared configuration rather than set, so the checks hold
    // for whatever value it has.
    const QString site = AppConfig::shared().playerSiteUrl;
    HomeGameCategoryViewModel categories;
    Completion done;
    done(categories.handleResult(json(R"([{"name":"A","icon":"/c.png",
                                         "providers":[{"id":1,"icon":"/p.png"},{"id":2,"icon":""}]}])")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(categories.modelData.size(), 1);
    const HomeGameCategorySectionModel &category = *categories.modelData.at(0);
    QCOMPARE(category.icon, site + QStringLiteral("/c.png"));
    QCOMPARE(category.providers.at(0)->icon, site + QStringLiteral("/p.png"));
    QCOMPARE(category.providers.at(1)->icon, site); // no separator is added

    // A list holding anything but objects is no category list: the old categories stay.
    done(categories.handleResult(json(R"([{"name":"B"}, 3])")));
    // An object where a list is expected is refused as well; across both refused replies the count
    // stays at 1 and category A remains.
    done(categories.handleResult(json(R"({"name":"B"})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(categories.modelData.size(), 1);
    QCOMPARE(categories.modelData.at(0)->name, QStringLiteral("A"));
}

void tst_ReplySteps::bannersNeedAListOfObjects() {
    HomeBannerViewModel banners;
    Completion done;
    done(banners.handleResult(json(R"({"banners":[{"link":"","link_target":"_self","banner_img_url":"/b.png",
                                   "game":{"goto_lobby":true,"platform_id":7,"gametype":"slots"}}]})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(banners.modelData.size(), 1);
    const HomeBannerModel &banner = banners.modelData.at(0);
    QCOMPARE(banner.target, QStringLiteral("_self"));
    QCOMPARE(banner.url, QStringLiteral("/b.png"));
    // The banner's goto_lobby flag ends up in the field spelled isLobbby.
    QVERIFY(banner.game.isLobbby);
    QCOMPARE(banner.game.platformId, 7);
    QCOMPARE(banner.game.type, QStringLiteral("slots"));

    // One non-object entry refuses the whole banner list, and an object in place of the list is
    // refused too; the single earlier banner stays.
    done(banners.handleResult(json(R"({"banners":[{"link":"x"}, 3]})")));
    done(banners.handleResult(json(R"({"banners":{}})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(banners.modelData.size(), 1);
}

void tst_ReplySteps::announcementsBySection() {
    HomeAnnouncementsViewModel announcements;
    Completion done;
    done(announcements.decodeAnnouncements(json(R"({"cats":["A","B"],"list":[{"title":"1","category":"B"},
                                               {"title":"2","category":"A"},{"title":"3","category":"C"}]})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(announcements.modelData.sections.size(), 2);
    // Sections follow the order of "cats", not of "list": item "2" is second in the list but,
    // being in category A, opens section 0.
    QCOMPARE(announcements.modelData.sections.at(0).items.at(0)->title, QStringLiteral("2"));
    QCOMPARE(announcements.modelData.sections.at(1).items.at(0)->title, QStringLiteral("1"));
    // Item "3" names category C, which has no section, yet it is still counted among the three
    // items.
    QCOMPARE(announcements.modelData.items.size(), 3);

    // "cats" without "list" changes nothing; a non-object entry keeps the new sections but not the items.
    done(announcements.decodeAnnouncements(json(R"({"cats":["A"]})")));
    QCOMPARE(announcements.modelData.sections.size(), 2);
    done(announcements.decodeAnnouncements(
        json(R"({"cats":["A"],"list":[{"title":"9","category":"A"},"x"]})")));
    QCOMPARE(announcements.modelData.sections.size(), 1);
    QCOMPARE(announcements.modelData.items.size(), 3);
    // Neither of the two later replies counted as a success.
    QCOMPARE(done.calls, 1);
}

void tst_ReplySteps::platformGamesLobbyAndTypes() {
    HomeGamesPlatformViewModel games;
    games.platform = {7, QStringLiteral("live")};
    Completion done;
    done(games.decodePlatformGames(
        json(R"({"game_types":["slots","table"],"game_types_lang":{"slots":"老虎机"}})")));
    QVERIFY(!games.modelData.isLobby);
    QCOMPARE(games.modelData.categories.size(), 2);
    // The first type's name comes from game_types_lang; "table" has no entry there and gets a null
    // name.
    QCOMPARE(games.modelData.categories.at(0).name, QStringLiteral("老虎机"));
    QCOMPARE(games.modelData.categories.at(1).name, QString());

    // A saved account is needed because the lobby address built below carries its token, "tok".
    UserAccount{QStringLiteral("demo"), QStringLiteral("1"), QStringLiteral("tok"), 1}.save();
    done(games.decodePlatformGames(
        json(R"({"game_lobby":true,"game_types":{"live":{"mobile":"/lobby/ag"}}})")));
    // The account is removed straight after the decode, so no later slot runs with it saved.
    UserAccount::remove();
    QVERIFY(games.modelData.isLobby);
    // The address ends in the account token followed by ?next= and the lobby path from the reply.
    QVERIFY(games.modelData.urlStr.endsWith(u"tok?next=/lobby/ag"));
    // The lobby reply leaves the two categories from the first reply in place.
    QCOMPARE(games.modelData.categories.size(), 2);
    QCOMPARE(done.calls, 2);
}

void tst_ReplySteps::gamePages() {
    // Further pages ask for the next offset and add to the list; the flag says whether more remain.
    QVERIFY(m_demo.start());
    // Points the shared base URL and API key at the demo server, so the view model's requests
    // reach it.
    TestEnvironment::useBaseUrl(m_demo.baseUrl(), m_demo.apiKey());
    GameBodyViewModel games;
    games.platform = {2, QStringLiteral("slots")};
    QList<bool> flags;
    // true asks for the first page again and false for the next one, as the recorded offsets 0,
    // 50, 100 and 0 show.
    for (bool dropDown : {true, false, false, true}) {
        RequestWatch watch;
        games.request(dropDown, nullptr, watch.overlay(), watch.completion());
        QVERIFY(watch.waitForEnd());
        QVERIFY(watch.outcome().isSuccess());
        flags.append(watch.outcome().flag());
        // After the third request the list holds 50 + 50 + 20 = 120 games, and that page's flag is
        // false because none remain.
        if (flags.size() == 3)
            QCOMPARE(games.modelData.items.size(), 120);
    }
    QCOMPARE(flags, QList<bool>({true, true, false, true}));
    // The fourth request started over from offset 0, so the list was replaced by the first 50
    // games, not added to.
    QCOMPARE(games.modelData.items.size(), 50);
    QList<QString> offsets;
    // The server's recorded bodies for this call give the offset that each request sent, read as
    // text from "fields".
    for (const QJsonValue &request : m_demo.requestsTo(QStringLiteral("listGamesByPlatformGameType")))
        offsets.append(request.toObject().value(u"fields").toObject().value(u"offset").toString());
    QCOMPARE(offsets, QList<QString>({"0", "50", "100", "0"}));

    Completion done;
    // Decoded directly, this page leaves the list empty in place of the 50 games above and still
    // succeeds with the flag false, though the total says five.
    done(games.decodeGamePage(json(R"({"game_count_total":5,"game_list":[1,2]})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(done.flag, false);
    QVERIFY(games.modelData.items.isEmpty());
}

void tst_ReplySteps::promotionsByCategory() {
    // Ids and promo categories mix numbers and texts, and the "x" entry is not an object.
    const kit::Json reply =
        json(R"({"categories":[{"id":1,"name":"A"},{"id":"2","name":"B"},{"id":3,"name":"C"},"x"],
                                     "promos":[{"promo_cms_id":"p","promo_category":"1"},
                                               {"promo_cms_id":"q","promo_category":2},
                                               {"promo_cms_id":"r","promo_category":"1"},
                                               {"promo_cms_id":"s","promo_category":"9"}]})");
    DiscountsBodyViewModel promotions;
    Completion done;
    done(promotions.decodePromotions(reply));
    QCOMPARE(done.calls, 1);
    // The "x" category entry does not refuse the reply, which still counts as a success.
    QCOMPARE(done.flag, false);
    // Category C has no promotions and is dropped; promotion "s" names category 9, which does not
    // exist, and is left out.
    QCOMPARE(promotions.modelData.size(), 2);
    QCOMPARE(promotions.modelData.at(0).name, QStringLiteral("A"));
    QCOMPARE(promotions.modelData.at(0).items.size(), 2);
    // Within a category, promotions keep reply order: "p" comes before "r", and the text "1"
    // matched the numeric id 1.
    QCOMPARE(promotions.modelData.at(0).items.at(1)->promoCmsId, QStringLiteral("r"));
    // The numeric promo_category 2 matched the text id "2".
    QCOMPARE(promotions.modelData.at(1).items.at(0)->promoCmsId, QStringLiteral("q"));

    promotions.isDeposit = 1;
    // With isDeposit set, categories are ignored: one unnamed section holds all four promotions.
    done(promotions.decodePromotions(reply));
    QCOMPARE(promotions.modelData.size(), 1);
    QCOMPARE(promotions.modelData.at(0).name, QString());
    QCOMPARE(promotions.modelData.at(0).items.size(), 4);

    // The deposit forms always get their one section, even with nothing in it.
    done(promotions.decodePromotions(json(R"({"promos":[]})")));
    QCOMPARE(promotions.modelData.size(), 1);
    QVERIFY(promotions.modelData.at(0).items.isEmpty());

    // Outside the deposit forms, a reply with no promotions leaves no sections at all.
    promotions.isDeposit = 0;
    done(promotions.decodePromotions(json(R"({"promos":[]})")));
    QVERIFY(promotions.modelData.isEmpty());
}

void tst_ReplySteps::depositCategoriesGetIcons() {
    DepositBodyViewModel deposit;
    Completion done;
    done(deposit.handleResult(json(R"({"payment_cats":[{"category_id":4,"category_text":"ATM/柜台","icon":"x",
                                             "list":[{"bank_name_local":"工行","minDeposit":"100"}]},
                                             {"category_text":"别的"}]})")));
    QCOMPARE(done.calls, 1);
    // The first category's text gets the ATM icon name; the second, with other text and no id,
    // gets DepositBankTransfer.
    QCOMPARE(deposit.modelData.at(0).icon, QStringLiteral("DepositATMPay"));
    QCOMPARE(deposit.modelData.at(0).id, 4);
    QCOMPARE(deposit.modelData.at(0).list.at(0).name, QStringLiteral("工行"));
    // The minimum deposit arrives as the text "100" and is read as the integer 100.
    QCOMPARE(deposit.modelData.at(0).list.at(0).minDeposit, 100);
    QCOMPARE(deposit.modelData.at(1).icon, QStringLiteral("DepositBankTransfer"));
    // A non-object category refuses the whole reply.
    done(deposit.handleResult(json(R"({"payment_cats":[1]})")));
    QCOMPARE(done.calls, 1);
}

void tst_ReplySteps::onlineDepositFormMerges() {
    AutoConfirmBodyViewModel form;
    Completion done;
    done(form.decodeForm(json(R"({"default_fields":{"bankTypeId":"201","minDeposit":100,"label":"默认"},
                             "player_input_fields":[{"label":"存款金额","field_name":"deposit_amount"}]})")));
    QCOMPARE(done.calls, 1);
    // The label from player_input_fields wins over the one in default_fields, while minDeposit is
    // taken from default_fields.
    QCOMPARE(form.modelData.label, QStringLiteral("存款金额"));
    QCOMPARE(form.modelData.minDeposit, 100);
    // An empty player_input_fields list is not counted as a success, and the earlier label stays.
    done(form.decodeForm(json(R"({"default_fields":{"label":"x"},"player_input_fields":[]})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(form.modelData.label, QStringLiteral("存款金额"));
}

void tst_ReplySteps::profileFillsRowsFirst() {
    AccountInfoValueViewModel profile;
    auto name = std::make_shared<AccountInfoFillModel>();
    name->key = QStringLiteral("firstName");
    name->value = QStringLiteral("旧");
    auto mail = std::make_shared<AccountInfoFillModel>();
    mail->key = QStringLiteral("email");
    mail->value = QStringLiteral("old@example.com");
    // The rows exist before the reply, and the decode writes into them by key.
    profile.items = {name, mail};
    Completion done;
    done(profile.decodeProfile(json(R"({"firstName":"张伟","email":"","contactNumber":13800138000})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(name->value, QStringLiteral("张伟"));
    // The empty email in the reply does not overwrite the value already in the row.
    QCOMPARE(mail->value, QStringLiteral("old@example.com"));
    // The numeric contact number is kept as text with all eleven digits.
    QCOMPARE(profile.modelData.contactNumber, QStringLiteral("13800138000"));
    // A list in place of a profile object is not counted as a success.
    done(profile.decodeProfile(json(R"([1])")));
    QCOMPARE(done.calls, 1);
}

void tst_ReplySteps::inboxShortensDates() {
    PersonalInfoBodyViewModel inbox;
    Completion done;
    done(inbox.handleResult(
        json(R"({"messages":[{"date":"2026-12-14 09:13:00","messageId":7001},{"date":"昨天"}]})")));
    QCOMPARE(done.calls, 1);
    // The year and its following dash are cut from the date, and the numeric messageId becomes
    // text.
    QCOMPARE(inbox.modelData.at(0).date, QStringLiteral("12-14 09:13:00"));
    QCOMPARE(inbox.modelData.at(0).messageId, QStringLiteral("7001"));
    // A date text not in that form gives a null date instead of being kept as it is.
    QCOMPARE(inbox.modelData.at(1).date, QString());
    // An object in place of the message list is not counted as a success.
    done(inbox.handleResult(json(R"({"messages":{}})")));
    QCOMPARE(done.calls, 1);
}

void tst_ReplySteps::threadIsReversed() {
    MessageDetailBodyViewModel thread;
    Completion done;
    done(thread.handleResult(json(R"([{"message":"1"},{"message":"2"},{"message":"3"}])")));
    QCOMPARE(done.calls, 1);
    // Messages are stored in the reverse of reply order: the last one received comes first.
    QCOMPARE(thread.modelData.at(0).message, QStringLiteral("3"));
    QCOMPARE(thread.modelData.at(2).message, QStringLiteral("1"));
    // A single object in place of a list is not counted as a success, and the three earlier
    // messages stay.
    done(thread.handleResult(json(R"({"message":"1"})")));
    QCOMPARE(done.calls, 1);
    QCOMPARE(thread.modelData.size(), 3);
}

void tst_ReplySteps::kycImagesKeepValidAddresses() {
    NameVerifyListViewModel images;
    Completion done;
    done(images.decodeImages(json(R"({"list":["http://127.0.0.1/a.jpg","http://[bad","/relative.jpg",
        "file:///tmp/b.jpg","ftp://127.0.0.1/c.jpg","HTTPS://127.0.0.1/d.jpg",""],"id_number":440301})")));
    QCOMPARE(done.calls, 1);
    // Only the two absolute http and https addresses remain, the scheme matched in any letter
    // case; the malformed, relative, file, ftp and empty entries are dropped.
    QCOMPARE(images.modelData.list, QList<QUrl>({QUrl(QStringLiteral("http://127.0.0.1/a.jpg")),
                                                 QUrl(QStringLiteral("HTTPS://127.0.0.1/d.jpg"))}));
    // The numeric id_number is kept as text.
    QCOMPARE(images.modelData.idNumber, QStringLiteral("440301"));
    // A non-string entry in the list means the reply is not counted as a success, even though the
    // rest are valid addresses.
    done(images.decodeImages(json(R"({"list":["http://127.0.0.1/a.jpg", 3]})")));
    QCOMPARE(done.calls, 1);
}

void tst_ReplySteps::passwordResultsAlwaysEndInAList_data() {
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QStringList>("rows"); // system code and success of each row, in order
    QTest::newRow("in reply order")
        << QByteArray(R"({"game_password_results":[{"id":"2","success":false,"system_code":"PT"},
                         {"id":"1","success":true,"system_code":"AG"}]})")
        << QStringList{u"PT false"_s, u"AG true"_s};
    QTest::newRow("fields missing") << QByteArray(R"({"game_password_results":[{"id":"9"}]})")
                                    << QStringList{u" false"_s};
    QTest::newRow("empty list") << QByteArray(R"({"game_password_results":[]})") << QStringList();
    // The password changed all the same: no rows rather than no result page.
    QTest::newRow("no list") << QByteArray(R"({})") << QStringList();
    QTest::newRow("no result") << QByteArray("null") << QStringList();
    QTest::newRow("not an array") << QByteArray(R"({"game_password_results":{"id":"1"}})") << QStringList();
    // Unlike the other view models, a non-object entry here does not fail the step; it only leaves
    // the list empty.
    QTest::newRow("non-object entry")
        << QByteArray(R"({"game_password_results":[{"id":"1"},3]})") << QStringList();
}

void tst_ReplySteps::passwordResultsAlwaysEndInAList() {
    QFETCH(QByteArray, result);
    QFETCH(QStringList, rows);
    ChangePwdBodyViewModel change;
    // The model starts with an old row, so every case shows the list is replaced and the old row
    // never survives.
    change.modelData = {ChangePwdBodyModel{u"old"_s, true, u"OLD"_s}};
    Completion done;
    done(change.handleResult(kit::Json::parse(result)));
    QCOMPARE(done.calls, 1);
    // Every case, including null and malformed results, counts as one success with the flag true.
    QCOMPARE(done.flag, true);
    QStringList shown;
    for (const ChangePwdBodyModel &row : std::as_const(change.modelData))
        shown << row.systemCode + (row.success ? u" true"_s : u" false"_s);
    QCOMPARE(shown, rows);
}

QTEST_MAIN(tst_ReplySteps)
#include "tst_ReplySteps.moc"
