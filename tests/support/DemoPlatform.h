#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// Runs the demo platform server for a test: a real HTTP server on 127.0.0.1 with seeded data, a request
// log and a fault switchboard. One instance per test object; start() in initTestCase, reset() in init().
class DemoPlatform {
public:
    static inline const QString demoUser = QStringLiteral("demo");
    static inline const QString demoPassword = QStringLiteral("demo1234");
    static inline const QString demoCode = QStringLiteral("123456");
    // Sends "mainwallet" 1234567.89 as text, game wallets as numbers and texts, one wallet without a mapping
    // entry, and its VIP progress as numbers. Has one identity picture and a number on file, and no mail
    // address.
    static inline const QString secondUser = QStringLiteral("lihua");
    static inline const QString secondPassword = QStringLiteral("lihua888");
    // Has no game wallets: the balance reply carries no "subwallets".
    static inline const QString thirdUser = QStringLiteral("zhaolei");
    static inline const QString thirdPassword = QStringLiteral("zhaolei123");

    DemoPlatform();
    ~DemoPlatform();
    DemoPlatform(const DemoPlatform &) = delete;
    DemoPlatform &operator=(const DemoPlatform &) = delete;

    // Starts the server and waits until it listens; false (with the reason printed) after 15 s. The extra
    // arguments go to the server's command line (e.g. "--operator-answer-ms", "200").
    [[nodiscard]] bool start(const QStringList &extraArguments = {});
    void stop();
    bool isRunning() const;

    QString baseUrl() const; // "http://127.0.0.1:PORT"
    QUrl url(const QString &path) const;
    QString apiBaseUrl() const; // baseUrl() + "/api/player_center/"
    QString apiKey() const;
    int port() const { return m_port; }

    // State back to the seed, faults cleared, log cleared. Logins issued before are gone too.
    bool reset();
    // kind: code1, code160, code161, array, bare, nonjson, empty, http400env, http500env, http500raw,
    // badresult (a success whose result is a text), slow (waits `ms`, 1000 when 0, then carries the request
    // out), late (carries it out, then answers after `ms`), held (see holdReplies), hang, drop, lost (carries
    // it out, then closes the connection without a reply), truncated.
    // endpoint: an endpoint name, "*" for every endpoint, or a path prefix such as "/images/". count -1:
    // until cleared. Qt resends once when a kept-alive connection closes early, so a "drop" meant to fail a
    // Qt request needs a count of 3 or more (or -1).
    // `after`: replies let through untouched before the fault applies.
    bool setFault(const QString &endpoint, const QString &kind, int count = -1, int ms = 0, int after = 0);
    bool clearFaults(const QString &endpoint = QString());
    // Answers with a failure envelope of this code and text (count -1: until cleared).
    bool setFailure(const QString &endpoint, int code, const QString &message, int count = -1, int after = 0);

    // Replies of `endpoint` are carried out at once but answered only when released (releaseReplies), or at
    // the next reset: `count` of them (-1: until cleared) after `after` let through. A test that needs one
    // answer to arrive after another holds the first, waits until heldReplies() counts it and lets it go
    // once the other has shown.
    bool holdReplies(const QString &endpoint, int count = -1, int after = 0);
    // How many replies of `endpoint` wait now; -1 when the switchboard did not answer.
    int heldReplies(const QString &endpoint) const;
    // Lets the `count` oldest held replies of `endpoint` go (every one for 0); how many went, -1 on failure.
    int releaseReplies(const QString &endpoint, int count = 0) const;

    // How the log shows a token, an ID number or a bank account number: masked but for its last four
    // characters (all masked when shorter than eight).
    static QString masked(const QString &secret);

    QJsonArray requests() const;
    QJsonArray requestsTo(const QString &endpoint) const;
    QJsonObject lastRequest(const QString &endpoint) const;
    int requestCount(const QString &pathPrefix) const;

