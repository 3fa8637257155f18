// The tour: starts the app against a demo platform and walks the roads a new player takes (roads/, one
// function each), saving a picture of each screen. It is what a newcomer runs to see the app without a
// display.
#include "KeyWalk.h"
#include "ProcessMemory.h"
#include "TourDriver.h"
#include "TourRoad.h"

#include "app/model/UserAccount.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProcess>
#include <QScopeGuard>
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

// "--roads 10,120": only the roads of those orders, to try one road without walking the whole tour.
QList<int> chosenOrders(const QStringList &args) {
    QList<int> orders;
    for (const QString &order :
         optionOrEmpty(args, QStringLiteral("--roads")).split(u',', Qt::SkipEmptyParts))
        orders << order.trimmed().toInt();
    return orders;
}

// What the app holds once a road is walked: screens it let go are deleted first, as the event loop would.
void printMemoryAfter(const TourRoad &road, qint64 demoPid) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const ProcessMemory memory = ProcessMemory::now({demoPid});
    std::printf(
        "memory after the road \"%s\": app %.1f MiB, %d helper processes %.1f MiB, together %.1f MiB\n",
        qPrintable(road.name), memory.appMiB, memory.helpers, memory.helpersMiB,
        memory.appMiB + memory.helpersMiB);
    std::fflush(stdout);
}

// Walks the roads in order; a failure names the road it happened on.
void walk(TourDriver &tour, const QList<int> &orders, qint64 demoPid) {
    for (const TourRoad &road : TourRoad::all()) {
        if (!orders.isEmpty() && !orders.contains(road.order))
            continue;
        try {
            road.walk(tour);
        } catch (const TourFailure &failure) {
            throw TourFailure(QStringLiteral("on the road \"%1\": %2")
                                  .arg(road.name, QString::fromUtf8(failure.what()))
                                  .toStdString());
        }
        printMemoryAfter(road, demoPid);
    }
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
    QString keysReport;
    bool keysFailed = false;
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
        // "--keys": every screen shot is walked by the keyboard too, and a control not reached fails the run.
        std::unique_ptr<KeyWalk> keys;
        const auto keepReport = qScopeGuard([&] {
            if (keys) {
                keysReport = keys->report();
                keysFailed = !keys->failures().isEmpty();
            }
        });
        if (args.contains(QStringLiteral("--keys"))) {
            keys = std::make_unique<KeyWalk>(delegate.window());
            tour.setKeyWalk(keys.get());
        }
        walk(tour, chosenOrders(args), demo.processId());
        std::printf("tour done: %d screenshots in %s\n", tour.shotCount(), qPrintable(out.absolutePath()));
    } catch (const TourFailure &failure) {
        std::printf("%s", qPrintable(keysReport));
        std::fprintf(stderr, "tour failed: %s\n", failure.what());
        return 1;
    }
    std::printf("%s", qPrintable(keysReport));
    if (keysFailed) {
        std::fprintf(stderr, "tour failed: keys alone fail on the screens in the table above\n");
        return 1;
    }
    if (demo.state() != QProcess::NotRunning) {
        demo.terminate();
        demo.waitForFinished(3000);
    }
    return 0;
}
