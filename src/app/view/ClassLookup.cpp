/*
 * Resolves bare class names through the shared ClassRegistry. One function creates a screen at
 * once; the other returns a factory that creates an object on each call.
 */
#include "ClassLookup.h"

#include "platform/ui/ViewController.h"

kit::ViewController *viewControllerFromClassName(const QString &className) {
    return kit::ClassRegistry::shared().createAs<kit::ViewController>(className);
}

kit::ClassRegistry::Factory classFromName(const QString &className) {
    if (!kit::ClassRegistry::shared().contains(className))
        return {};
    return [className] { return kit::ClassRegistry::shared().create(className); };
}
