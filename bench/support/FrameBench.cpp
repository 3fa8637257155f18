#include "support/FrameBench.h"

#include "support/Callgrind.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

constexpr int blocks = 10;

// "-" when either side is unknown (instructions not counted).
QByteArray ratio(double app, double bare) {
    return app < 0 || bare <= 0 ? QByteArray("-") : QByteArray::number(app / bare, 'f', 2) + 'x';
}

QByteArray count(double instructions) {
    return instructions < 0 ? QByteArray("-") : QByteArray::number(instructions, 'f', 0);
}

// How many rows, and a digest of them that tells two runs' rows apart.
QString inShort(const QStringList &rows) {
    const QByteArray digest =
        QCryptographicHash::hash(rows.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return u"%1 rows (%2)"_s.arg(rows.size()).arg(QLatin1StringView(digest));
}

} // namespace

qreal bounce(int frame, qreal stepPx, qreal range) {
    range = std::max<qreal>(1, range);
    const qreal at = std::fmod(frame * stepPx, 2 * range);
    return at > range ? 2 * range - at : at;
}

FrameBench::FrameBench(int argc, char **argv) : m_counting(callgrind::isCounting()) {
    for (int i = 1; i < argc; ++i)
        m_arguments << QString::fromLocal8Bit(argv[i]);
    const qsizetype frames = m_arguments.indexOf(u"--frames"_s);
    if (frames >= 0 && frames + 1 < m_arguments.size())
        m_frames = std::max(blocks, m_arguments.at(frames + 1).toInt());
    // Whole blocks only, so that both sides paint the same frames.
    m_frames = (m_frames + blocks - 1) / blocks * blocks;
    m_instructions = !m_arguments.contains(u"--no-instructions"_s);
    for (qsizetype at = m_arguments.indexOf(u"--list"_s); at >= 0 && at + 1 < m_arguments.size();
         at = m_arguments.indexOf(u"--list"_s, at + 2))
        m_only << m_arguments.at(at + 1);
}

void FrameBench::setSideNames(const QByteArray &first, const QByteArray &second) {
    m_firstName = first;
    m_secondName = second;
}

bool FrameBench::measures(const QString &list) const {
    return m_only.isEmpty() || std::any_of(m_only.cbegin(), m_only.cend(), [&list](const QString &part) {
               return list.contains(part, Qt::CaseInsensitive);
           });
}

void FrameBench::runBlock(const QString &list, const char *side, const Side &what, int first, int count,
                          std::vector<double> &times) const {
    callgrind::startStretch();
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
    callgrind::endStretch((list + u'|' + QLatin1StringView(side)).toUtf8());
}

void FrameBench::compare(const QString &list, const Side &app, const Side &bare, const QStringList &rows) {
    if (!measures(list))
        return;
    Result result{list, {}, {}};
    if (!rows.isEmpty())
        result.rows = inShort(rows);
    if (m_counting && !rows.isEmpty())
        callgrind::report(list, u"showed "_s + result.rows);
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

void FrameBench::skip(const QString &list, const QString &why) {
    if (!measures(list))
        return;
    if (m_counting)
        callgrind::report(list, u"had no rows: "_s + why);
    Result result{list, {}, {}};
    result.refused = why;
    m_results << result;
}

QString FrameBench::countInstructions() {
    const callgrind::Counts counts = callgrind::countThisProgram(m_arguments);
    // A run under callgrind that measured no list still says what it showed.
    if (counts.byName.isEmpty() && counts.reported.isEmpty())
        return counts.note;
    for (Result &result : m_results) {
        const QString counted = counts.reported.value(result.list, u"did not measure it"_s);
        if (result.refused.isEmpty() && !result.rows.isEmpty() && counted != u"showed "_s + result.rows)
            result.refused =
                u"the timed run showed "_s + result.rows + u"; the run under callgrind "_s + counted;
        result.appInstructions = counts.byName.value(result.list + u"|app"_s, -m_frames) / m_frames;
        result.bareInstructions = counts.byName.value(result.list + u"|bare"_s, -m_frames) / m_frames;
    }
    return counts.note + u" of the same frames (the frames alone)"_s;
}

void FrameBench::print(const QString &note) const {
    std::printf("%d frames a side, in %d alternating blocks; %s\n", m_frames, blocks, qPrintable(note));
    std::printf("%-16s %-6s %10s %10s %16s\n", "list", "side", "mean ms", "p95 ms", "instr./frame");
    for (const Result &result : m_results) {
        if (!result.refused.isEmpty()) {
            std::printf("%-16s no figure: %s\n", qPrintable(result.list), qPrintable(result.refused));
            continue;
        }
        const double appMean = mean(result.app);
        const double bareMean = mean(result.bare);
        const double appP95 = percentile(result.app, 0.95);
        const double bareP95 = percentile(result.bare, 0.95);
        std::printf("%-16s %-6s %10.3f %10.3f %16s\n", qPrintable(result.list), m_firstName.constData(),
                    appMean, appP95, count(result.appInstructions).constData());
        std::printf("%-16s %-6s %10.3f %10.3f %16s\n", "", m_secondName.constData(), bareMean, bareP95,
                    count(result.bareInstructions).constData());
        std::printf("%-16s %-6s %10s %10s %16s\n", "", "ratio", ratio(appMean, bareMean).constData(),
                    ratio(appP95, bareP95).constData(),
                    ratio(result.appInstructions, result.bareInstructions).constData());
        if (!result.rows.isEmpty())
            std::printf("%-16s %-6s %s\n", "", "rows", qPrintable(result.rows));
    }
}

int FrameBench::finish() {
    if (m_counting)
        return 0; // the figures are in the dumps; the run that started this one prints them
    print(m_instructions ? countInstructions() : u"instructions: not counted (--no-instructions)"_s);
    // A benchmark that can no longer measure a list fails, so that a quick run (CI's) catches it.
    if (m_results.isEmpty()) {
        std::printf("no list measured\n");
        return 1;
    }
    return std::any_of(m_results.cbegin(), m_results.cend(),
                       [](const Result &result) { return !result.refused.isEmpty(); })
               ? 1
               : 0;
}

} // namespace bench
