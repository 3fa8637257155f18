#pragma once

#include "support/DemoPlatform.h"
#include "support/OverlayProbe.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/network/RequestFeedback.h"
#include "app/view/BaseViewController.h"
#include "app/view/NavigationController.h"
#include "app/view/ProgressHUDFeedback.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/Animations.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/AppImages.h"
#include "shell/AppRegistry.h"

#include <QAccessible>
#include <QTest>

// The profile screens against the demo platform: a phone window whose tab stack starts on a plain screen.
struct ProfileScreenHost {
    DemoPlatform demo;
    ProgressHUDFeedback feedback;
    std::unique_ptr<kit::Window> window;
    NavigationController *navigation = nullptr;

    bool start() {
        TestEnvironment::init();
        kit::Animations::setEnabled(false);
        registerAppImages();
        registerAppClasses();
        RequestFeedback::setShared(&feedback);
        return demo.start();
    }
    bool reset() {
        window.reset();
        if (!demo.reset())
            return false;
        TestEnvironment::useBaseUrl(demo.baseUrl(), demo.apiKey());
        kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
        UserAccount::remove();
        return true;
    }
    void logIn(const QString &user = DemoPlatform::demoUser,
               const QString &password = DemoPlatform::demoPassword) {
        const QJsonObject result =
            demo.call(QStringLiteral("login"),
                      {{QStringLiteral("username"), user}, {QStringLiteral("password"), password}})
                .value(QStringLiteral("result"))
                .toObject();
        UserAccount{result.value(QStringLiteral("playerName")).toString(),
                    result.value(QStringLiteral("playerId")).toString(),
                    result.value(QStringLiteral("token")).toString(), UserAccount::currentTime()}
            .save();
    }
    // Pushes the screen over a plain root, as the member centre does.
    template <typename Screen> Screen *show(Screen *screen) {
        window = std::make_unique<kit::Window>();
        navigation = new NavigationController(new BaseViewController);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(screen, false);
        return screen;
    }
    kit::ViewController *topScreen() const { return navigation->topViewController(); }
    QStringList overlayTexts() const { return OverlayProbe::overlayTexts(window.get()); }
    bool waitOverlayShown() const { return OverlayProbe::waitOverlayShown(window.get()); }

    static bool isRefreshing(kit::TableView *table) {
        return table->refreshHeader() && table->refreshHeader()->isRefreshing();
    }
    template <typename Cell> static Cell *cell(kit::TableView *table, int row) {
        return static_cast<Cell *>(table->cellForRow(kit::IndexPath::forRow(row, 0)));
    }
    static void press(QObject *control) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    static QString accessibleName(QObject *control) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }
};
