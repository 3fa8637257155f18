/*
 * Addresses a row or item by section and position, where item() and row name the same field. The
 * defaulted comparisons order by section first, then row, and the hash and debug output let paths
 * key hashes and print.
 */
#pragma once

#include <QDebug>
#include <QHashFunctions>

namespace kit {

// Position of a row (table) or item (collection) inside its section.
struct IndexPath {
    int section = 0;
    int row = 0;

    int item() const { return row; }
    // Takes the item first, then the section, while the brace initialiser lists the section first.
    static IndexPath forItem(int item, int section) { return {section, item}; }
    static IndexPath forRow(int row, int section) { return {section, row}; }

    friend bool operator==(const IndexPath &, const IndexPath &) = default;
    friend auto operator<=>(const IndexPath &, const IndexPath &) = default;
};

inline size_t qHash(const IndexPath &path, size_t seed = 0) {
    return qHashMulti(seed, path.section, path.row);
}

inline QDebug operator<<(QDebug debug, const IndexPath &path) {
    QDebugStateSaver saver(debug);
    debug.nospace() << "IndexPath(" << path.section << ", " << path.row << ')';
    return debug;
}

} // namespace kit
