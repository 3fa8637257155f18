#pragma once

#include <QList>
#include <QString>

class TourDriver;

// One road of the tour: a walk through one part of the app that saves a picture of each screen it passes.
// Roads run one after another in the order of their `order`, each starting where the one before it ended.
// A screen's road is one function in its own file under roads/, registered there, so adding a road touches
// no other road:
//     const TourRoad::Registration memberCentre(30, "member centre", walkMemberCentre);
struct TourRoad {
    using Walk = void (*)(TourDriver &tour);

    int order = 0; // roads leave gaps (10, 20, 30...) so that a later road can go between two
    QString name;
    Walk walk = nullptr;

    struct Registration {
        Registration(int order, const char *name, Walk walk);
    };
    // Every registered road, in order (by name where two share an order).
    static QList<TourRoad> all();
};
