/*
 * Qt Test suite that drives a DemoPlatform instance through its member and public calls and checks
 * the deposit data it hands back. The platform starts once for the run and is reset before every
 * test, so switches such as servePaymentUrl, omitDepositLimits and serveDepositCategories cannot
 * leak from one test into the next. Tests that flip a switch also call reset themselves to prove
 * the seeded data returns. The categories helper logs in and unwraps result.payment_cats, and
 * channelCount sums the channel lists of what it returns.
 */
#include "support/DemoPlatform.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// What the demo platform offers the deposit screens: categories of every shape, the online form with a
// nested override, a signed payment address, deposit promotions, channels without limits, and categories
// in another order or number between two loads.
class TestDemoPlatformDeposits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests; if the platform cannot start, the whole suite stops here.
    void initTestCase() { QVERIFY(m_demo.start()); }
    // Runs before each test function, restoring the seeded data and clearing any switch a previous
    // test set.
    void init() { QVERIFY(m_demo.reset()); }

    void categoriesCoverEveryShape();
    void anotherMemberSeesFewerChannels();
    void onlineFormOverridesItsDefaults();
    void paymentAddressIsSignedAndChecked();
    void paymentAddressCanBeServedUntilReset();
    void depositPromotionsIncludeOneWithoutDetails();
    void limitsCanBeLeftOutUntilReset();
    void categoriesCanComeInAnotherOrderUntilReset();

private:
    // Logs in on every call so each fetch has a fresh token, and passes the user as the last
    // argument of memberCall. A key missing anywhere along the chain gives an empty array, because
    // Qt's JSON conversions fall back to empty values.
    QJsonArray categories(const QString &user, const QString &password) {
        const QString token = m_demo.login(user, password);
        return m_demo.memberCall(u"depositPaymentCategories"_s, token, {}, user)
            .value(u"result")
            .toObject()
            .value(u"payment_cats")
            .toArray();
    }
    // Sums the sizes of the "list" arrays. For example, lists of 3, 0 and 2 channels give 5, and a
    // category without a list adds 0.
    static int channelCount(const QJsonArray &cats) {
        int count = 0;
        for (const QJsonValue &category : cats)
            count += int(category.toObject().value(u"list").toArray().size());
        return count;
    }

    // One platform shared by every test; init keeps its state from carrying over.
    DemoPlatform m_demo;
};

