// Every request view model of the app against the demo platform: the address, method and fields the server
// received, the completion, and what the reply step made of the answer.
#include "support/DemoPlatform.h"
#include "support/RecordingFeedback.h"
#include "support/RequestWatch.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"
#include "app/network/NetworkUploadable.h"
#include "platform/core/SecureStore.h"

#include "app/viewmodel/AccountInfoValueViewModel.h"
#include "app/viewmodel/DiscountsBodyViewModel.h"
#include "app/viewmodel/MineBalanceViewModel.h"
#include "funds/viewmodel/AutoConfirmBodyViewModel.h"
#include "funds/viewmodel/AutoConfirmSubmitViewModel.h"
#include "funds/viewmodel/BankAccountBodyViewModel.h"
#include "funds/viewmodel/BankAccountDefaultViewModel.h"
#include "funds/viewmodel/BankCardAddViewModel.h"
#include "funds/viewmodel/BankCardAvailableViewModel.h"
#include "funds/viewmodel/DepositBodyViewModel.h"
#include "funds/viewmodel/ManualConfirmBodyViewModel.h"
#include "funds/viewmodel/ManualConfirmLastResultViewModel.h"
#include "funds/viewmodel/ManualConfirmSubmitViewModel.h"
#include "funds/viewmodel/TransferBodyViewModel.h"
#include "funds/viewmodel/WithdrawalBodyViewModel.h"
#include "history/viewmodel/AccountHistoryBodyViewModel.h"
#include "history/viewmodel/SelectPlatformBodyViewModel.h"
#include "home/viewmodel/DiscountsAddViewModel.h"
#include "home/viewmodel/GameBodyViewModel.h"
#include "home/viewmodel/HomeAnnouncementsViewModel.h"
#include "home/viewmodel/HomeBannerViewModel.h"
#include "home/viewmodel/HomeGameCategoryViewModel.h"
#include "home/viewmodel/HomeGamesPlatformViewModel.h"
#include "member/viewmodel/ForgetPwdMailRecvViewModel.h"
#include "member/viewmodel/ForgetPwdMailSendViewModel.h"
#include "member/viewmodel/ForgetPwdSmsRecvViewModel.h"
#include "member/viewmodel/ForgetPwdSmsSendViewModel.h"
#include "member/viewmodel/LoginBodyViewModel.h"
#include "member/viewmodel/MineLogoutViewModel.h"
#include "member/viewmodel/MineVipStatusViewModel.h"
#include "member/viewmodel/RegisterCreateViewModel.h"
#include "member/viewmodel/RegisterPlayerExistViewModel.h"
#include "member/viewmodel/RegisterSettingsViewModel.h"
#include "member/viewmodel/RegisterVerCodeViewModel.h"
#include "profile/viewmodel/ChangeInfoBodyViewModel.h"
#include "profile/viewmodel/ChangePwdBodyViewModel.h"
#include "profile/viewmodel/MailVerifySendViewModel.h"
#include "profile/viewmodel/MailVerifyStatusViewModel.h"
#include "profile/viewmodel/MessageDetailAddViewModel.h"
#include "profile/viewmodel/MessageDetailBodyViewModel.h"
#include "profile/viewmodel/NameVerifyListViewModel.h"
#include "profile/viewmodel/NameVerifyUploadViewModel.h"
#include "profile/viewmodel/PersonalInfoBodyViewModel.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <deque>

