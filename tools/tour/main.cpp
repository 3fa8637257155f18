// The tour: starts the app against a demo platform and walks the road a new player takes, saving a picture of
// each screen. It is what a newcomer runs to see the app without a display.
#include "PromotionsRoad.h"
#include "TourDriver.h"

#include "app/AppDelegate.h"
#include "app/model/UserAccount.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>

namespace {

// "--name value" or "--name=value", as the app itself reads its options.
QString optionOrEmpty(const QStringList &args, const QString &name) {
    const int at = args.indexOf(name);
    if (at >= 0 && at + 1 < args.size())
        return args.at(at + 1);
    for (const QString &arg : args)
        if (arg.startsWith(name + u'='))
            return arg.mid(name.size() + 1);
    return {};
}

// Starts the demo platform that sits beside the tour in the build tree; returns its address.
QString startDemoPlatform(QProcess &process) {
    const QString binary =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../demo-platform/demo-platform");
    QTemporaryFile ready;
    if (!ready.open())
        throw TourFailure("cannot create a temporary file");
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(binary, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--ready-file"),
                           ready.fileName(), QStringLiteral("--quiet")});
    if (!process.waitForStarted(5000))
        throw TourFailure(
            QString(QStringLiteral("cannot start the demo platform at ") + binary).toStdString());
    for (int i = 0; i < 150; ++i) {
        QFile file(ready.fileName());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray port = file.readAll().trimmed();
            if (!port.isEmpty())
                return QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port);
        }
        QThread::msleep(100);
    }
    throw TourFailure("the demo platform did not report its port");
}

kit::TabBarController *tabBar(kit::Window *window) {
    auto *tabs = qobject_cast<kit::TabBarController *>(window->rootViewController());
    if (!tabs)
        throw TourFailure("the window's root is not the tab bar");
    return tabs;
}

void walk(TourDriver &tour, kit::Window *window) {
    kit::TabBarController *tabs = tabBar(window);
    tour.find(QStringLiteral("tab0"));
    tour.settle(1500);
    tour.shot(QStringLiteral("home"));

    const std::pair<int, const char *> plainTabs[] = {{1, "discounts"}, {3, "service-chat"}, {4, "mine"}};
    for (const auto &[index, name] : plainTabs) {
        tour.click(QStringLiteral("tab%1").arg(index));
        tour.waitFor([&] { return tabs->selectedIndex() == index; },
                     QStringLiteral("tab %1 to open").arg(index));
        tour.settle(index == 3 ? 3000 : 1500);
        tour.shot(QString::fromLatin1(name));
    }

    walkPromotionsLoggedOut(tour);

    tour.click(QStringLiteral("tab0"));
    tour.click(QStringLiteral("tab2"));
    tour.find(QStringLiteral("loginBtn"));
    if (tabs->selectedIndex() == 2)
        throw TourFailure("the deposit tab opened while logged out");
    tour.settle(500);
    tour.shot(QStringLiteral("deposit-asks-for-login"));

    tour.type(QStringLiteral("userTextField"), QStringLiteral("demo"));
    tour.type(QStringLiteral("pwdTextField"), QStringLiteral("demo1234"));
    tour.shot(QStringLiteral("login-filled"));
    tour.click(QStringLiteral("loginBtn"));
    tour.waitFor([] { return UserAccount::load().has_value(); }, QStringLiteral("the login to succeed"));
    tour.settle(400);
    tour.shot(QStringLiteral("logged-in"));

    tour.click(QStringLiteral("tab2"));
    tour.waitFor([&] { return tabs->selectedIndex() == 2; }, QStringLiteral("the deposit tab to open"));
    tour.settle(2000);
    tour.shot(QStringLiteral("deposit"));

    walkPromotionsApplying(tour);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QDir out(optionOrEmpty(args, QStringLiteral("--out")).isEmpty()
                 ? QStringLiteral("tour-shots")
                 : optionOrEmpty(args, QStringLiteral("--out")));
    QProcess demo;
    try {
        if (!out.mkpath(QStringLiteral(".")))
            throw TourFailure(QString(QStringLiteral("cannot create ") + out.absolutePath()).toStdString());
        QStringList appArgs = args;
        if (optionOrEmpty(args, QStringLiteral("--base-url")).isEmpty())
            appArgs << QStringLiteral("--base-url") << startDemoPlatform(demo);
        // The tour never touches the player's own settings or secrets.
        QStandardPaths::setTestModeEnabled(true);
        AppDelegate::configureProcess(appArgs);
        kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
        UserAccount::remove();

        AppDelegate delegate;
        delegate.didFinishLaunching();
        TourDriver tour(delegate.window(), out);
        walk(tour, delegate.window());
        std::printf("tour done: %d screenshots in %s\n", tour.shotCount(), qPrintable(out.absolutePath()));
    } catch (const TourFailure &failure) {
        std::fprintf(stderr, "tour failed: %s\n", failure.what());
        return 1;
    }
    if (demo.state() != QProcess::NotRunning) {
        demo.terminate();
        demo.waitForFinished(3000);
    }
    return 0;
}
