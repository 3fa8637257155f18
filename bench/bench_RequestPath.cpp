// Cost of the app's request path against a plain request of the same endpoint: the member's balance
// request as a view model sends it (its address, "api_key" and the stored login added, the form encoded,
// the reply's envelope handled to one outcome) against the same form posted with a bare
// QNetworkAccessManager and its reply parsed with QJsonDocument. One request at a time, against the demo
// platform (a process of its own), in alternating blocks of each side in one run. Prints the time per
// request (mean and p95) and, run again under callgrind, the instructions per request of each side (all
// threads of this process; the server's are not counted).
// Run: build/bench/bench_RequestPath [-n REQUESTS PER BLOCK] [-b BLOCKS PER SIDE]; with TAVRIX_BENCH_DUMPS=1
// the callgrind dumps are kept for callgrind_annotate.
#include "app/model/AppConfig.h"
#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"
#include "platform/core/SecureStore.h"
#include "support/DemoPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const QString endpoint = QStringLiteral("queryPlayerBalance");

struct Member {
    QString baseUrl;
    QString apiKey;
    QString token;
};

// The request as the platform receives it from the app; the plain side sends these same fields.
QByteArray formBody(const Member &member) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api_key"), member.apiKey);
    query.addQueryItem(QStringLiteral("token"), member.token);
    query.addQueryItem(QStringLiteral("username"), DemoPlatform::demoUser);
    return query.toString(QUrl::FullyEncoded).toUtf8();
}

// What any request needs: its address and its form, made for each request as the app makes them.
class PlainSide {
public:
    explicit PlainSide(const Member &member) : m_member(member) {}

    bool requestOnce() {
        QNetworkRequest request(QUrl(m_member.baseUrl + QStringLiteral("/api/player_center/") + endpoint));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = m_manager.post(request, formBody(m_member));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("success")).toBool();
    }

private:
    QNetworkAccessManager m_manager;
    Member m_member;
};

class AppSide {
public:
    AppSide() : m_viewModel(std::make_shared<NetworkRequestable>(endpoint, true)) {}

    bool requestOnce() {
        QEventLoop loop;
        bool succeeded = false;
        m_viewModel->request(true, [&](const RequestOutcome &outcome) {
            succeeded = outcome.isSuccess();
            loop.quit();
        });
        loop.exec();
        return succeeded;
    }

private:
    std::shared_ptr<NetworkRequestable> m_viewModel;
};

// The app's side as at run time: its addresses point at the platform and the member's login is stored.
void storeLogin(const Member &member) {
    AppConfig::shared().applyOverrides({QStringLiteral("bench"), QStringLiteral("--base-url"), member.baseUrl,
                                        QStringLiteral("--api-key"), member.apiKey});
    UserAccount{DemoPlatform::demoUser, QStringLiteral("1"), member.token, UserAccount::currentTime()}.save();
}

template <typename Side> QList<double> block(Side &side, int requests, const char *name) {
    QList<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < requests; ++i) {
        clock.start();
        if (!side.requestOnce()) {
            std::fprintf(stderr, "%s: a request failed\n", name);
            std::exit(1);
        }
        ms << clock.nsecsElapsed() / 1e6;
    }
    return ms;
}

struct Figures {
    double mean = 0;
    double p95 = 0;
};

Figures figures(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (const double value : ms)
        sum += value;
    return {ms.isEmpty() ? 0 : sum / double(ms.size()),
            ms.isEmpty() ? 0 : ms.at(std::min(ms.size() - 1, qsizetype(double(ms.size()) * 0.95)))};
}

