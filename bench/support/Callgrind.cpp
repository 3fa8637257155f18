/*
 * Helpers for the benchmarks: the mean and a percentile of samples, and instruction counts taken
 * by running this same program again under valgrind's callgrind. The parent calls
 * countThisProgram, which starts the second run with instrumentation off. In that run isCounting
 * is true, and each measured stretch sits between startStretch and endStretch(name), which dumps
 * the stretch's costs under that name. report writes key/value lines to the file named by
 * TAVRIX_BENCH_REPORT. After the run ends, the parent sums the dumps by name and reads those lines
 * back into Counts.
 */
#include "support/Callgrind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#ifdef TAVRIX_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#endif

using namespace Qt::StringLiterals;

namespace bench {

double mean(const std::vector<double> &values) {
    double sum = 0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0 : sum / double(values.size());
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

namespace callgrind {

namespace {
// Where the run under callgrind writes what it reports, one "key<TAB>value" a line.
constexpr char reportVariable[] = "TAVRIX_BENCH_REPORT";

QHash<QString, QString> reports(const QString &path) {
    QHash<QString, QString> reported;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return reported;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        const qsizetype tab = line.indexOf(u'\t');
        // Lines with no tab or an empty key are skipped; for a repeated key, the last line wins.
        if (tab > 0)
            reported.insert(line.left(tab), line.mid(tab + 1));
    }
    return reported;
}

// The instructions of each dump, summed by the name it was dumped at.
QHash<QString, double> dumpTotals(const QString &folder) {
    // Each dump names its stretch on this line, from CALLGRIND_DUMP_STATS_AT. The totals line
    // after it is added under that name, so several dumps with one name are summed, and totals
    // before any named trigger are ignored.
    static const QByteArray trigger = "desc: Trigger: Client Request: ";
    QHash<QString, double> totals;
    const QFileInfoList dumps = QDir(folder).entryInfoList({u"cg.out*"_s}, QDir::Files);
    for (const QFileInfo &dump : dumps) {
        QFile file(dump.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString name;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith(trigger))
                name = QString::fromUtf8(line.mid(trigger.size()));
            else if (line.startsWith("totals: ") && !name.isEmpty())
                totals[name] += line.mid(8).toDouble();
        }
    }
    return totals;
}
} // namespace

bool isCounting() {
#ifdef TAVRIX_HAVE_CALLGRIND_H
    return RUNNING_ON_VALGRIND;
#else
    return false;
#endif
}

void startStretch() {
#ifdef TAVRIX_HAVE_CALLGRIND_H
    if (isCounting()) {
        // The run starts with instrumentation off, so only code inside a stretch is counted;
        // zeroing drops anything gathered before it.
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
    }
#endif
}

void endStretch(const QByteArray &name) {
#ifdef TAVRIX_HAVE_CALLGRIND_H
    if (isCounting()) {
        // The dump comes before the stop so that it holds this stretch under its name, which
        // dumpTotals later reads back.
        CALLGRIND_DUMP_STATS_AT(name.constData());
        CALLGRIND_STOP_INSTRUMENTATION;
    }
#else
    Q_UNUSED(name)
#endif
}

void report(const QString &key, const QString &value) {
    const QString path = qEnvironmentVariable(reportVariable);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Tabs and newlines become spaces, so each entry stays one line with a single separating tab,
    // as reports() parses it. Appending lets each call add a line, and with the variable unset
    // nothing is written.
    const auto oneLine = [](QString text) { return text.replace(u'\t', u' ').replace(u'\n', u' '); };
    file.write((oneLine(key) + u'\t' + oneLine(value) + u'\n').toUtf8());
}

Counts countThisProgram(const QStringList &arguments) {
#ifndef TAVRIX_HAVE_CALLGRIND_H
    Q_UNUSED(arguments)
    return {{}, {}, u"instructions: not counted (built without valgrind/callgrind.h)"_s};
#else
    const QString valgrind = QStandardPaths::findExecutable(u"valgrind"_s);
    if (valgrind.isEmpty())
        return {{}, {}, u"instructions: not counted (no valgrind on the PATH)"_s};
    QTemporaryDir folder;
    // Setting TAVRIX_BENCH_DUMPS keeps the folder with the dumps after the call.
    folder.setAutoRemove(!qEnvironmentVariableIsSet("TAVRIX_BENCH_DUMPS"));
    QProcess run;
    run.setProgram(valgrind);
    run.setArguments(QStringList{u"--tool=callgrind"_s, u"--instr-atstart=no"_s,
                                 u"--callgrind-out-file="_s + folder.filePath(u"cg.out"_s),
                                 QCoreApplication::applicationFilePath()} +
                     arguments);
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(folder.filePath(u"valgrind.log"_s));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1StringView(reportVariable), folder.filePath(u"reported"_s));
    run.setProcessEnvironment(environment);
    std::fprintf(stderr, "counting instructions: this program again under callgrind (minutes)...\n");
    run.start();
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        // A failed run keeps the folder, so the log named in the note is still there.
        folder.setAutoRemove(false);
        return {
            {}, {}, u"instructions: the callgrind run failed, see "_s + folder.filePath(u"valgrind.log"_s)};
    }
    const QString kept = folder.autoRemove() ? QString() : u" (dumps kept in "_s + folder.path() + u')';
    return {dumpTotals(folder.path()), reports(folder.filePath(u"reported"_s)),
            u"instructions: counted by callgrind in a second run"_s + kept};
#endif
}

} // namespace callgrind
} // namespace bench
