#pragma once

namespace kit {

// One switch for every transition of the kit: tests turn animations off so that pushes, pops and
// presentations finish synchronously.
class Animations {
public:
    static bool isEnabled();
    static void setEnabled(bool enabled);
    static int durationMs();

    // True when a transition asked with `animated` should really run as an animation.
    static bool shouldAnimate(bool animated) { return animated && isEnabled(); }
};

} // namespace kit
