#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

// One player of the demo platform with everything the member endpoints read and change.
struct Member {
    QString username;
    QString password;
    QString playerId;
    QJsonObject profile;
    bool mailVerified = false;
    double mainWallet = 0;
    double frozen = 0;
    QMap<QString, double>
        subWallets;              // wallet key (a platform id, as a rule) → balance; none: no game wallets
    QSet<QString> amountsAsText; // "mainwallet", "frozen" or wallet keys the balance reply sends as text
    QJsonObject vip;
    QString idNumber;
    QStringList kycImages;     // ids of uploaded pictures
    qint64 lastMailSentMs = 0; // when the last verification mail went out (ms since the epoch); 0: never
    QJsonArray bankAccounts;
    QJsonArray history;  // records carry "trans_type" and, for games, "game_platform_id"
    QJsonArray messages; // inbox entries, each with its "thread"
    QJsonObject lastManualDeposit;
    double lastManualCredit = 0; // yuan credited when the last manual deposit succeeds
    int manualPollsLeft = 0;     // answers of "processing" before the platform decides; -1: it never does
    QMap<QString, QString> openDepositRefs; // manual-deposit reference issued by the form → its channel
    QStringList usedDepositRefs;
    QStringList appliedPromos;
    std::optional<QMap<QString, double>> staleSubWallets; // shown by the next balance reply, then dropped
    QHash<QString, qint64> operatorAnswersDue; // message id → when (ms since 1970) the operator answers
};

// An online payment waiting for the member to confirm it on the provider page.
struct PendingPayment {
    QString username;
    QString secureId;
    QString channel;
    double amount = 0;
    bool paid = false;
    QString signature; // the "sign" of the page's address: "v1+" and a digest, so its address holds "%2B"
};

// The platform's data: the read-only catalogue from the seed files and the members' changing state.
// Callers hold lock() while they read or change anything.
class DemoState {
public:
    explicit DemoState(const QString &dataDir);

