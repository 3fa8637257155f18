/*
 * Fills the kit's shared class registry so that screens, views and cells can be built from the
 * bare class name a JSON resource gives. Each entry pairs a type with a string spelled exactly
 * like that type, so a resource naming a class gets that class. A resource naming one of these
 * classes can only be turned into an object after this has run. All the work is done in one call,
 * and nothing here reads the registry back.
 */
#include "AppRegistry.h"

#include "app/view/BaseButton.h"
#include "app/view/CollectionImgCell.h"
#include "app/view/ErrorController.h"
#include "app/view/FullScreenWebController.h"
#include "app/view/ObjProxy.h"
#include "app/view/ServiceController.h"
#include "app/view/UserButton.h"
#include "funds/view/AutoConfirmController.h"
#include "funds/view/BankAccountController.h"
#include "funds/view/BankCardController.h"
#include "funds/view/BankInfoController.h"
#include "funds/view/DepositController.h"
#include "funds/view/ManualConfirmController.h"
#include "funds/view/TransferController.h"
#include "funds/view/WithdrawalController.h"
#include "history/view/AccountHistoryBaseCell.h"
#include "history/view/AccountHistoryCashbackCell.h"
#include "history/view/AccountHistoryController.h"
#include "history/view/AccountHistoryDepositCell.h"
#include "history/view/AccountHistoryGameCell.h"
#include "history/view/AccountHistoryPromoCell.h"
#include "history/view/AccountHistoryTransferCell.h"
#include "history/view/AccountHistoryWithdrawalCell.h"
#include "home/view/DiscountsController.h"
#include "home/view/HomeController.h"
#include "member/view/ForgetPwdSelectController.h"
#include "member/view/LoginController.h"
#include "member/view/MineController.h"
#include "member/view/RegisterController.h"
#include "platform/core/ClassRegistry.h"
#include "profile/view/AccountInfoController.h"
#include "profile/view/ChangePwdController.h"
#include "profile/view/MailVerifyController.h"
#include "profile/view/NameVerifyController.h"
#include "profile/view/PersonalInfoController.h"
#include "profile/view/SafeSetController.h"

// Each call registers the same thirty-five names again. Whether a repeated name replaces its entry
// or adds a second one is up to kit::ClassRegistry.
void registerAppClasses() {
    // Takes the process-wide registry by reference, so the entries outlive this call and every
    // later lookup through shared() sees them.
    kit::ClassRegistry &registry = kit::ClassRegistry::shared();
    // These five roots are also built directly by the tab bar, but a resource can still ask for
    // them by name.
    registry.registerClass<HomeController>(QStringLiteral("HomeController"));
    registry.registerClass<DiscountsController>(QStringLiteral("DiscountsController"));
    // The deposit, confirmation, transfer, withdrawal and bank screens keep the same rule: the
    // string is the type name, letter for letter.
    registry.registerClass<DepositController>(QStringLiteral("DepositController"));
    registry.registerClass<ManualConfirmController>(QStringLiteral("ManualConfirmController"));
    registry.registerClass<AutoConfirmController>(QStringLiteral("AutoConfirmController"));
    registry.registerClass<TransferController>(QStringLiteral("TransferController"));
    registry.registerClass<WithdrawalController>(QStringLiteral("WithdrawalController"));
    registry.registerClass<BankAccountController>(QStringLiteral("BankAccountController"));
    registry.registerClass<BankInfoController>(QStringLiteral("BankInfoController"));
    registry.registerClass<BankCardController>(QStringLiteral("BankCardController"));
    // A misspelt string would not fail here; it would only make a lookup by the correct name find
    // nothing.
    registry.registerClass<MineController>(QStringLiteral("MineController"));
    registry.registerClass<LoginController>(QStringLiteral("LoginController"));
    registry.registerClass<ServiceController>(QStringLiteral("ServiceController"));
    registry.registerClass<FullScreenWebController>(QStringLiteral("FullScreenWebController"));
    registry.registerClass<RegisterController>(QStringLiteral("RegisterController"));
    registry.registerClass<ForgetPwdSelectController>(QStringLiteral("ForgetPwdSelectController"));
    registry.registerClass<ErrorController>(QStringLiteral("ErrorController"));
    registry.registerClass<AccountInfoController>(QStringLiteral("AccountInfoController"));
    registry.registerClass<PersonalInfoController>(QStringLiteral("PersonalInfoController"));
    // ObjProxy, the two buttons and the image cell are views, not screens, but they go into the
    // same table.
    registry.registerClass<ObjProxy>(QStringLiteral("ObjProxy"));
    registry.registerClass<UserButton>(QStringLiteral("UserButton"));
    registry.registerClass<BaseButton>(QStringLiteral("BaseButton"));
    registry.registerClass<CollectionImgCell>(QStringLiteral("CollectionImgCell"));
    // The base history cell is registered as well as each specific kind, so a resource may name
    // either one.
    registry.registerClass<AccountHistoryController>(QStringLiteral("AccountHistoryController"));
    registry.registerClass<AccountHistoryBaseCell>(QStringLiteral("AccountHistoryBaseCell"));
    registry.registerClass<AccountHistoryCashbackCell>(QStringLiteral("AccountHistoryCashbackCell"));
    registry.registerClass<AccountHistoryDepositCell>(QStringLiteral("AccountHistoryDepositCell"));
    registry.registerClass<AccountHistoryWithdrawalCell>(QStringLiteral("AccountHistoryWithdrawalCell"));
    registry.registerClass<AccountHistoryTransferCell>(QStringLiteral("AccountHistoryTransferCell"));
    registry.registerClass<AccountHistoryPromoCell>(QStringLiteral("AccountHistoryPromoCell"));
    registry.registerClass<AccountHistoryGameCell>(QStringLiteral("AccountHistoryGameCell"));
    // The account security screens, the last group of entries.
    registry.registerClass<SafeSetController>(QStringLiteral("SafeSetController"));
    registry.registerClass<ChangePwdController>(QStringLiteral("ChangePwdController"));
    registry.registerClass<MailVerifyController>(QStringLiteral("MailVerifyController"));
    registry.registerClass<NameVerifyController>(QStringLiteral("NameVerifyController"));
}
