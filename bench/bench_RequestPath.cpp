// Cost of the app's request path against a plain request of the same endpoint: the member's balance
// request as a view model sends it (its address, "api_key" and the stored login added, the form encoded,
// the reply's envelope handled to one outcome) against the same form posted with a bare
// QNetworkAccessManager and its reply parsed with QJsonDocument. One request at a time, against the demo
// platform (a process of its own), in alternating blocks of each side in one run. Prints the time per
// request (mean and p95) and, run again under callgrind, the instructions per request of each side (all
// threads of this process; the server's are not counted).
// Run: build-release/bench/bench_RequestPath [-n REQUESTS PER BLOCK] [-b BLOCKS PER SIDE]
// [--no-instructions] (the times alone); with TAVRIX_BENCH_DUMPS=1 the callgrind dumps are kept for
// callgrind_annotate.
#include "app/model/AppConfig.h"
#include "app/model/UserAccount.h"
#include "app/network/NetworkRequestable.h"
#include "platform/core/SecureStore.h"
#include "support/Callgrind.h"
#include "support/DemoPlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <cstdio>
#include <cstdlib>
#include <vector>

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

// One block of requests of one side; under callgrind, one stretch named after the side.
template <typename Side> void block(Side &side, int requests, const char *name, std::vector<double> &ms) {
    QElapsedTimer clock;
    bench::callgrind::startStretch();
    for (int i = 0; i < requests; ++i) {
        clock.start();
        if (!side.requestOnce()) {
            std::fprintf(stderr, "%s: a request failed\n", name);
            std::exit(1);
        }
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::callgrind::endStretch(name);
}

// Alternating blocks, after one block of each side that is not counted (connections, first-use set-up);
// either side goes first every other block, so that a drift of the machine weighs on both alike.
void runBlocks(const Member &member, int requests, int blocks, std::vector<double> &plainMs,
               std::vector<double> &appMs) {
    storeLogin(member);
    PlainSide plain(member);
    AppSide app;
    std::vector<double> warmUp;
    block(plain, requests, "warm-up", warmUp);
    block(app, requests, "warm-up", warmUp);
    for (int i = 0; i < blocks; ++i) {
        if (i % 2 == 0) {
            block(plain, requests, "plain", plainMs);
            block(app, requests, "app", appMs);
        } else {
            block(app, requests, "app", appMs);
            block(plain, requests, "plain", plainMs);
        }
    }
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
    std::vector<double> plainMs, appMs;

    // The run under callgrind: the platform is the first run's, and its stretches are the figures.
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
    const double plainMean = bench::mean(plainMs), appMean = bench::mean(appMs);
    std::printf(
        "time per request, %d blocks of %d per side: plain mean %.3f ms p95 %.3f ms | app mean %.3f ms "
        "p95 %.3f ms | mean ratio %.2fx\n",
        blocks, requests, plainMean, bench::percentile(plainMs, 0.95), appMean,
        bench::percentile(appMs, 0.95), appMean / plainMean);
    std::fflush(stdout);
    if (arguments.contains(QStringLiteral("--no-instructions"))) {
        std::printf("instructions: not counted (--no-instructions)\n");
        return 0;
    }
    const bench::callgrind::Counts counts = bench::callgrind::countThisProgram(
        {QStringLiteral("--counted"), member.baseUrl, member.apiKey, member.token, QStringLiteral("-n"),
         QString::number(requests), QStringLiteral("-b"), QString::number(blocks)});
    std::printf("%s\n", qPrintable(counts.note));
    const double perSide = double(requests) * blocks;
    const double plain = counts.byName.value(QStringLiteral("plain")) / perSide;
    const double app = counts.byName.value(QStringLiteral("app")) / perSide;
    if (plain <= 0 || app <= 0)
        return 1;
    std::printf("instructions per request: plain %.0f | app %.0f | ratio %.3fx (goal <= 1.05x)\n", plain, app,
                app / plain);
    return 0;
}