namespace {
// A check of what the reply step left in the view model: empty when it holds what it should.
template <class VM> using Check = std::function<QString(VM &)>;

// One row of the data-driven tests. add builds it, cases() keeps it, and both test functions fetch
// it by its position, so a row's index is the QTest data for that row.
struct CatalogueCase {
    QString name;
    QString endpoint;
    bool member = true; // a member is logged in when the request is sent
    QJsonObject fields; // the view model's own fields, as the server decodes them
    // Builds a new view model on each call, so no reply state left by one test function reaches
    // the other when both run the same row.
    std::function<std::shared_ptr<NetworkBaseable>()> make;
    // Runs after the completion on the same view model that make built. A row without its own
    // check always returns an empty string and so passes this step.
    std::function<QString(NetworkBaseable &)> check;
    // Kept as a double because everyViewModel compares it with 1.0 or 0.0. add stores 1 for true
    // and 0 for false.
    double flag = 0; // the completion's flag on success
    QString method = QStringLiteral("POST");
    // When set, everyViewModel expects the completion flag to be 1 whatever flag holds, and
    // expects the failure text to equal this string exactly.
    std::optional<QString> failure; // the completion's text, when the demo platform refuses the request
    // Runs after the login and before make, so fill lambdas that read smsTicket() or
    // depositReference() see the values it stored.
    std::function<void(DemoPlatform &)> prepare; // what a visitor does before, such as asking for a code
};

// The registration ticket that the preparation obtained, for the registration request.
QString &smsTicket() {
    // A function-local static shared by the registration row's prepare, its fill and
    // everyViewModel. It keeps the last ticket obtained until the next prepare overwrites it.
    static QString ticket;
    return ticket;
}

// The manual-deposit reference that the preparation obtained from the form, as the app's form does.
QString &depositReference() {
    // Written by the manual-deposit row's prepare and read both by that row's fill and by
    // everyViewModel, which puts it into the expected secure_id field.
    static QString reference;
    return reference;
}

// A deque, so that a case stays where it is while later ones are added.
std::deque<CatalogueCase> &cases() {
    // Filled only once, because buildCases returns at once when it is not empty.
    static std::deque<CatalogueCase> all;
    return all;
}

// Turns a condition into the check convention: empty when ok holds, otherwise the description. For
// example, expect(false, "banners") yields "banners".
QString expect(bool ok, const QString &what) {
    return ok ? QString() : what;
}

// Registers a row for view model VM and returns a reference to the stored copy, so callers can go
// on to set name, member, method, prepare or failure. The bool flag becomes 1 or 0. fill and check
// are captured by value into type-erased lambdas, so the row no longer depends on the template
// type.
template <class VM>
CatalogueCase &add(const char *endpoint, bool flag, QJsonObject fields, std::function<void(VM &)> fill = {},
                   Check<VM> check = {}) {
    CatalogueCase c;
    c.endpoint = QString::fromLatin1(endpoint);
    c.fields = fields;
    c.flag = flag ? 1 : 0;
    // fill runs on each new view model before it is sent, so values it sets, such as parameters,
    // take part in the request.
    c.make = [fill] {
        auto viewModel = std::make_shared<VM>();
        if (fill)
            fill(*viewModel);
        return std::static_pointer_cast<NetworkBaseable>(viewModel);
    };
    c.check = [check](NetworkBaseable &viewModel) {
        // The static_cast holds only because this row's make always builds a VM; the check never
        // sees a view model from another row.
        return check ? check(static_cast<VM &>(viewModel)) : QString();
    };
    cases().push_back(c);
    // The reference points into the deque, and push_back on a deque leaves existing elements in
    // place, so it stays valid after later add calls.
    return cases().back();
}

// The same QJsonObject feeds both the view model's parameters and the row's expected fields, so
// what is sent and what is expected come from one source.
QVariantMap variants(const QJsonObject &object) {
    return object.toVariantMap();
}

// Rows for funds view models. Every one has flag false, and all use the default member login.
void buildFundsCases() {
    add<BankAccountBodyViewModel>("listPlayerWithdrawAccounts", false, {}, {}, [](auto &vm) {
        return expect(vm.modelData.size() == 3 && vm.modelData.at(0)->playerBankDetailsId == u"501" &&
                          !vm.modelData.at(0)->bankName.isEmpty(),
                      QStringLiteral("three accounts with bank names"));
    }).name = QStringLiteral("BankAccountBodyViewModel");
    add<BankAccountDefaultViewModel>("setPlayerWithdrawAccountDefault", false, {{"bankDetailsId", "502"}},
                                     [](auto &vm) { vm.bankDetailsId = QStringLiteral("502"); })
        .name = QStringLiteral("BankAccountDefaultViewModel");
    // Parameters are set while the expected fields stay empty, so the row requires that this map's
    // entries do not appear among the fields the server receives.
    add<ManualConfirmLastResultViewModel>("manualDepositLastResult", false, {}, [](auto &vm) {
        vm.parameters = {{QStringLiteral("ignored"), 1}};
    }).name = QStringLiteral("ManualConfirmLastResultViewModel");
    add<ManualConfirmBodyViewModel>(
        "manualDepositForm", false, {{"is_mobile", "1"}, {"bankTypeId", "301"}},
        [](auto &vm) { vm.bankTypeId = QStringLiteral("301"); },
        [](auto &vm) {
            return expect(!vm.modelData.secureId.isEmpty() && vm.modelData.minDeposit == 100,
                          QStringLiteral("a secure id and the channel's minimum"));
        })
        .name = QStringLiteral("ManualConfirmBodyViewModel");
    // secure_id starts empty. The fill puts depositReference() in its place, and everyViewModel
    // does the same in the expected fields, so the empty value never reaches the comparison.
    const QJsonObject manual{{"bankTypeId", "301"},
                             {"secure_id", ""}, // the form's reference, obtained below
                             {"amount", "500"},
                             {"is_mobile", "1"},
                             {"promo_cms_id", ""}};
    auto &submit =
        add<ManualConfirmSubmitViewModel>("manualDepositRequest", false, manual, [manual](auto &vm) {
            vm.parameters = variants(manual);
            vm.parameters.insert(QStringLiteral("secure_id"), depositReference());
        });
    submit.name = QStringLiteral("ManualConfirmSubmitViewModel");
    // Fetches the form as a member with the token of the account that logInIfNeeded saved just
    // before, so this prepare depends on member staying true for this row.
    submit.prepare = [](DemoPlatform &demo) {
        const QJsonObject form =
            demo.memberCall(QStringLiteral("manualDepositForm"), UserAccount::load()->token,
                            {{QStringLiteral("bankTypeId"), QStringLiteral("301")}});
        depositReference() = form.value(u"result").toObject().value(u"secure_id").toString();
    };
    add<BankCardAvailableViewModel>("queryDepositWithdrawalAvailableBank", false, {}, {}, [](auto &vm) {
        return expect(!vm.modelData.isEmpty() && !vm.modelData.at(0).bankName.isEmpty(),
                      QStringLiteral("banks with Chinese names"));
    }).name = QStringLiteral("BankCardAvailableViewModel");
    // bankAccNum is masked in the expected fields by logged, so the server's log must show the
    // account number masked and not in full.
    const QJsonObject card{{"bankTypeId", "1"},     {"bankAccNum", "6222000011112222"},
                           {"bankAccName", "张伟"}, {"province", "广东省"},
                           {"city", "深圳市"},      {"branch", "福田支行"}};
    add<BankCardAddViewModel>("addPlayerWithdrawAccount", false, card, [card](auto &vm) {
        vm.parameters = variants(card);
    }).name = QStringLiteral("BankCardAddViewModel");
    // No fill, so the expected transfer_to "0" and empty amount are the values the view model
    // sends on its own, without any setup.
    add<TransferBodyViewModel>("transfer", false, {{"transfer_to", "0"}, {"amount", ""}}).name =
        QStringLiteral("TransferBodyViewModel");
    // The check requires the reply step to produce exactly eleven categories, with the first one's
    // icon and its two channels in place.
    add<DepositBodyViewModel>("depositPaymentCategories", false, {{"is_mobile", "1"}, {"format", "1"}}, {},
                              [](auto &vm) {
                                  return expect(vm.modelData.size() == 11 &&
                                                    vm.modelData.at(0).icon == u"DepositAlipay" &&
                                                    vm.modelData.at(0).list.size() == 2,
                                                QStringLiteral("eleven categories with icons and channels"));
                              })
        .name = QStringLiteral("DepositBodyViewModel");
    const QJsonObject withdraw{{"amount", "100"}, {"bankDetailsId", "501"}};
    add<WithdrawalBodyViewModel>("manualWithdraw", false, withdraw, [withdraw](auto &vm) {
        vm.parameters = variants(withdraw);
    }).name = QStringLiteral("WithdrawalBodyViewModel");
    add<AutoConfirmBodyViewModel>(
        "thirdPartyDepositForm", false, {{"is_mobile", "1"}, {"bankTypeId", "201"}},
        [](auto &vm) { vm.bankTypeId = QStringLiteral("201"); },
        [](auto &vm) {
            return expect(vm.modelData.minDeposit == 100 && vm.modelData.field_name == u"deposit_amount",
                          QStringLiteral("the merged form"));
        })
        .name = QStringLiteral("AutoConfirmBodyViewModel");
    const QJsonObject online{{"bankTypeId", "201"},   {"deposit_from", "alipay_qr"}, {"minDeposit", "100"},
                             {"maxDeposit", "5000"},  {"deposit_amount", "200"},     {"is_mobile", "1"},
                             {"promo_cms_id", "8002"}};
    // These numbers override the strings from online. The expected fields still hold "100", "5000"
    // and "1", so numeric parameters must reach the server as the same text.
    add<AutoConfirmSubmitViewModel>(
        "thirdPartyDepositRequest", false, online,
        [online](auto &vm) {
            vm.parameters = variants(online);
            vm.parameters[QStringLiteral("minDeposit")] = 100;
            vm.parameters[QStringLiteral("maxDeposit")] = 5000;
            vm.parameters[QStringLiteral("is_mobile")] = 1;
        },
        [](auto &vm) {
            return expect(vm.modelData.contains(u"/pay/gateway/"), QStringLiteral("the payment page"));
        })
        .name = QStringLiteral("AutoConfirmSubmitViewModel");
}

// Rows for home view models. flag is true for all but the promotion list, and all run logged in.
void buildHomeCases() {
    add<DiscountsAddViewModel>("applyPromo", true, {{"promo_cms_id", "8001"}}, [](auto &vm) {
        vm.promoCmsId = QStringLiteral("8001");
    }).name = QStringLiteral("DiscountsAddViewModel");
    add<DiscountsBodyViewModel>("listPromos2", false, {{"is_deposit", "0"}}, {}, [](auto &vm) {
        return expect(vm.modelData.size() > 1 && !vm.modelData.at(0).items.isEmpty() &&
                          !vm.modelData.at(0).items.at(0)->promoCmsId.isEmpty(),
                      QStringLiteral("promotions by category"));
    }).name = QStringLiteral("DiscountsBodyViewModel");
    // The check requires the reply step to make icon addresses absolute against the demo platform,
    // which is reached at 127.0.0.1.
    add<HomeGameCategoryViewModel>("list_game_types", true, {{"force_lang", "2"}}, {}, [](auto &vm) {
        return expect(!vm.modelData.isEmpty() && vm.modelData.at(0)->icon.startsWith(u"http://127.0.0.1:") &&
                          !vm.modelData.at(0)->providers.isEmpty(),
                      QStringLiteral("categories with absolute icons"));
    }).name = QStringLiteral("HomeGameCategoryViewModel");
    add<HomeAnnouncementsViewModel>("announcements", true, {}, {}, [](auto &vm) {
        return expect(!vm.modelData.sections.isEmpty() && !vm.modelData.items.isEmpty(),
                      QStringLiteral("announcements by category"));
    }).name = QStringLiteral("HomeAnnouncementsViewModel");
    add<HomeBannerViewModel>("listBanners", true, {}, {}, [](auto &vm) {
        return expect(!vm.modelData.isEmpty(), QStringLiteral("banners"));
    }).name = QStringLiteral("HomeBannerViewModel");
    add<HomeGamesPlatformViewModel>(
        "listGamesByPlatform", true, {{"platform_id", "2"}},
        [](auto &vm) {
            // The platform's first member, 2, is what the expected platform_id "2" requires the
            // request to carry.
            vm.platform = {2, QStringLiteral("slots")};
        },
        [](auto &vm) {
            return expect(!vm.modelData.isLobby && vm.modelData.categories.size() == 3,
                          QStringLiteral("three game types"));
        })
        .name = QStringLiteral("HomeGamesPlatformViewModel");
    add<GameBodyViewModel>(
        "listGamesByPlatformGameType", true, {{"offset", "0"}, {"platform_id", "2"}, {"game_type", "slots"}},
        [](auto &vm) {
            vm.platform = {2, QStringLiteral("slots")};
        },
        [](auto &vm) {
            // With offset 0, the first page holds 50 of the 120 games. Each launch URL must carry
            // login_with_token.
            return expect(vm.modelData.totalCount == 120 && vm.modelData.items.size() == 50 &&
                              vm.modelData.items.at(0).launchURL.contains(u"login_with_token"),
                          QStringLiteral("the first 50 of 120 games"));
        })
        .name = QStringLiteral("GameBodyViewModel");
}

// Rows for member view models. Those with member false run with no stored account, because init
// removes it before each row.
void buildMemberCases() {
    const QJsonObject sms{{"username", "demo"}, {"mobile_number", "13800138000"}};
    auto &smsSend = add<ForgetPwdSmsSendViewModel>("passwordRecovSmsSend", true, sms,
                                                   [sms](auto &vm) { vm.parameters = variants(sms); });
    smsSend.name = QStringLiteral("ForgetPwdSmsSendViewModel");
    // Set after add returns, through the reference, because add has no parameter for it.
    smsSend.member = false;
    const QJsonObject mail{{"username", "demo"}, {"email", "demo@example.com"}};
    auto &mailSend = add<ForgetPwdMailSendViewModel>("passwordRecovMailSend", true, mail,
                                                     [mail](auto &vm) { vm.parameters = variants(mail); });
    mailSend.name = QStringLiteral("ForgetPwdMailSendViewModel");
    mailSend.member = false;
    const QJsonObject reset{{"username", "demo"},
                            {"verify_code", "123456"},
                            {"password", "newpass99"},
                            {"password_conf", "newpass99"}};
    auto &smsRecv = add<ForgetPwdSmsRecvViewModel>("passwordRecovSmsRecv", true, reset,
                                                   [reset](auto &vm) { vm.parameters = variants(reset); });
    smsRecv.name = QStringLiteral("ForgetPwdSmsRecvViewModel");
    smsRecv.member = false;
    // The preparation call goes straight to the demo platform, outside the view model, so only the
    // reset request counts for this row's fields and completion.
    smsRecv.prepare = [](DemoPlatform &demo) {
        demo.call(QStringLiteral("passwordRecovSmsSend"),
                  {{QStringLiteral("username"), QStringLiteral("demo")},
                   {QStringLiteral("mobile_number"), QStringLiteral("13800138000")}});
    };
    auto &mailRecv = add<ForgetPwdMailRecvViewModel>("passwordRecovMailRecv", true, reset,
                                                     [reset](auto &vm) { vm.parameters = variants(reset); });
    mailRecv.name = QStringLiteral("ForgetPwdMailRecvViewModel");
    mailRecv.member = false;
    mailRecv.prepare = [](DemoPlatform &demo) {
        demo.call(QStringLiteral("passwordRecovMailSend"),
                  {{QStringLiteral("username"), QStringLiteral("demo")},
                   {QStringLiteral("email"), QStringLiteral("demo@example.com")}});
    };

    const QJsonObject login{{"username", "demo"}, {"password", "demo1234"}};
    // The check ignores the view model and reads the stored account, so the reply step must save
    // the account for the login to pass.
    auto &loginCase = add<LoginBodyViewModel>(
        "login", true, login, [login](auto &vm) { vm.parameters = variants(login); },
        [](auto &) {
            const auto account = UserAccount::load();
            return expect(account && account->playerId == u"10086", QStringLiteral("the stored account"));
        });
    loginCase.name = QStringLiteral("LoginBodyViewModel");
    loginCase.member = false;

    // The amounts are compared as kit::Money values, so the main wallet must be exactly the money
    // that the text "1288.5" parses to.
    add<MineBalanceViewModel>("queryPlayerBalance", true, {{"refresh", "1"}}, {}, [](auto &vm) {
        return expect(vm.modelData.mainAmount == kit::Money::fromText(u"1288.5") &&
                          !vm.modelData.subWallets.isEmpty() && vm.modelData.subAmount > kit::Money(),
                      QStringLiteral("the wallets"));
    }).name = QStringLiteral("MineBalanceViewModel");
    add<MineVipStatusViewModel>(
        "getPlayerVipStatus", false, {},
        [](auto &vm) {
            vm.parameters = {{QStringLiteral("ignored"), 1}};
        },
        [](auto &vm) {
            return expect(vm.modelData.current_group == u"普通会员", QStringLiteral("the VIP group"));
        })
        .name = QStringLiteral("MineVipStatusViewModel");
    // member is left true, so an account is saved before logout; the check then requires the reply
    // step to remove it.
    add<MineLogoutViewModel>("logout", true, {}, {}, [](auto &) {
        return expect(!UserAccount::load(), QStringLiteral("no stored account"));
    }).name = QStringLiteral("MineLogoutViewModel");

    auto &code = add<RegisterVerCodeViewModel>(
        "smsRegSendSms", true, {{"contactNumber", "13912345678"}},
        [](auto &vm) {
            vm.parameters = {{QStringLiteral("contactNumber"), QStringLiteral("13912345678")}};
        },
        [](auto &vm) { return expect(!vm.modelData.isEmpty(), QStringLiteral("a ticket")); });
    code.name = QStringLiteral("RegisterVerCodeViewModel");
    code.member = false;
    auto &settings = add<RegisterSettingsViewModel>("getRegSettings", true, {}, {}, [](auto &vm) {
        return expect(vm.modelData.userName.maxLen > 0 && !vm.modelData.userName.regex.isEmpty(),
                      QStringLiteral("the user-name rule"));
    });
    settings.name = QStringLiteral("RegisterSettingsViewModel");
    settings.member = false;
    const QJsonObject create{{"contactNumber", "13912345678"},
                             {"verify_code", "123456"},
                             {"tuid", "T1"},
                             {"username", "newplayer1"},
                             {"password", "abc12345"},
                             {"cpassword", "abc12345"},
                             {"firstName", "李四"},
                             {"terms", "1"}};
    // The fill puts the ticket from prepare into tuid in place of "T1", and everyViewModel does
    // the same in the expected fields, so "T1" is never sent or compared.
    auto &registration = add<RegisterCreateViewModel>(
        "smsRegCreatePlayer", true, create,
        [create](auto &vm) {
            vm.parameters = variants(create);
            vm.parameters[QStringLiteral("tuid")] = smsTicket();
        },
        [](auto &) {
            const auto account = UserAccount::load();
            return expect(account && account->playerName == u"newplayer1",
                          QStringLiteral("the new member stored"));
        });
    // Asks for a code through smsRegSendSms and keeps the tuid from its result object. An absent
    // result leaves an empty ticket.
    registration.prepare = [](DemoPlatform &demo) {
        const QJsonObject reply =
            demo.call(QStringLiteral("smsRegSendSms"),
                      {{QStringLiteral("contactNumber"), QStringLiteral("13912345678")}});
        smsTicket() = reply.value(u"result").toObject().value(u"tuid").toString();
    };
    registration.name = QStringLiteral("RegisterCreateViewModel");
    registration.member = false;
    // The only GET row. everyViewModel also expects a path_api_key field for this endpoint,
    // besides the api_key that received always adds.
    auto &exists = add<RegisterPlayerExistViewModel>("isPlayerExist", true, {{"username", "demo"}},
                                                     [](auto &vm) { vm.username = QStringLiteral("demo"); });
    exists.name = QStringLiteral("RegisterPlayerExistViewModel");
    exists.member = false;
    exists.method = QStringLiteral("GET");
}

void buildHistoryCases() {
    add<SelectPlatformBodyViewModel>("listGamePlatforms", false, {}, {}, [](auto &vm) {
        return expect(!vm.modelData.isEmpty() && !vm.modelData.at(0)->systemCode.isEmpty(),
                      QStringLiteral("platforms"));
    }).name = QStringLiteral("SelectPlatformBodyViewModel");
    // The date is taken when the rows are built, so the filter spans that local day from 00:00:00
    // to 23:59:59.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QJsonObject filter{{"trans_type", "deposit"},
                             {"time_from", QString(today + QStringLiteral(" 00:00:00"))},
                             {"time_to", QString(today + QStringLiteral(" 23:59:59"))},
                             {"game_platform_id", ""}};
    add<AccountHistoryBodyViewModel>(
        "getPlayerReports", false, filter, [filter](auto &vm) { vm.parameters = variants(filter); },
        [](auto &vm) {
            return expect(!vm.modelData.isEmpty() && !vm.modelData.at(0).date.isEmpty(),
                          QStringLiteral("today's deposits"));
        })
        .name = QStringLiteral("AccountHistoryBodyViewModel");
}