// Alternating blocks, after one block of each side that is not counted (connections, first-use set-up).
// Under callgrind, each counted block is one dump named after its side.
void runBlocks(const Member &member, int requests, int blocks, QList<double> &plainMs, QList<double> &appMs) {
    storeLogin(member);
    PlainSide plain(member);
    AppSide app;
    block(plain, requests, "plain");
    block(app, requests, "app");
    for (int i = 0; i < blocks; ++i) {
        CALLGRIND_ZERO_STATS;
        plainMs += block(plain, requests, "plain");
        CALLGRIND_DUMP_STATS_AT("plain");
        CALLGRIND_ZERO_STATS;
        appMs += block(app, requests, "app");
        CALLGRIND_DUMP_STATS_AT("app");
    }
}

// Instructions per side from the dumps of a run under callgrind: each dump says which side it counted.
std::optional<std::pair<qint64, qint64>> countInstructions(const Member &member, int requests, int blocks) {
    QTemporaryDir dir;
    dir.setAutoRemove(!qEnvironmentVariableIsSet("TAVRIX_BENCH_DUMPS"));
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    QProcess valgrind;
    valgrind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    valgrind.start(QStringLiteral("valgrind"),
                   {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + out,
                    QCoreApplication::applicationFilePath(), QStringLiteral("--counted"), member.baseUrl,
                    member.apiKey, member.token, QStringLiteral("-n"), QString::number(requests),
                    QStringLiteral("-b"), QString::number(blocks)});
    if (!valgrind.waitForStarted() || !valgrind.waitForFinished(-1) || valgrind.exitCode() != 0)
        return std::nullopt;
    qint64 plain = 0, app = 0;
    for (const QFileInfo &dump : QDir(dir.path()).entryInfoList({QStringLiteral("callgrind.out.*")})) {
        QFile file(dump.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray side;
        qint64 total = 0;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith("desc: Trigger: Client Request: "))
                side = line.mid(31).trimmed();
            else if (line.startsWith("totals:") || line.startsWith("summary:"))
                total = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
        }
        if (side == "plain")
            plain += total;
        else if (side == "app")
            app += total;
    }
    if (!dir.autoRemove())
        std::printf("callgrind dumps kept in %s\n", qPrintable(dir.path()));
    const qint64 count = qint64(requests) * blocks;
    return std::pair{plain / count, app / count};
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    QStringList arguments = QCoreApplication::arguments();
    const auto option = [&arguments](const QString &name, int fallback) {
        const qsizetype at = arguments.indexOf(name);
        return at >= 0 && at + 1 < arguments.size() ? std::max(1, arguments.at(at + 1).toInt()) : fallback;
    };
    const int requests = option(QStringLiteral("-n"), 50);
    const int blocks = option(QStringLiteral("-b"), 4);
    QList<double> plainMs, appMs;

    if (const qsizetype at = arguments.indexOf(QStringLiteral("--counted"));
        at >= 0 && at + 3 < arguments.size()) {
        runBlocks({arguments.at(at + 1), arguments.at(at + 2), arguments.at(at + 3)}, requests, blocks,
                  plainMs, appMs);
        return 0;
    }

    DemoPlatform platform;
    if (!platform.start())
        return 1;
    const Member member{platform.baseUrl(), platform.apiKey(), platform.login()};
    if (member.token.isEmpty()) {
        std::fprintf(stderr, "the demo member could not log in\n");
        return 1;
    }
    runBlocks(member, requests, blocks, plainMs, appMs);
    const Figures plain = figures(plainMs), app = figures(appMs);
    std::printf(
        "time per request, %d blocks of %d per side: plain mean %.3f ms p95 %.3f ms | app mean %.3f ms "
        "p95 %.3f ms | mean ratio %.2fx\n",
        blocks, requests, plain.mean, plain.p95, app.mean, app.p95, app.mean / plain.mean);
    std::fflush(stdout);
    const auto instructions = countInstructions(member, requests, blocks);
    if (!instructions) {
        std::fprintf(stderr, "no instruction counts: is valgrind installed?\n");
        return 1;
    }
    std::printf("instructions per request (callgrind): plain %lld | app %lld | ratio %.3fx (goal <= 1.05x)\n",
                instructions->first, instructions->second,
                double(instructions->second) / double(instructions->first));
    return 0;
}
