/*
 * Checks that the web profile, when it is not off the record, keeps a page's localStorage from one
 * process to the next. The parent test runs the write step in a child process and then the read
 * step in a second one, and the read only succeeds if the value written by the first child is
 * still on disk. Both children get the same temporary home and data folders, so they open the same
 * profile storage.
 */
#include "support/LocalPageServer.h"
#include "support/WebTest.h"

#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The app's profile keeps local storage across runs. Each run is a child process of this test, started
// with the name of one step, a shared home folder and a fixed port (local storage belongs to the origin).
namespace {
// Set only in child runs; its value is the port each child's page server binds, which gives both
// children the same origin.
const char *stepVariable = "TAVRIX_WEB_PROFILE_STEP_PORT";

// Serves one page on that port, loads it, runs the script and returns its result; each failure
// returns a marker string instead, which then fails the caller's comparison.
QVariant runInPage(const QString &script) {
    LocalPageServer server;
    if (!server.start(quint16(qEnvironmentVariableIntValue(stepVariable))))
        return QStringLiteral("<no server>");
    server.addPage(QStringLiteral("/"), "<html><body>profile</body></html>");
    kit::WebView view;
    QSignalSpy finished(&view, &kit::WebView::loadFinished);
    view.load(server.url(QStringLiteral("/")));
    if (!finished.wait(60000))
        return QStringLiteral("<not loaded>");
    QVariant result = QStringLiteral("<no answer>");
    bool done = false;
    view.evaluateJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    // The script's answer arrives through a callback, so done is polled until it is set.
    WebTest::waitUntil([&] { return done; });
    return result;
}
} // namespace

class TestWebProfile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode sends standard locations to test-specific folders, which here lie under the
    // temporary home the parent passes in.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void localStorageSurvivesRestart();
    void writeStep();
    void readStep();
};

void TestWebProfile::localStorageSurvivesRestart() {
    if (qEnvironmentVariableIsSet(stepVariable))
        QSKIP("runs in the parent only");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Binds a free local port and releases it again, so both children can then bind that same
    // port.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString port = QString::number(probe.serverPort());
    probe.close();

    for (const QString &step : {QStringLiteral("writeStep"), QStringLiteral("readStep")}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
        environment.insert(QString::fromLatin1(stepVariable), port);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // Passing the step name as the only argument makes the child run just that test function.
        child.start(QCoreApplication::applicationFilePath(), {step});
        // Each child gets up to two minutes and must exit with 0; the loop runs the write step
        // before the read step.
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);
    }
}

void TestWebProfile::writeStep() {
    if (!qEnvironmentVariableIsSet(stepVariable))
        QSKIP("runs in a child process");
    QVERIFY(!kit::WebProfile::isOffTheRecord());
    QCOMPARE(runInPage(QStringLiteral("localStorage.setItem('kept', 'yes'); localStorage.getItem('kept')")),
             QVariant(QStringLiteral("yes")));
}

void TestWebProfile::readStep() {
    if (!qEnvironmentVariableIsSet(stepVariable))
        QSKIP("runs in a child process");
    QCOMPARE(runInPage(QStringLiteral("localStorage.getItem('kept')")), QVariant(QStringLiteral("yes")));
}

QTEST_MAIN(TestWebProfile)
#include "tst_WebProfile.moc"
