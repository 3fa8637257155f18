#pragma once

#include <QString>

#include <functional>

namespace kit {

// One button of an alert or action sheet; the handler runs after the alert has closed.
struct AlertAction {
    enum class Style { Default, Cancel, Destructive };

    QString title;
    Style style = Style::Default;
    std::function<void()> handler;
};

} // namespace kit