void buildProfileCases() {
    // One row keyed firstName is given beforehand. The check requires the reply step to fill both
    // the profile model and that row's value from the profile.
    add<AccountInfoValueViewModel>(
        "getPlayerProfile", true, {},
        [](auto &vm) {
            auto row = std::make_shared<AccountInfoFillModel>();
            row->key = QStringLiteral("firstName");
            vm.items = {row};
        },
        [](auto &vm) {
            return expect(vm.modelData.firstName == u"张伟" && vm.items.at(0)->value == u"张伟",
                          QStringLiteral("the profile in the model and the row"));
        })
        .name = QStringLiteral("AccountInfoValueViewModel");
    // The check requires each message's date to be cut to exactly 14 characters, tested on the
    // first message.
    add<PersonalInfoBodyViewModel>("message", false, {}, {}, [](auto &vm) {
        return expect(!vm.modelData.isEmpty() && vm.modelData.at(0).date.size() == 14,
                      QStringLiteral("messages with short dates"));
    }).name = QStringLiteral("PersonalInfoBodyViewModel");
    // No fill or check: the row tests only the address, the fields, the flag and whether a success
    // toast is shown.
    add<MailVerifySendViewModel>("mailVerifySend", true, {}).name = QStringLiteral("MailVerifySendViewModel");
    const QJsonObject password{{"password_old", "demo1234"}, {"password", "newpass99"}};
    add<ChangePwdBodyViewModel>("updatePlayerPassword", true, password, [password](auto &vm) {
        vm.parameters = variants(password);
    }).name = QStringLiteral("ChangePwdBodyViewModel");
    // The value holds a space, "+", "=" and "&". Both the field comparison and the check require
    // these to come through unchanged.
    const QJsonObject edit{{"field", "address"}, {"value", "深圳市 1+1=2 & 3"}};
    add<ChangeInfoBodyViewModel>(
        "updatePlayerProfile2", true, edit,
        [edit](auto &vm) {
            vm.parameters = variants(edit);
            auto row = std::make_shared<AccountInfoFillModel>();
            row->key = QStringLiteral("address");
            vm.items = {row};
        },
        [](auto &vm) {
            return expect(vm.items.at(0)->value == u"深圳市 1+1=2 & 3", QStringLiteral("the new address"));
        })
        .name = QStringLiteral("ChangeInfoBodyViewModel");
    // Shares the "message" endpoint with PersonalInfoBodyViewModel. lastRequest looks up by
    // endpoint, and init resets the demo platform before each row.
    add<MessageDetailBodyViewModel>(
        "message", false, {{"messageId", "7002"}}, [](auto &vm) { vm.messageId = QStringLiteral("7002"); },
        [](auto &vm) { return expect(!vm.modelData.isEmpty(), QStringLiteral("the thread")); })
        .name = QStringLiteral("MessageDetailBodyViewModel");
    const QJsonObject message{{"messageId", "7001"}, {"message", "你好"}};
    add<MessageDetailAddViewModel>("addMessage", true, message, [message](auto &vm) {
        vm.parameters = variants(message);
    }).name = QStringLiteral("MessageDetailAddViewModel");
    add<NameVerifyListViewModel>("playerKycImageList", true, {}).name =
        QStringLiteral("NameVerifyListViewModel");
    // The demo platform refuses this request. With failure set, everyViewModel expects this exact
    // text and a flag of 1.
    auto &mailStatus = add<MailVerifyStatusViewModel>("mailVerifyStatus", true, {});
    mailStatus.name = QStringLiteral("MailVerifyStatusViewModel");
    mailStatus.failure = QStringLiteral("邮箱尚未验证");
    // An upload row: send goes through uploadKycImages for it. Its id_number is masked in the
    // expected fields by logged.
    add<NameVerifyUploadViewModel>(
        "playerKycImageUpload", true, {{"id_number", "440301199005201234"}},
        [](auto &vm) {
            vm.datas = {QByteArray("\xFF\xD8\xFF\xE0 one", 8), QByteArray("\xFF\xD8\xFF\xE0 two", 8)};
            vm.parameters = {{QStringLiteral("id_number"), QStringLiteral("440301199005201234")}};
        })
        .name = QStringLiteral("NameVerifyUploadViewModel");
}

