#pragma once

#include <QList>
#include <QPointer>

namespace kit {

// The objects of a guarded list that are still alive, in order: containers hold guarded pointers because
// what they list can be deleted behind their back.
template <class T> QList<T *> liveObjects(const QList<QPointer<T>> &guarded) {
    QList<T *> result;
    result.reserve(guarded.size());
    for (const QPointer<T> &object : guarded)
        if (object)
            result.append(object.data());
    return result;
}

} // namespace kit
