#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bench {

double mean(const std::vector<double> &values);
// The value below which the share `p` of the values lies (0.95: the 95th percentile).
double percentile(std::vector<double> values, double p);

// Instructions of marked stretches of a benchmark, in all threads of the program, counted by running it
// again under callgrind with instrumentation off except inside the marks. Without valgrind's header at
// build time nothing is counted.
namespace callgrind {

// True in the run under callgrind.
bool isCounting();
// Marks a stretch: its instructions are dumped under `name`; the run under callgrind sums them per name.
void startStretch();
void endStretch(const QByteArray &name);
// In the run under callgrind: hands `value` under `key` to the run that started it (what a list showed).
void report(const QString &key, const QString &value);

struct Counts {
    QHash<QString, double> byName;    // instructions summed per stretch name
    QHash<QString, QString> reported; // what the run under callgrind reported, by key
    QString note;                     // how they were counted, or why they were not
};
// Runs this program again with `arguments` under callgrind and sums what its stretches dumped; byName is
// empty when nothing could be counted (the note says why).
Counts countThisProgram(const QStringList &arguments);

} // namespace callgrind
} // namespace bench
