// The demo platform: a stand-in for the operator's player-centre API with seeded Chinese data.
#include "DemoServer.h"

#include <QFile>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

void usage() {
    std::printf("usage: demo-platform [--port N] [--ready-file FILE] [--api-key KEY] [--data DIR] [--quiet]\n"
                "                     [--operator-answer-ms N] [--deposit-polls N]\n"
                "                     [--bench-history TYPE]\n");
}

bool parseOptions(const QStringList &args, DemoOptions *options) {
    // Index 0 is the program name.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // A value option in last place has no value and falls through to the final branch, which
        // fails the parse.
        const bool hasValue = i + 1 < args.size();
        if (arg == u"--quiet") {
            options->quiet = true;
        } else if (arg == u"--exit-with-parent") {
            options->exitWithParent = true;
        } else if (arg == u"--port" && hasValue) {
            bool ok = false;
            // Example: "--port 70000" or "--port x" fails, while 0 passes the range check.
            options->port = args.at(++i).toInt(&ok);
            if (!ok || options->port < 0 || options->port > 65535)
                return false;
        } else if (arg == u"--ready-file" && hasValue) {
            options->readyFile = args.at(++i);
        } else if (arg == u"--api-key" && hasValue) {
            options->apiKey = args.at(++i);
        } else if (arg == u"--data" && hasValue) {
            options->dataDir = args.at(++i);
        } else if (arg == u"--operator-answer-ms" && hasValue) {
            bool ok = false;
            options->operatorAnswerMs = args.at(++i).toInt(&ok);
            if (!ok || options->operatorAnswerMs < 0)
                return false;
        } else if (arg == u"--deposit-polls" && hasValue) {
            bool ok = false;
            options->depositPolls = args.at(++i).toInt(&ok);
            if (!ok || options->depositPolls < 0)
                return false;
        } else if (arg == u"--bench-history" && hasValue) {
            options->benchHistoryType = args.at(++i);
        } else {
            // Any unknown option fails the whole parse. A repeated option simply overwrites the
            // earlier value.
            return false;
        }
    }
    return true;
}

bool writeReadyFile(const QString &path, int port) {
    // Written under another name and renamed, so that a watcher never reads half a number.
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QByteArray::number(port) + '\n');
    file.close();
    // QFile::rename fails when the target already exists, so an old file is removed first.
    QFile::remove(path);
    return QFile::rename(file.fileName(), path);
}

} // namespace

int main(int argc, char **argv) {
    // Fonts for the generated pictures need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before parsing, because the arguments are read back from it.
    QGuiApplication app(argc, argv);
    DemoOptions options;
    // A build-time default that --data overrides.
    options.dataDir = QStringLiteral(TAVRIX_DEMO_DATA_DIR);
    if (!parseOptions(app.arguments(), &options)) {
        usage();
        // Exit code 2 is for usage errors; load and bind failures return 1.
        return 2;
    }

    // Signals are taken by sigwait below, so every thread started from here on must block them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Set before any thread starts, so every thread inherits the mask and only the sigwait below
    // receives SIGINT and SIGTERM.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A test that crashes must not leave its server behind.
    if (options.exitWithParent) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before prctl ran, and then no signal would come. Being
        // reparented to pid 1 shows that, and the process leaves at once.
        if (getppid() == 1)
            return 0;
    }
    // Writing to a client that has gone then fails with an error instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);

    DemoState state(options.dataDir);
    state.benchHistoryType = options.benchHistoryType;
    QString error;
    // The data must load before the server is built on the state; a failure prints the reason and
    // exits with 1.
    if (!state.load(&error)) {
        std::fprintf(stderr, "demo-platform: %s\n", qPrintable(error));
        return 1;
    }
    state.operatorAnswerMs = options.operatorAnswerMs;
    state.manualDepositPolls = options.depositPolls;
    DemoServer server(state, options);
    // The returned port is the one listened on, which is what the ready file and banner report;
    // zero or less means no socket.
    const int port = server.bind();
    if (port <= 0) {
        std::fprintf(stderr, "demo-platform: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    // The server runs on its own thread so that main stays free to wait for the stop signals.
    std::thread worker([&server] { server.run(); });
    // The ready file is written only after bind, so a watcher that reads it can connect at once.
    // Failing to write it only warns.
    if (!options.readyFile.isEmpty() && !writeReadyFile(options.readyFile, port))
        std::fprintf(stderr, "demo-platform: cannot write %s\n", qPrintable(options.readyFile));
    std::printf("ready on http://127.0.0.1:%d\n", port);
    std::printf("demo member: user name \"demo\", password \"demo1234\"; SMS and mail codes are %s\n",
                qPrintable(state.verificationCode()));
    // Flushed so that a reader on a pipe sees the ready line right away.
    std::fflush(stdout);

    int received = 0;
    // Blocks until SIGINT or SIGTERM arrives.
    sigwait(&stopSignals, &received);
    std::printf("demo-platform: stopping\n");
    std::fflush(stdout);
    // stop comes before join, so run returns before the server and state go out of scope.
    server.stop();
    worker.join();
    return 0;
}
