/*
 * Keeps the process-wide animation switch in a file-local flag, on by default, and gives every
 * transition the same fixed 250 ms duration.
 */
#include "platform/ui/Animations.h"

namespace kit {

namespace {
bool s_enabled = true;
}

bool Animations::isEnabled() {
    return s_enabled;
}

void Animations::setEnabled(bool enabled) {
    s_enabled = enabled;
}

int Animations::durationMs() {
    return 250;
}

} // namespace kit
