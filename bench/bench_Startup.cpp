// Start-up cost of the app against a bare window that draws the same tab bar (the five titles in the same
// font and the five icons from the same SVG files): the time from starting the process to the first paint
// of the tab bar, and the peak memory by then. Both sides are this one program (so they link the same Qt
// modules), run in turn A B A B ..., and the medians, the median ratio of each pair and the median of each
// phase (from the process start to the stamp) are printed.
// The app's secret store answers as it would on the machine: with --keyring, on a private session bus
// with an unlocked throw-away gnome-keyring (the usual desktop; scripts/test.sh sets up the same), else
// with no session bus, so the store finds no secret service.
// Run: build/bench/bench_Startup [-n PAIRS] [-r RUNS] [--keyring]   (offscreen unless QT_QPA_PLATFORM says
// otherwise); with several runs the median of their median ratios is printed last.
#include "app/model/UserAccount.h"
#include "shell/AppDelegate.h"
#include "shell/AppImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const QString tabBarName = QStringLiteral("tabBar");
constexpr int kPhoneWidth = 375;
constexpr int kPhoneHeight = 812;
constexpr int kTabBarHeight = 83;

// The monotonic clock is shared by all processes: the driver hands its start time to the side, which stamps
// its phases against it.
qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 g_startNs = 0;
QList<std::pair<QByteArray, double>> g_stamps;

void stamp(const char *phase) {
    g_stamps.append({phase, (monotonicNs() - g_startNs) / 1e6});
}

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

// Reports "painted <peak KiB> <phase>=<ms> ..." on standard output once the tab bar has been painted, then
// ends the process at once: what comes after the first paint is not measured.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->objectName() == tabBarName) {
            m_seen = true;
            stamp("paint");
            QTimer::singleShot(0, [] { // after the paint has finished
                stamp("painted");
                QByteArray phases;
                for (const auto &[phase, ms] : g_stamps)
                    phases += ' ' + phase + '=' + QByteArray::number(ms, 'f', 2);
                std::printf("painted %lld%s\n", peakMemoryKiB(), phases.constData());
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
    stamp("main");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrix"));
    stamp("application");
    AppDelegate::configureProcess(QApplication::arguments());
    stamp("configured");
    // The window waits for the stored login: when the secret store answered is its own phase.
    UserAccount::whenLoadable([] { stamp("store"); });
    FirstPaintProbe probe;
    AppDelegate delegate;
    delegate.didFinishLaunching();
    stamp("launched");
    return QApplication::exec();
}

// The tab bar's look with nothing behind it: five icons above five titles, the first tab selected.
class BareTabBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        static const QStringList titles = {QStringLiteral("首页"), QStringLiteral("优惠"),
                                           QStringLiteral("存款"), QStringLiteral("客服"),
                                           QStringLiteral("我的")};
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        const int tabWidth = width() / int(titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            const AppImage &image =
                appImageTable().at(2 * i + (i == 0 ? 1 : 0)); // tab i, selected for the first
            const QRect iconRect(i * tabWidth + (tabWidth - kIconSize) / 2, 5, kIconSize, kIconSize);
            painter.drawImage(iconRect, tinted(image));
            painter.setPen(image.color);
            painter.drawText(QRect(i * tabWidth, iconRect.bottom() + 3, tabWidth, 14),
                             Qt::AlignHCenter | Qt::AlignTop, titles.at(i));
        }
    }

