#include "support/FrameBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef TAVRIX_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#endif

using namespace Qt::StringLiterals;

namespace bench {

namespace {

constexpr int blocks = 10;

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

bool underCallgrind() {
#ifdef TAVRIX_HAVE_CALLGRIND_H
    return RUNNING_ON_VALGRIND;
#else
    return false;
#endif
}

// The instructions of each dump, summed by the name it was dumped at.
QHash<QString, double> dumpTotals(const QString &folder) {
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

double ratio(double app, double bare) {
    return bare > 0 ? app / bare : 0;
}

QByteArray count(double instructions) {
    return instructions < 0 ? QByteArray("-") : QByteArray::number(instructions, 'f', 0);
}

} // namespace

qreal bounce(int frame, qreal stepPx, qreal range) {
    range = std::max<qreal>(1, range);
    const qreal at = std::fmod(frame * stepPx, 2 * range);
    return at > range ? 2 * range - at : at;
}

FrameBench::FrameBench(int argc, char **argv) : m_counting(underCallgrind()) {
    for (int i = 1; i < argc; ++i)
        m_arguments << QString::fromLocal8Bit(argv[i]);
    const qsizetype frames = m_arguments.indexOf(u"--frames"_s);
    if (frames >= 0 && frames + 1 < m_arguments.size())
        m_frames = std::max(blocks, m_arguments.at(frames + 1).toInt());
    // Whole blocks only, so that both sides paint the same frames.
    m_frames = (m_frames + blocks - 1) / blocks * blocks;
    m_instructions = !m_arguments.contains(u"--no-instructions"_s);
}

void FrameBench::runBlock(const QString &list, const char *side, const Side &what, int first, int count,
                          std::vector<double> &times) const {
#ifdef TAVRIX_HAVE_CALLGRIND_H
    if (m_counting) {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
    }
#endif
    QElapsedTimer timer;
    for (int frame = first; frame < first + count; ++frame) {
        timer.start();
        what.step(frame);
        what.painted->repaint();
        // What the frame set going (a picture handed over, a cell laid out) belongs to it; timers do not, or
        // the slower run under callgrind would count more of them than the timed run does.
        QCoreApplication::sendPostedEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
#ifdef TAVRIX_HAVE_CALLGRIND_H
    if (m_counting) {
        CALLGRIND_TOGGLE_COLLECT;
        const QByteArray dump = (list + u'|' + QLatin1StringView(side)).toUtf8();
        CALLGRIND_DUMP_STATS_AT(dump.constData());
        CALLGRIND_STOP_INSTRUMENTATION;
    }
#else
    Q_UNUSED(list)
    Q_UNUSED(side)
#endif
}

void FrameBench::compare(const QString &list, const Side &app, const Side &bare) {
    Result result{list, {}, {}};
    // A first pass over the start of the path, not measured: fonts, glyphs and first pictures are made once.
    std::vector<double> warmUp;
    const int perBlock = m_frames / blocks;
    runBlock(u"warm-up"_s, "app", app, 0, perBlock, warmUp);
    runBlock(u"warm-up"_s, "bare", bare, 0, perBlock, warmUp);
    for (int block = 0; block < blocks; ++block) {
        const int first = block * perBlock;
        // Either side goes first every other block, so that a drift of the machine weighs on both alike.
        const bool appFirst = block % 2 == 0;
        runBlock(list, appFirst ? "app" : "bare", appFirst ? app : bare, first, perBlock,
                 appFirst ? result.app : result.bare);
        runBlock(list, appFirst ? "bare" : "app", appFirst ? bare : app, first, perBlock,
                 appFirst ? result.bare : result.app);
    }
    m_results << result;
}

QString FrameBench::countInstructions() {
#ifndef TAVRIX_HAVE_CALLGRIND_H
    return u"instructions: not counted (built without valgrind/callgrind.h)"_s;
#else
    const QString valgrind = QStandardPaths::findExecutable(u"valgrind"_s);
    if (valgrind.isEmpty())
        return u"instructions: not counted (no valgrind on the PATH)"_s;
    QTemporaryDir folder;
    QProcess run;
    run.setProgram(valgrind);
    run.setArguments(QStringList{u"--tool=callgrind"_s, u"--instr-atstart=no"_s, u"--collect-atstart=no"_s,
                                 u"--callgrind-out-file="_s + folder.filePath(u"cg.out"_s),
                                 QCoreApplication::applicationFilePath()} +
                     m_arguments);
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(folder.filePath(u"valgrind.log"_s));
    std::fprintf(stderr, "counting instructions: this program again under callgrind (minutes)...\n");
    run.start();
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        folder.setAutoRemove(false);
        return u"instructions: the callgrind run failed, see "_s + folder.filePath(u"valgrind.log"_s);
    }
    const QHash<QString, double> totals = dumpTotals(folder.path());
    for (Result &result : m_results) {
        result.appInstructions = totals.value(result.list + u"|app"_s, -m_frames) / m_frames;
        result.bareInstructions = totals.value(result.list + u"|bare"_s, -m_frames) / m_frames;
    }
    return u"instructions: counted by callgrind in a second run of the same frames (the frames alone)"_s;
#endif
}

void FrameBench::print(const QString &note) const {
    std::printf("%d frames a side, in %d alternating blocks; %s\n", m_frames, blocks, qPrintable(note));
    std::printf("%-16s %-6s %10s %10s %16s\n", "list", "side", "mean ms", "p95 ms", "instr./frame");
    for (const Result &result : m_results) {
        const double appMean = mean(result.app);
        const double bareMean = mean(result.bare);
        const double appP95 = percentile(result.app, 0.95);
        const double bareP95 = percentile(result.bare, 0.95);
        std::printf("%-16s %-6s %10.3f %10.3f %16s\n", qPrintable(result.list), "app", appMean, appP95,
                    count(result.appInstructions).constData());
        std::printf("%-16s %-6s %10.3f %10.3f %16s\n", "", "bare", bareMean, bareP95,
                    count(result.bareInstructions).constData());
        std::printf("%-16s %-6s %9.2fx %9.2fx %15.2fx\n", "", "ratio", ratio(appMean, bareMean),
                    ratio(appP95, bareP95), ratio(result.appInstructions, result.bareInstructions));
    }
}

int FrameBench::finish() {
    if (m_counting)
        return 0; // the figures are in the dumps; the run that started this one prints them
    print(m_instructions ? countInstructions() : u"instructions: not counted (--no-instructions)"_s);
    return 0;
}

} // namespace bench
