/*
 * An enum of device orientations, registered with Qt's meta-object system through Q_ENUM_NS, with
 * tests for landscape and portrait; Unknown, FaceUp and FaceDown pass neither test.
 */
#pragma once

#include <QObject>

namespace kit {
Q_NAMESPACE

enum class Orientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};
Q_ENUM_NS(Orientation)

inline bool isLandscape(Orientation o) {
    return o == Orientation::LandscapeLeft || o == Orientation::LandscapeRight;
}
inline bool isPortrait(Orientation o) {
    return o == Orientation::Portrait || o == Orientation::PortraitUpsideDown;
}

} // namespace kit