private:
    static constexpr int kIconSize = 25;

    static QImage tinted(const AppImage &image) {
        QImage icon(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        QSvgRenderer(QStringLiteral("/usr/share/icons/breeze/") + image.source)
            .render(&painter, QRectF(icon.rect()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(icon.rect(), image.color);
        return icon;
    }
};

// A phone-sized window with the same bar where the tab bar would be.
int runBare(int argc, char *argv[]) {
    stamp("main");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    stamp("application");
    FirstPaintProbe probe;
    QWidget window;
    window.resize(kPhoneWidth, kPhoneHeight);
    auto *bar = new BareTabBar(&window);
    bar->setObjectName(tabBarName);
    bar->setGeometry(0, kPhoneHeight - kTabBarHeight, kPhoneWidth, kTabBarHeight);
    window.show();
    stamp("launched");
    return QApplication::exec();
}

struct Run {
    double ms = 0;
    qint64 peakKiB = 0;
    QList<std::pair<QByteArray, double>> phases;
};

const QString keyringSessionVariable = QStringLiteral("TAVRIX_BENCH_KEYRING_SESSION");

bool inKeyringSession() {
    return qEnvironmentVariableIsSet(qPrintable(keyringSessionVariable));
}

// Runs this program again, with the same arguments, on a private session bus with an unlocked keyring in a
// throw-away home; both end with the session.
int rerunInKeyringSession(const QStringList &arguments) {
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(keyringSessionVariable, QStringLiteral("1"));
    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString script = QStringLiteral(
        "eval \"$(printf %s tavrix-bench | gnome-keyring-daemon --unlock --components=secrets)\" >/dev/null"
        " && export GNOME_KEYRING_CONTROL && exec \"$@\"");
    session.start(QStringLiteral("dbus-run-session"),
                  QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                              QStringLiteral("sh")} +
                      arguments);
    if (!session.waitForStarted() || !session.waitForFinished(-1)) {
        std::fprintf(stderr, "could not start dbus-run-session and gnome-keyring-daemon\n");
        return 1;
    }
    return session.exitCode();
}

// Starts this program as one side and waits for its report.
std::optional<Run> measure(const QString &side) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An address nothing answers at: without one, the bus library would look for a session bus in the
    // user's runtime folder and find the desktop's.
    if (!inKeyringSession())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent/tavrix-bench-no-bus"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // No real server: requests fail at once instead of waiting on a name lookup.
    QElapsedTimer clock;
    clock.start();
    const QStringList arguments{QStringLiteral("--side"),     side,
                                QStringLiteral("--base-url"), QStringLiteral("http://127.0.0.1:9"),
                                QStringLiteral("--start-ns"), QString::number(monotonicNs())};
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QByteArray output;
    while (!output.contains('\n') && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    const double ms = clock.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    if (!output.startsWith("painted "))
        return std::nullopt;
    const QList<QByteArray> fields = output.mid(8).trimmed().split(' ');
    Run run{ms, fields.value(0).toLongLong(), {}};
    for (const QByteArray &field : fields.mid(1)) {
        const qsizetype equals = field.indexOf('=');
        run.phases.append({field.left(equals), field.mid(equals + 1).toDouble()});
    }
    return run;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Median of each phase stamp over the runs of one side, in the order the side stamps them.
void printPhases(const char *side, const QList<Run> &runs) {
    QByteArray line;
    for (qsizetype i = 0; !runs.isEmpty() && i < runs.first().phases.size(); ++i) {
        QList<double> values;
        for (const Run &run : runs)
            values << run.phases.value(i).second;
        line += ' ' + runs.first().phases.at(i).first + ' ' + QByteArray::number(median(values), 'f', 1);
    }
    std::printf("median phases, ms from the process start (%s):%s\n", side, line.constData());
}

// One run of `pairs` pairs; its median time ratio goes to `ratio`.
int runBench(int pairs, double &ratio) {
    QList<double> appMs, bareMs, timeRatios, appMiB, bareMiB, memoryRatios;
    QList<Run> appRuns, bareRuns;
    measure(QStringLiteral("app")); // warm-up: disk caches and fonts
    measure(QStringLiteral("bare"));
    for (int i = 0; i < pairs; ++i) {
        const std::optional<Run> app = measure(QStringLiteral("app"));
        const std::optional<Run> bare = measure(QStringLiteral("bare"));
        if (!app || !bare) {
            std::fprintf(stderr, "run %d: a side did not report its first paint\n", i + 1);
            return 1;
        }
        appRuns << *app;
        bareRuns << *bare;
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
    printPhases("app", appRuns);
    printPhases("bare", bareRuns);
    std::printf("median ratio app/bare (%d pairs): time %.2fx (goal <= 1.15x), memory %.2fx (goal <= 1.2x)\n",
                pairs, median(timeRatios), median(memoryRatios));
    ratio = median(timeRatios);
    return 0;
}

int runBenches(int runs, int pairs) {
    std::printf("secret service: %s\n", inKeyringSession()
                                            ? "gnome-keyring, unlocked, on a private session bus"
                                            : "none (no session bus)");
    QList<double> ratios;
    for (int run = 1; run <= runs; ++run) {
        if (runs > 1)
            std::printf("run %d of %d\n", run, runs);
        double ratio = 0;
        if (const int failed = runBench(pairs, ratio))
            return failed;
        ratios << ratio;
    }
    if (runs > 1)
        std::printf("median of %d runs of %d pairs: time %.2fx (runs %.2fx to %.2fx; goal <= 1.15x)\n", runs,
                    pairs, median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QString side;
    int pairs = 10;
    int runs = 1;
    bool keyring = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray option(argv[i]);
        const QByteArray value = i + 1 < argc ? QByteArray(argv[i + 1]) : QByteArray();
        if (option == "--side")
            side = QString::fromLocal8Bit(value);
        else if (option == "-n")
            pairs = std::max(1, value.toInt());
        else if (option == "-r")
            runs = std::max(1, value.toInt());
        else if (option == "--start-ns")
            g_startNs = value.toLongLong();
        else if (option == "--keyring")
            keyring = true;
    }
    if (side == u"app")
        return runApp(argc, argv);
    if (side == u"bare")
        return runBare(argc, argv);
    QCoreApplication driver(argc, argv);
    if (keyring && !inKeyringSession())
        return rerunInKeyringSession(QCoreApplication::arguments());
    return runBenches(runs, pairs);
}
