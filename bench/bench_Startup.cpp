// Start-up cost of the app against a bare window: the time from starting the process to the first paint of
// the tab bar, and the peak memory by then. Both sides are this one program (so they link the same Qt
// modules), run in turn A B A B ..., and the medians and the median ratio of each pair are printed.
// Run: build/bench/bench_Startup [-n PAIRS]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const QString tabBarName = QStringLiteral("tabBar");
constexpr int kPhoneWidth = 375;
constexpr int kPhoneHeight = 812;
constexpr int kTabBarHeight = 83;

// Peak resident memory of this process so far, in KiB, from the kernel's own accounting.
qint64 peakMemoryKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Reports "painted <peak KiB>" on standard output once the tab bar has been painted, then ends the process
// at once: what comes after the first paint is not measured.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->objectName() == tabBarName) {
            m_seen = true;
            QTimer::singleShot(0, [] { // after the paint has finished
                std::printf("painted %lld\n", peakMemoryKiB());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// The app's own start-up, as its main() does it.
int runApp(int argc, char *argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrix"));
    AppDelegate::configureProcess(QApplication::arguments());
    FirstPaintProbe probe;
    AppDelegate delegate;
    delegate.didFinishLaunching();
    return QApplication::exec();
}

class BareTabBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// A phone-sized window with one plain bar where the tab bar would be.
int runBare(int argc, char *argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    FirstPaintProbe probe;
    QWidget window;
    window.resize(kPhoneWidth, kPhoneHeight);
    auto *bar = new BareTabBar(&window);
    bar->setObjectName(tabBarName);
    bar->setGeometry(0, kPhoneHeight - kTabBarHeight, kPhoneWidth, kTabBarHeight);
    window.show();
    return QApplication::exec();
}

struct Run {
    double ms = 0;
    qint64 peakKiB = 0;
};

// Starts this program as one side and waits for its report.
std::optional<Run> measure(const QString &side) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // No real server: requests fail at once instead of waiting on a name lookup.
    const QStringList arguments{QStringLiteral("--side"), side, QStringLiteral("--base-url"),
                                QStringLiteral("http://127.0.0.1:9")};
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QByteArray output;
    while (!output.contains('\n') && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    const double ms = clock.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    if (!output.startsWith("painted "))
        return std::nullopt;
    return Run{ms, output.mid(8).trimmed().toLongLong()};
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

int runBench(int pairs) {
    QList<double> appMs, bareMs, timeRatios, appMiB, bareMiB, memoryRatios;
    measure(QStringLiteral("app")); // warm-up: disk caches and fonts
    measure(QStringLiteral("bare"));
    for (int i = 0; i < pairs; ++i) {
        const std::optional<Run> app = measure(QStringLiteral("app"));
        const std::optional<Run> bare = measure(QStringLiteral("bare"));
        if (!app || !bare) {
            std::fprintf(stderr, "run %d: a side did not report its first paint\n", i + 1);
            return 1;
        }
        appMs << app->ms;
        bareMs << bare->ms;
        timeRatios << app->ms / bare->ms;
        appMiB << app->peakKiB / 1024.0;
        bareMiB << bare->peakKiB / 1024.0;
        memoryRatios << double(app->peakKiB) / double(bare->peakKiB);
        std::printf("pair %2d: app %7.1f ms %6.1f MiB | bare %7.1f ms %6.1f MiB | ratio %.2fx\n", i + 1,
                    app->ms, appMiB.last(), bare->ms, bareMiB.last(), timeRatios.last());
    }
    std::printf("median time to first painted tab bar: app %.1f ms, bare window %.1f ms\n", median(appMs),
                median(bareMs));
    std::printf("median peak memory by then:          app %.1f MiB, bare window %.1f MiB\n", median(appMiB),
                median(bareMiB));
    std::printf("median ratio app/bare (%d pairs): time %.2fx (goal <= 1.15x), memory %.2fx\n", pairs,
                median(timeRatios), median(memoryRatios));
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QString side;
    int pairs = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "--side")
            side = QString::fromLocal8Bit(argv[i + 1]);
        else if (option == "-n")
            pairs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (side == u"app")
        return runApp(argc, argv);
    if (side == u"bare")
        return runBare(argc, argv);
    QCoreApplication driver(argc, argv);
    return runBench(pairs);
}
