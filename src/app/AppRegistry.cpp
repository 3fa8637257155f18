/*
 * Registers six app screen classes with the shared class registry, each under its own class name,
 * so that viewControllerFromClassName and classFromName can create them from a string.
 */
#include "AppRegistry.h"

#include "app/view/ServiceController.h"
#include "funds/view/DepositController.h"
#include "home/view/DiscountsController.h"
#include "home/view/HomeController.h"
#include "member/view/LoginController.h"
#include "member/view/MineController.h"
#include "platform/core/ClassRegistry.h"

void registerAppClasses() {
    kit::ClassRegistry &registry = kit::ClassRegistry::shared();
    // Until this runs, classFromName finds none of these names and gives an empty function.
    registry.registerClass<HomeController>(QStringLiteral("HomeController"));
    registry.registerClass<DiscountsController>(QStringLiteral("DiscountsController"));
    registry.registerClass<DepositController>(QStringLiteral("DepositController"));
    registry.registerClass<MineController>(QStringLiteral("MineController"));
    registry.registerClass<LoginController>(QStringLiteral("LoginController"));
    registry.registerClass<ServiceController>(QStringLiteral("ServiceController"));
}
