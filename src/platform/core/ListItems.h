#pragma once

#include <QList>
#include <optional>

namespace kit {

// The item a row or cell shows, nothing for a position outside the list: the one bounds check of every
// list screen, whatever the table or grid asks for while its data changes.
template <typename T> std::optional<T> itemAt(const QList<T> &items, qsizetype index) {
    if (index < 0 || index >= items.size())
        return std::nullopt;
    return items.at(index);
}

} // namespace kit
