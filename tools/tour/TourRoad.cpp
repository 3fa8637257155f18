#include "TourRoad.h"

#include <algorithm>

namespace {
// A function-local list, so that registrations from any file find it built whatever the start-up order.
QList<TourRoad> &registered() {
    static QList<TourRoad> roads;
    return roads;
}
} // namespace

TourRoad::Registration::Registration(int order, const char *name, Walk walk) {
    registered().append({order, QString::fromUtf8(name), walk});
}

QList<TourRoad> TourRoad::all() {
    QList<TourRoad> roads = registered();
    std::sort(roads.begin(), roads.end(), [](const TourRoad &a, const TourRoad &b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return roads;
}