// Called from initTestCase and from everyViewModel_data. The empty check makes the second call do
// nothing, so every row is registered once and indexes stay stable.
void buildCases() {
    if (!cases().empty())
        return;
    buildFundsCases();
    buildHomeCases();
    buildMemberCases();
    buildHistoryCases();
    buildProfileCases();
}

// A field as the demo platform's log shows it: secrets hidden.
QJsonValue logged(const QString &key, const QJsonValue &value) {
    // Matches without regard to case, so "password", "password_old", "password_conf" and
    // "cpassword" all become "***".
    if (key.contains(u"password", Qt::CaseInsensitive))
        return QStringLiteral("***");
    if (key == u"token" || key == u"id_number" || key == u"bankAccNum")
        return DemoPlatform::masked(value.toString());
    return value;
}

// Builds the fields the demo platform logs for a row: its own fields as logged shows them, plus
// api_key always. For member rows it also adds username "demo" and the masked token, and these
// replace any own field of the same name.
QJsonObject received(const QJsonObject &own, bool member, const QString &token, const QString &apiKey) {
    QJsonObject fields;
    for (auto it = own.begin(); it != own.end(); ++it)
        fields.insert(it.key(), logged(it.key(), it.value()));
    fields.insert(QStringLiteral("api_key"), apiKey);
    if (member) {
        fields.insert(QStringLiteral("username"), QStringLiteral("demo"));
        fields.insert(QStringLiteral("token"), logged(QStringLiteral("token"), token));
    }
    return fields;
}
} // namespace