void TestDemoPlatformDeposits::categoriesCoverEveryShape() {
    const QJsonArray cats = categories(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    QSet<QString> titles;
    bool offline = false;
    bool empty = false;
    bool textId = false;
    bool textLimit = false;
    // The flags are combined with |=, so one matching category or channel is enough to set each of
    // them.
    for (const QJsonValue &value : cats) {
        const QJsonObject category = value.toObject();
        titles.insert(category.value(u"category_text").toString());
        offline |= category.value(u"paytype").toString() == u"offline";
        empty |= category.value(u"list").toArray().isEmpty();
        // isString separates an id written as text from a numeric one.
        textId |= category.value(u"category_id").isString();
        for (const QJsonValue &channel : category.value(u"list").toArray()) {
            textLimit |= channel.toObject().value(u"maxDeposit").isString();
            QVERIFY(!channel.toObject().contains(u"hidden_for"));
            QVERIFY(!channel.toObject().contains(u"deposit_from"));
        }
    }
    // Every listed title must be present; QVERIFY2 prints the title that is missing.
    for (const QString &title :
         {u"银联云闪付"_s, u"支付宝支付"_s, u"微信支付"_s, u"快捷支付"_s, u"京东支付"_s, u"QQ支付"_s,
          u"银行转帐支付"_s, u"网银支付"_s, u"ATM/柜台"_s, u"加密货币"_s})
        QVERIFY2(titles.contains(title), qPrintable(title));
    QVERIFY(offline);
    QVERIFY(empty);
    QVERIFY(textId);
    QVERIFY(textLimit);
}

void TestDemoPlatformDeposits::anotherMemberSeesFewerChannels() {
    // Only the totals are compared, not which channels each member receives.
    const int demo = channelCount(categories(DemoPlatform::demoUser, DemoPlatform::demoPassword));
    const int lihua = channelCount(categories(DemoPlatform::secondUser, DemoPlatform::secondPassword));
    QVERIFY(lihua < demo);
    // A channel closed to the member cannot be used by name either.
    const QString token = m_demo.login(DemoPlatform::secondUser, DemoPlatform::secondPassword);
    const QJsonObject form = m_demo.memberCall(u"thirdPartyDepositForm"_s, token,
                                               {{u"bankTypeId"_s, u"202"_s}}, DemoPlatform::secondUser);
    QCOMPARE(form.value(u"success").toBool(), false);
}

void TestDemoPlatformDeposits::onlineFormOverridesItsDefaults() {
    const QString token = m_demo.login();
    const QJsonObject form =
        m_demo.memberCall(u"thirdPartyDepositForm"_s, token, {{u"bankTypeId"_s, u"201"_s}})
            .value(u"result")
            .toObject();
    const QJsonObject defaults = form.value(u"default_fields").toObject();
    const QJsonObject first = form.value(u"player_input_fields").toArray().first().toObject();
    // The first player input field must carry its own minimum, which differs from the default and
    // equals 100.
    QVERIFY(defaults.value(u"minDeposit").toInt() != first.value(u"minDeposit").toInt());
    QCOMPARE(first.value(u"minDeposit").toInt(), 100);
    // Rules must be objects at both levels, not only at the level that is overridden.
    QVERIFY(defaults.value(u"rules").isObject());
    QVERIFY(first.value(u"rules").isObject());
}

void TestDemoPlatformDeposits::paymentAddressIsSignedAndChecked() {
    const QString token = m_demo.login();
    const QString url = m_demo
                            .memberCall(u"thirdPartyDepositRequest"_s, token,
                                        {{u"bankTypeId"_s, u"201"_s}, {u"deposit_amount"_s, u"300"_s}})
                            .value(u"result")
                            .toObject()
                            .value(u"url")
                            .toString();
    // %2B is the percent-encoded '+', so the signature in the address must begin "v1+".
    QVERIFY2(url.contains(u"sign=v1%2B"_s), qPrintable(url));
    // Cuts the base URL off the front so get() receives a path relative to the platform. This
    // relies on the address starting with baseUrl().
    const QString pathAndQuery = url.mid(m_demo.baseUrl().size());
    int status = 0;
    // get returns the response body and writes the HTTP status through the pointer.
    QVERIFY(m_demo.get(pathAndQuery, &status).contains("pay-confirm"));
    QCOMPARE(status, 200);
    // The same address percent-encoded a second time no longer carries the signature.
    QString twice = pathAndQuery;
    // After the second encoding, one decode yields the literal "%2B" instead of '+', so the
    // signature no longer matches and the platform answers 403.
    twice.replace(u"%2B"_s, u"%252B"_s);
    QVERIFY(m_demo.get(twice, &status).contains("pay-refused"));
    QCOMPARE(status, 403);
}

void TestDemoPlatformDeposits::paymentAddressCanBeServedUntilReset() {
    // The deposit request then returns exactly this string as its url.
    QVERIFY(m_demo.servePaymentUrl(u"javascript:alert(1)"_s));
    // Logs in on each call, so the lambda still works after reset() below.
    const auto address = [this] {
        return m_demo
            .memberCall(u"thirdPartyDepositRequest"_s, m_demo.login(),
                        {{u"bankTypeId"_s, u"201"_s}, {u"deposit_amount"_s, u"300"_s}})
            .value(u"result")
            .toObject()
            .value(u"url")
            .toString();
    };
    QCOMPARE(address(), u"javascript:alert(1)"_s);
    QVERIFY(m_demo.reset());
    // After the reset, the platform builds the address itself under its base URL again.
    QVERIFY(address().startsWith(m_demo.baseUrl() + u"/pay/gateway/"_s));
}

void TestDemoPlatformDeposits::depositPromotionsIncludeOneWithoutDetails() {
    // A call made without a member token, filtered to deposit promotions.
    const QJsonArray promos = m_demo.call(u"listPromos2"_s, {{u"is_deposit"_s, u"1"_s}})
                                  .value(u"result")
                                  .toObject()
                                  .value(u"promos")
                                  .toArray();
    QVERIFY(promos.size() >= 4);
    // An absent promoDetails and an empty one both read as an empty string, so either case
    // satisfies this check.
    QVERIFY(std::ranges::any_of(promos, [](const QJsonValue &promo) {
        return promo.toObject().value(u"promoDetails").toString().isEmpty();
    }));
}

// No list, form or account names a limit, and both deposits take an amount far above every seeded maximum;
// a reset brings the limits back.
void TestDemoPlatformDeposits::limitsCanBeLeftOutUntilReset() {
    // Only the presence of a key is tested; a limit key with a null value still counts as naming a
    // limit.
    const auto namesALimit = [](const QJsonObject &object) {
        return object.contains(u"minDeposit") || object.contains(u"maxDeposit");
    };
    const auto channelsNameALimit = [&] {
        for (const QJsonValue &category : categories(DemoPlatform::demoUser, DemoPlatform::demoPassword))
            for (const QJsonValue &channel : category.toObject().value(u"list").toArray())
                if (namesALimit(channel.toObject()))
                    return true;
        return false;
    };
    // Returns only the success flag, so a refused deposit reads as false.
    const auto onlineDeposit = [this](const QString &amount) {
        return m_demo
            .memberCall(u"thirdPartyDepositRequest"_s, m_demo.login(),
                        {{u"bankTypeId"_s, u"201"_s}, {u"deposit_amount"_s, amount}})
            .value(u"success")
            .toBool();
    };
    QVERIFY(m_demo.omitDepositLimits());
    QVERIFY(!channelsNameALimit());
    const QString token = m_demo.login();
    const QJsonObject online =
        m_demo.memberCall(u"thirdPartyDepositForm"_s, token, {{u"bankTypeId"_s, u"201"_s}})
            .value(u"result")
            .toObject();
    QVERIFY(!namesALimit(online.value(u"default_fields").toObject()));
    QVERIFY(!namesALimit(online.value(u"player_input_fields").toArray().first().toObject()));
    // The manual form supplies the secure_id that the manual request below sends back.
    const QJsonObject manual = m_demo.memberCall(u"manualDepositForm"_s, token, {{u"bankTypeId"_s, u"303"_s}})
                                   .value(u"result")
                                   .toObject();
    QVERIFY(!namesALimit(manual));
    QVERIFY(onlineDeposit(u"123456"_s));
    QVERIFY(m_demo
                .memberCall(u"manualDepositRequest"_s, token,
                            {{u"bankTypeId"_s, u"303"_s},
                             {u"secure_id"_s, manual.value(u"secure_id").toString()},
                             {u"amount"_s, u"123456"_s}})
                .value(u"success")
                .toBool());
    QVERIFY(m_demo.reset());
    QVERIFY(channelsNameALimit());
    // The same amount that passed without limits is refused once the seeded maximum applies again.
    QVERIFY(!onlineDeposit(u"123456"_s));
}

// The categories named, in their order (an id the seed writes as text included, one it lacks skipped), with
// their channels; an empty list and a reset bring every category back.
void TestDemoPlatformDeposits::categoriesCanComeInAnotherOrderUntilReset() {
    // toVariant().toString() makes numeric and text ids comparable, so 4 and "4" both become "4".
    const auto ids = [this] {
        QStringList served;
        for (const QJsonValue &category : categories(DemoPlatform::demoUser, DemoPlatform::demoPassword))
            served << category.toObject().value(u"category_id").toVariant().toString();
        return served;
    };
    const QStringList seeded = ids();
    // The seed serves 11 categories.
    QCOMPARE(seeded.size(), 11);
    // Id 99 is not in the seed, so only three categories come back, in the order given.
    QVERIFY(m_demo.serveDepositCategories({u"8"_s, u"4"_s, u"99"_s, u"1"_s}));
    QCOMPARE(ids(), QStringList({u"8"_s, u"4"_s, u"1"_s}));
    const QJsonArray cats = categories(DemoPlatform::demoUser, DemoPlatform::demoPassword);
    // Index 1 is category 4, which must keep its four channels.
    QCOMPARE(cats.at(1).toObject().value(u"list").toArray().size(), 4);
    // An empty list restores every seeded category in the seeded order.
    QVERIFY(m_demo.serveDepositCategories({}));
    QCOMPARE(ids(), seeded);
    // Narrow the categories again to show that reset alone also restores them.
    QVERIFY(m_demo.serveDepositCategories({u"2"_s}));
    QVERIFY(m_demo.reset());
    QCOMPARE(ids(), seeded);
}

QTEST_MAIN(TestDemoPlatformDeposits)
#include "tst_DemoPlatformDeposits.moc"