    // Straight calls to the platform, for setting up a test: the reply envelope, or an empty object.
    QJsonObject call(const QString &endpoint, const QMap<QString, QString> &fields = {}) const;
    QJsonObject memberCall(const QString &endpoint, const QString &token, QMap<QString, QString> fields = {},
                           const QString &username = demoUser) const;
    // Logs in and gives the new token, or an empty text.
    QString login(const QString &username = demoUser, const QString &password = demoPassword) const;
    // A member's whole state as the server holds it (wallets, history, messages, profile...).
    QJsonObject member(const QString &username = demoUser) const;
    // From now until reset(), a password change succeeds without "game_password_results".
    bool omitPasswordResults() const;
    // Reports a manual bank transfer of `amount` to channel 302 the way the form does (its reference first);
    // the deposit's reference, or an empty text when the platform refused either call.
    QString makeManualDeposit(const QString &token, const QString &amount) const;
    // Settles the member's last manual deposit: "success" credits the main wallet, "declined" does not.
    bool settleManualDeposit(const QString &status = QStringLiteral("success"),
                             const QString &username = demoUser) const;
    // Puts the member's last manual deposit back to "processing" for `polls` more last-result answers
    // (-1: until a test settles it); afterwards the platform decides as after a new deposit.
    bool holdManualDeposit(int polls = -1, const QString &username = demoUser) const;
    // From now until reset(), "thirdPartyDepositRequest" sends `url` as the payment page's address.
    bool servePaymentUrl(const QString &url) const;
    // From now until reset(), no payment channel names a deposit limit (lists and forms leave "minDeposit"
    // and "maxDeposit" out) and every deposit of an amount above zero is taken.
    bool omitDepositLimits() const;
    // From now until reset(), "depositPaymentCategories" sends only the categories of these ids, in this
    // order (an empty list: every category, in seed order again).
    bool serveDepositCategories(const QStringList &ids) const;
    // From now until reset(), "depositPaymentCategories" sends the categories of these ids under the id of
    // the first of them (an empty list: each under its own again).
    bool serveDepositCategoriesUnderOneId(const QStringList &ids) const;
    // From now until reset(), "depositPaymentCategories" sends each category's channels last first (false: as
    // seeded).
    bool reverseDepositChannels(bool reversed = true) const;
    // From now until reset(), "listPromos2" sends only the first `count` promotion categories.
    bool limitPromotionCategories(int count) const;
    // From now until reset(), "listGamePlatforms" lists only the platforms of these ids, in this order.
    bool listGamePlatforms(const QList<int> &ids) const;
    // From now until reset(), "listGamePlatforms" lists the platforms of these ids without their id.
    bool listGamePlatformsWithoutId(const QList<int> &ids) const;
    // From now until reset(), "listPromos2" sends its categories and promotions last first (false: as
    // seeded).
    bool reversePromotions(bool reversed = true) const;
    // From now until reset(), "listPromos2" leaves out the promotions of these ids (none: all listed again).
    bool leaveOutPromotions(const QStringList &promoCmsIds) const;
    // From now until reset(), "listGamesByPlatformGameType" leaves "game_count_total" out.
    bool omitGameCountTotal() const;
    // From now until reset(), "listGamesByPlatformGameType" sends each page's second game under the first
    // one's "game_type_code" (its name, picture and address its own).
    bool repeatGameCodes() const;
    // From now until reset(), "listPlayerWithdrawAccounts" shows every card number as stars but for its last
    // four digits ("************5678"); false: in full again.
    bool maskCardNumbers(bool masked = true) const;
    // From now until reset(), "listPlayerWithdrawAccounts" lists the default card first.
    bool listDefaultCardFirst() const;
    // From now until reset(), "listPlayerWithdrawAccounts" lists the cards of these playerBankDetailsIds
    // without their id.
    bool listCardsWithoutId(const QStringList &ids) const;
    // Takes the member's bound card of this id away, as the operator's site would; when it was the default,
    // the first card left becomes the default. False when there is no such card.
    bool removeBankCard(const QString &playerBankDetailsId, const QString &username = demoUser) const;
    // Takes the member's conversation of this id out of the inbox, as the operator's site would. False when
    // there is no such message.
    bool removeMessage(const QString &messageId, const QString &username = demoUser) const;
    // From now until reset(), the balance reply right after a transfer back to the main wallet still shows
    // the game wallets as they stood before it; the next one shows the transfer.
    bool showTransfersLate() const;
    // From now until reset(), "getRegSettings" sends this object as its "result" instead of the seeded rules.
    bool serveRegistrationSettings(const QJsonObject &settings) const;
    // From now until reset(), "list_game_types" sends only the first `categories` (-1: all), and with
    // `testBanners` "listBanners" adds banners to refuse (an unknown target, a "javascript:" link, a page of
    // the host "localhost") and plain ones up to ten banners in all.
    bool setHomeData(int categories, bool testBanners = false) const;
    // From now until reset(), the demo member's history has `records` more records of `type` dated today,
    // each with every field any record type shows, and every amount of them written as `amount` when it is
    // set.
    bool addHistoryRecords(const QString &type, int records, const QString &amount = {}) const;
    // From now until reset(), the demo member's thread `messageId` has `messages` more messages, each of
    // `length` characters without a space when `length` is positive.
    bool addThreadMessages(const QString &messageId, int messages, int length = 0) const;

    // Synchronous HTTP with a 10 s time-out; the body, or an empty array on failure. Redirects are not
    // followed: the status is 302 and `location` gets the target.
    QByteArray get(const QString &pathAndQuery, int *status = nullptr, QString *location = nullptr) const;
    QByteArray post(const QString &path, const QMap<QString, QString> &fields, int *status = nullptr) const;

private:
    bool postFault(QMap<QString, QString> fields, int count, int after) const;
    // One field to a switch of the switchboard; true when the switchboard took it.
    bool setSwitch(const QString &path, const QString &field, const QString &value) const;
    QByteArray send(const QString &method, const QString &pathAndQuery, const QByteArray &body, int *status,
                    QString *location = nullptr) const;
    QString serverOutput();

    QProcess m_process;
    QTemporaryDir m_dir;
    int m_port = 0;
    mutable std::unique_ptr<QNetworkAccessManager> m_network;
};