// Runs each row twice, once normally and once with its reply dropped, against one demo platform
// started for the whole test case.
class tst_RequestCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void everyViewModel_data();
    void everyViewModel();
    // Uses the same rows and indexes as everyViewModel.
    void aLostReplyOfAChangeSaysToLook_data() { everyViewModel_data(); }
    void aLostReplyOfAChangeSaysToLook();
    void uploadParts();

private:
    // One server shared by every test function. init resets it before each row so that logs and
    // state do not carry over.
    DemoPlatform m_demo;
    RecordingFeedback m_feedback;

    void logInIfNeeded(const CatalogueCase &c, QString *token = nullptr);
    static void send(NetworkBaseable &viewModel, RequestWatch &watch);
};

// Logs in only for member rows and saves the account with the issued token, so the view model
// finds it when it builds the request. prepare runs after the login whether or not the row is a
// member row.
void tst_RequestCatalogue::logInIfNeeded(const CatalogueCase &c, QString *token) {
    if (c.member) {
        const QString issued = m_demo.login();
        // A failing QVERIFY returns only from this helper, which is why callers check
        // QTest::currentTestFailed afterwards.
        QVERIFY(!issued.isEmpty());
        UserAccount{QStringLiteral("demo"), QStringLiteral("10086"), issued, UserAccount::currentTime()}
            .save();
        if (token)
            *token = issued;
    }
    if (c.prepare)
        c.prepare(m_demo);
}

