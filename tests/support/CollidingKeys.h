#pragma once

#include <QString>
#include <QStringList>

#include <bit>

namespace testkeys {

// Keys 68 UTF-16 characters long, seventeen steps of eight bytes (four characters), every step alike but
// for its fourth character, 'a' or '耡' (U+8021), with an even number of '耡' per key: keys alike in all but
// the top bits of some steps, which a hash that mixes eight bytes a step with a plain multiply lets collide
// whatever its seed.
inline QStringList colliding(int count) {
    constexpr int steps = 17;
    QStringList keys;
    keys.reserve(count);
    for (quint32 mask = 0; keys.size() < count && mask < (1u << steps); ++mask) {
        if (std::popcount(mask) % 2 != 0)
            continue;
        QString key;
        key.reserve(steps * 4);
        for (int step = 0; step < steps; ++step) {
            key += QStringLiteral("ky");
            key += QChar(u'A' + step);
            key += (mask >> step & 1) ? QChar(u'\u8021') : QChar(u'a');
        }
        keys << key;
    }
    return keys;
}

// As many ordinary ids, as long.
inline QStringList ordinary(int count) {
    QStringList keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys << QStringLiteral("id-%1").arg(i).leftJustified(68, u'.');
    return keys;
}

} // namespace testkeys
