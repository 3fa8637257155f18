#include "WebScreenHost.h"

#include "support/DemoPlatform.h"

#include "app/model/UserAccount.h"
#include "app/network/AppAddresses.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

using WebScreenHost::evaluate;
using WebScreenHost::Host;

// The member's token must never rest on disk. A child process of this test plays one run of the app with
// every folder it may write to (home, data, cache, config, temp) inside one fresh folder: it logs in, opens
// a hand-off page and a login-with-token page, logs out and quits. Then every file in that folder is read.
namespace {
const char *runVariable = "TAVRIX_TOKEN_AT_REST_RUN";
const char *baseUrlVariable = "TAVRIX_TOKEN_AT_REST_BASE_URL";
const char *tokenFileVariable = "TAVRIX_TOKEN_AT_REST_TOKEN_FILE";

QByteArray utf16(const QString &text) {
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

QStringList filesHolding(const QString &folder, const QString &token) {
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(token.toUtf8()) || bytes.contains(utf16(token)))
            found.append(file.fileName());
    }
    return found;
}

// Opens `url` full screen and waits until its page shows the hand-off (the page's own script reads it).
bool pageShowsToken(Host &host, const QUrl &url, const QString &token) {
    FullScreenWebController *screen = host.push(url);
    if (!screen)
        return false;
    return WebTest::waitUntil([&] {
        return evaluate(screen->webView(),
                        QStringLiteral("(function(){var e=document.getElementById('login-handoff');"
                                       "return e ? e.textContent : '';})()"))
            .toString()
            .contains(token);
    });
}
} // namespace

class TestTokenAtRest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noFileHoldsTheTokenAfterARun();
    void oneRun();
};

void TestTokenAtRest::noFileHoldsTheTokenAfterARun() {
    if (qEnvironmentVariableIsSet(runVariable))
        QSKIP("runs in the parent only");
    DemoPlatform demo;
    QVERIFY(demo.start());
    QTemporaryDir appFolders; // everything the run may write
    QTemporaryDir report;     // outside it: the token the run got
    QVERIFY(appFolders.isValid() && report.isValid());
    const QString tokenFile = report.filePath(QStringLiteral("token"));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString root = appFolders.path();
    for (const auto &[name, sub] : {std::pair{"HOME", "home"},
                                    {"XDG_DATA_HOME", "home/.local/share"},
                                    {"XDG_CACHE_HOME", "home/.cache"},
                                    {"XDG_CONFIG_HOME", "home/.config"},
                                    {"XDG_RUNTIME_DIR", "run"},
                                    {"TMPDIR", "tmp"}}) {
        QVERIFY(QDir().mkpath(root + u'/' + QString::fromLatin1(sub)));
        environment.insert(QString::fromLatin1(name), root + u'/' + QString::fromLatin1(sub));
    }
    QFile::setPermissions(root + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QString::fromLatin1(runVariable), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(baseUrlVariable), demo.baseUrl());
    environment.insert(QString::fromLatin1(tokenFileVariable), tokenFile);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("oneRun")});
    QVERIFY(child.waitForFinished(180000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QFile saved(tokenFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString token = QString::fromUtf8(saved.readAll());
    QVERIFY(token.size() >= 8);
    const QStringList holding = filesHolding(root, token);
    QVERIFY2(holding.isEmpty(), qPrintable(holding.join(u'\n')));
}

void TestTokenAtRest::oneRun() {
    if (!qEnvironmentVariableIsSet(runVariable))
        QSKIP("runs in a child process");
    const QString baseUrl = qEnvironmentVariable(baseUrlVariable);
    {
        // Web pages keep their storage on disk as in the app: what the run leaves there is read.
        ScreenHost screens;
        QVERIFY(screens.start(ScreenHost::Platform::None, ScreenHost::WebStorage::OnDisk));
        QVERIFY(screens.reset());
        TestEnvironment::useBaseUrl(baseUrl);

        // Logged in as the login screen leaves it: the server's token in the stored account.
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/api/player_center/login")));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        request.setTransferTimeout(20000);
        QNetworkReply *reply =
            network.post(request, "api_key=0123456789abcdef0123456789abcdef&username=demo&password=demo1234");
        QVERIFY(WebTest::waitUntil([&] { return reply->isFinished(); }, 30000));
        const QJsonObject result =
            QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("result")).toObject();
        const QString token = result.value(QStringLiteral("token")).toString();
        QVERIFY(!token.isEmpty());
        {
            QFile report(qEnvironmentVariable(tokenFileVariable));
            QVERIFY(report.open(QIODevice::WriteOnly));
            report.write(token.toUtf8());
        }
        UserAccount{result.value(QStringLiteral("playerName")).toString(),
                    result.value(QStringLiteral("playerId")).toString(), token, UserAccount::currentTime()}
            .save();

        Host host(screens);
        QVERIFY(pageShowsToken(host, QUrl(baseUrl + QStringLiteral("/game/lobby/1#/game/lobby")), token));
        QVERIFY(pageShowsToken(host, QUrl(loginWithTokenURL() + QStringLiteral("/game/lobby/2#/")), token));
    }
    UserAccount::remove();
}

QTEST_MAIN(TestTokenAtRest)
#include "tst_TokenAtRest.moc"