// Upload view models are detected at run time and sent with uploadKycImages. Every other view
// model is treated as NetworkRequestable and sent with request(true, ...). Both report to the
// watch's overlay and completion.
void tst_RequestCatalogue::send(NetworkBaseable &viewModel, RequestWatch &watch) {
    if (auto *upload = dynamic_cast<NetworkUploadable *>(&viewModel))
        upload->uploadKycImages(nullptr, watch.overlay(), watch.completion());
    else
        static_cast<NetworkRequestable &>(viewModel).request(true, nullptr, watch.overlay(),
                                                             watch.completion());
}

// The in-memory store is shared before any account is saved. The app is pointed at the demo
// platform's base URL and API key before any row runs.
void tst_RequestCatalogue::initTestCase() {
    TestEnvironment::init();
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    QVERIFY(m_demo.start());
    TestEnvironment::useBaseUrl(m_demo.baseUrl(), m_demo.apiKey());
    buildCases();
    // The row count must be exactly 43, so a row added or lost in the build functions fails the
    // test case here.
    QCOMPARE(cases().size(), size_t(43));
}

// Runs before each row, so every row starts with a fresh demo platform and no stored account.
void tst_RequestCatalogue::init() {
    QVERIFY(m_demo.reset());
    UserAccount::remove();
}

