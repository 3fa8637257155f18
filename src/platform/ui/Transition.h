#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace kit {

// Moves a widget between two positions, animated when animations are on, then runs `done`. Without
// animation everything happens before slide() returns.
class Transition {
public:
    static void slide(QWidget *widget, const QPoint &from, const QPoint &to, bool animated,
                      std::function<void()> done);
};

} // namespace kit