    bool load(QString *error);
    void reset();
    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(m_mutex); }

    const QJsonObject &games() const { return m_games; }
    const QJsonArray &banners() const { return m_banners; }
    const QJsonObject &announcements() const { return m_announcements; }
    const QJsonObject &promotions() const { return m_promotions; }
    const QJsonObject &paymentCatalogue() const { return m_payments; }
    const QJsonArray &banks() const { return m_banks; }
    // Whether the app's area resource lists `city` as a city of `province` (both by name).
    bool isCityOf(const QString &province, const QString &city) const;
    bool isProvince(const QString &province) const { return m_areaCities.contains(province); }
    const QJsonObject &registration() const { return m_registration; }

    QJsonObject platform(int id) const;
    QJsonObject paymentChannel(const QString &bankTypeId, QString *paytype = nullptr) const;

    Member *member(const QString &username);
    Member *memberByLogin(const QString &username, const QString &token);
    Member &addMember(const QString &username, const QString &password, const QJsonObject &profile);
    QString issueToken(const QString &username);
    QString usernameOfToken(const QString &token) const { return m_tokens.value(token); }
    void dropToken(const QString &token);
    void dropTokensOf(const QString &username);

    QString nextId(const QString &prefix);
    void addHistory(Member &member, QJsonObject record);
    // Long lists for the benchmarks and for tests of large replies: `count` records of `type` dated today,
    // with every field any record type shows (every amount written as `amount` when it is set); `count`
    // messages in the thread `messageId`, each of `length` characters without a space when `length` is
    // positive. False when the thread does not exist.
    void addLongHistory(Member &member, const QString &type, int count, const QString &amount = {});
    bool addLongThread(Member &member, const QString &messageId, int count, int length);
    // Sets the status of a deposit record; "success" credits the main wallet once.
    bool settleDeposit(Member &member, const QString &secureId, const QString &status, double credit);

    // One-time codes the demo "sends" by SMS or mail; they are fixed so that people and tests can type them.
    QString verificationCode() const { return m_code; }
    QHash<QString, QString> smsTickets;             // ticket → phone number
    QHash<QString, QString> recoveryCodes;          // username → channel the code went to
    QHash<QString, QByteArray> kycStore;            // picture id → bytes
    QHash<QString, PendingPayment> pendingPayments; // order id → payment
    // What "getRegSettings" sends instead of the seeded rules, until reset; the platform's own checks at
    // registration keep the seeded rules.
    std::optional<QJsonObject> servedRegistration;
    int promoCategoryLimit = -1;     // "listPromos2" sends only the first N categories; -1: all of them
    bool promosReversed = false;     // "listPromos2" sends its categories and promotions last first
    QStringList promosLeftOut;       // promotion ids that "listPromos2" leaves out
    bool omitGameCountTotal = false; // "listGamesByPlatformGameType" leaves "game_count_total" out
    bool repeatGameCodes = false;    // ... sends each page's second game under the first one's code
    int gameCategoryLimit = -1;      // "list_game_types" sends only the first N categories; -1: all of them
    bool testBanners = false;        // "listBanners" adds banners that the app must refuse, up to ten in all
    int operatorAnswerMs = 0; // a setting of the server, kept by reset(); 0: the operator never answers
    // How many last-result answers a new manual deposit stays "processing" (a start-up setting, kept by
    // reset).
    int manualDepositPolls = 3;
    // Set once at start-up: the demo member's history holds 1,000 records of this type, dated today, on top
    // of the seed (kept over resets).
    QString benchHistoryType;
    bool omitPasswordResults = false; // "updatePlayerPassword" succeeds without "game_password_results"
    // "listPlayerWithdrawAccounts" shows each card number as stars but for its last four digits, as some
    // platforms list them.
    bool maskCardNumbers = false;
    // What "thirdPartyDepositRequest" sends as the payment page's address instead of its own, until reset.
    std::optional<QString> servedPaymentUrl;
    // Every payment channel leaves its limits out of the lists and forms and takes any amount above zero.
    bool omitDepositLimits = false;
    // "depositPaymentCategories" sends only the categories of these ids, in this order, as an operator who
    // reorders, closes or opens categories between two loads would; empty: every category in seed order.
    QStringList depositCategoryIds;
    // Categories sent under the id of the first of them (one key for several categories); empty: own ids.
    QStringList depositCategoriesOfOneId;
    // "depositPaymentCategories" sends each category's channels last first, as an operator who reorders
    // channels between two loads would.
    bool reverseDepositChannels = false;
    // "listPlayerWithdrawAccounts" lists the default card first, as some platforms do: a new default moves
    // to the top.
    bool defaultCardFirst = false;
    // "listPlayerWithdrawAccounts" lists the cards of these ids without their "playerBankDetailsId".
    QStringList cardsWithoutId;
    // A transfer back to the main wallet shows in the next balance reply only: the one right after it still
    // shows the game wallets as they stood, as a platform whose wallets settle a moment later does.
    bool lateTransferBalances = false;
    // "listGamePlatforms" lists only the platforms of these ids, in this order, as a platform whose operator
    // reorders, adds or takes away game platforms; none: all of them, as seeded.
    std::optional<QList<int>> listedPlatformIds;
    // "listGamePlatforms" lists these platforms without their "id", as a platform may send one.
    QStringList platformsWithoutId;

    // Money is kept to the cent, so that sums and differences do not drift from what was sent.
    static double cents(double amount);

    static QString dateText(int daysAgo, const QString &time);
    static QString now();

private:
    Member memberFromSeed(const QJsonObject &seed) const;
    void readAreas(const QJsonArray &provinces);

    QString m_dataDir;
    std::mutex m_mutex;
    QString m_code = QStringLiteral("123456");
    QJsonObject m_games;
    QJsonArray m_banners;
    QJsonObject m_announcements;
    QJsonObject m_promotions;
    QJsonObject m_payments;
    QJsonArray m_banks;
    QHash<QString, QStringList> m_areaCities; // province name → its city names
    QJsonObject m_registration;
    QJsonArray m_memberSeeds;
    QMap<QString, Member> m_members;
    QHash<QString, QString> m_tokens; // token → username
    int m_serial = 0;
};