// Each row is named after its view model and carries only its index into cases().
void tst_RequestCatalogue::everyViewModel_data() {
    QTest::addColumn<int>("index");
    buildCases();
    for (int i = 0; i < int(cases().size()); ++i)
        QTest::newRow(qPrintable(cases().at(i).name)) << i;
}

// Sends one row's request and compares, in order: the toast setting, the method, endpoint and
// fields the server logged, the single completion, the failure text and flag, and finally the
// row's check.
void tst_RequestCatalogue::everyViewModel() {
    QFETCH(int, index);
    const CatalogueCase &c = cases().at(size_t(index));
    QString token;
    logInIfNeeded(c, &token);
    if (QTest::currentTestFailed())
        return;
    const std::shared_ptr<NetworkBaseable> viewModel = c.make();
    // showsSuccessToast must be true for exactly these endpoints and false for every other row.
    static const QStringList toastEndpoints = {"login",
                                               "logout",
                                               "passwordRecovSmsSend",
                                               "passwordRecovSmsRecv",
                                               "updatePlayerProfile2",
                                               "smsRegCreatePlayer",
                                               "smsRegSendSms",
                                               "addMessage",
                                               "applyPromo",
                                               "playerKycImageUpload",
                                               "mailVerifySend",
                                               "addPlayerWithdrawAccount",
                                               "setPlayerWithdrawAccountDefault",
                                               "transfer",
                                               "passwordRecovMailRecv",
                                               "passwordRecovMailSend"};
    QCOMPARE(viewModel->showsSuccessToast(), toastEndpoints.contains(c.endpoint));
    RequestWatch watch;
    send(*viewModel, watch);
    // Waits until the request has ended, so the log, the outcomes and the view model's state are
    // complete before the comparisons below.
    QVERIFY(watch.waitForEnd());

    const QJsonObject request = m_demo.lastRequest(c.endpoint);
    QCOMPARE(request.value(u"method").toString(), c.method);
    QCOMPARE(request.value(u"endpoint").toString(), c.endpoint);
    // The token passed in is the one logInIfNeeded issued; it stays empty for visitor rows, which
    // add no token field anyway.
    QJsonObject expected = received(c.fields, c.member, token, m_demo.apiKey());
    if (expected.contains(u"tuid"))
        expected.insert(QStringLiteral("tuid"), smsTicket());
    if (expected.contains(u"secure_id"))
        expected.insert(QStringLiteral("secure_id"), depositReference());
    if (c.endpoint == u"isPlayerExist")
        expected.insert(QStringLiteral("path_api_key"), m_demo.apiKey());
    QCOMPARE(request.value(u"fields").toObject(), expected);

    // Exactly one completion per request. More would mean the completion ran more than once.
    QCOMPARE(watch.outcomes.size(), size_t(1));
    const RequestOutcome &outcome = watch.outcomes.front();
    QVERIFY2(outcome.isSuccess() || outcome.failure(), "a success or a failure");
    QVERIFY2(watch.failureText() == c.failure,
             qPrintable(QStringLiteral("failure text: ") +
                        watch.failureText().value_or(QStringLiteral("(none)"))));
    // Expected flag: a refused row gives 1.0, otherwise the row's flag. For example,
    // mailVerifyStatus gives 1.0, listPlayerWithdrawAccounts gives 0.0 and applyPromo gives 1.0.
    QCOMPARE(outcome.flag() ? 1.0 : 0.0, c.failure ? 1.0 : c.flag);
    // Runs last, after the completion, so it sees what the reply step left in the view model.
    const QString problem = c.check(*viewModel);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("expected ") + problem));
}

