#pragma once

#include "platform/core/ClassRegistry.h"

#include <QString>

namespace kit {
class ViewController;
}

// Lookups by bare class name in the classes the shell registers at start-up. They sit below the features so
// that a screen can open another screen named in its JSON resource without knowing the shell.

// A new screen of a registered class (owned by the caller), or nullptr.
kit::ViewController *viewControllerFromClassName(const QString &className);
// The factory of a registered class; an empty function for an unknown name.
kit::ClassRegistry::Factory classFromName(const QString &className);
