#pragma once

#include <QList>
#include <QtGlobal>

// The memory this process and its helper processes (the web engine's, started by the app) hold, as the
// kernel accounts it: each process's proportional share of the pages it maps, so that shared libraries
// are not counted once per process.
struct ProcessMemory {
    double appMiB = 0;
    int helpers = 0;
    double helpersMiB = 0;

    // Every process below this one but those in `notHelpers` (and their own children) counts as a helper.
    static ProcessMemory now(const QList<qint64> &notHelpers);
};