// A request that has the platform carry something out may have been carried out when its reply is lost: the
// member is told to look, so that nobody repeats a deposit, a card or a password change that went through.
void tst_RequestCatalogue::aLostReplyOfAChangeSaysToLook() {
    // Every row is sent with the demo platform dropping the reply. Only the failure text is
    // compared, and it depends on whether the endpoint has the platform carry something out.
    QFETCH(int, index);
    const CatalogueCase &c = cases().at(size_t(index));
    // Lists the endpoints expected to report unknownResultText. Every other row, login and logout
    // included, expects the plain disconnection text.
    static const QStringList changes = {"smsRegCreatePlayer",
                                        "passwordRecovSmsRecv",
                                        "passwordRecovMailRecv",
                                        "applyPromo",
                                        "thirdPartyDepositRequest",
                                        "manualDepositRequest",
                                        "transfer",
                                        "manualWithdraw",
                                        "addPlayerWithdrawAccount",
                                        "updatePlayerPassword",
                                        "addMessage",
                                        "playerKycImageUpload",
                                        "setPlayerWithdrawAccountDefault",
                                        "updatePlayerProfile2",
                                        "mailVerifySend"};
    // No token is needed, because the fields are not compared here.
    logInIfNeeded(c);
    if (QTest::currentTestFailed())
        return;
    // The fault is set after prepare, so preparation calls reach the demo platform normally. The
    // registration row's smsRegSendSms still returns a ticket, and only the row's own endpoint is
    // dropped.
    QVERIFY(m_demo.setFault(c.endpoint, QStringLiteral("drop")));
    const std::shared_ptr<NetworkBaseable> viewModel = c.make();
    RequestWatch watch;
    send(*viewModel, watch);
    QVERIFY(watch.waitForEnd());
    // For example, "transfer" expects unknownResultText and "listBanners" expects the
    // disconnection text, each wrapped in an optional so an absent failure text fails.
    QCOMPARE(watch.failureText(),
             std::optional<QString>(changes.contains(c.endpoint) ? NetworkBaseable::unknownResultText
                                                                 : QStringLiteral("连接被服务器中断")));
}

// Uploads three images and checks the multipart parts the server received. File parts must share
// the array field name and content type, and each must have its own file name.
void tst_RequestCatalogue::uploadParts() {
    const QString token = m_demo.login();
    UserAccount{QStringLiteral("demo"), QStringLiteral("10086"), token, UserAccount::currentTime()}.save();
    // Built directly, without the catalogue, so the number of images differs from the catalogue's
    // upload row.
    auto upload = std::make_shared<NameVerifyUploadViewModel>();
    upload->datas = {QByteArray("\xFF\xD8\xFF\xE0 a", 6), QByteArray("\xFF\xD8\xFF\xE0 b", 6),
                     QByteArray("\xFF\xD8\xFF\xE0 c", 6)};
    upload->parameters = {{QStringLiteral("id_number"), QStringLiteral("44030119900520123X")}};
    RequestWatch watch;
    upload->uploadKycImages(nullptr, watch.overlay(), watch.completion());
    QVERIFY(watch.waitForEnd());

    const QJsonArray parts =
        m_demo.lastRequest(QStringLiteral("playerKycImageUpload")).value(u"parts").toArray();
    QStringList fileNames;
    for (const QJsonValue &value : parts) {
        const QJsonObject part = value.toObject();
        // Parts without a file name are form fields such as id_number and are skipped.
        if (part.value(u"filename").toString().isEmpty())
            continue;
        QCOMPARE(part.value(u"name").toString(), QStringLiteral("kyc_image[]"));
        QCOMPARE(part.value(u"content_type").toString(), QStringLiteral("image/jpeg"));
        fileNames.append(part.value(u"filename").toString());
    }
    QCOMPARE(fileNames.size(), 3);
    // Three names that collapse to fewer than three in a set mean two parts shared a file name.
    QCOMPARE(QSet<QString>(fileNames.begin(), fileNames.end()).size(), 3);
    // Each file name must end in ".jpg" and contain the character "年".
    for (const QString &name : fileNames)
        QVERIFY2(name.endsWith(u".jpg") && name.contains(u"年"), qPrintable(name));
}

// Creates the application object that QSignalSpy and the network requests need, then runs every
// private slot in declaration order.
QTEST_MAIN(tst_RequestCatalogue)
#include "tst_RequestCatalogue.moc"
