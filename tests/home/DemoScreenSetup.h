#pragma once

#include "support/DemoPlatform.h"
#include "support/TestEnvironment.h"

#include "app/model/UserAccount.h"
#include "app/viewmodel/ApiErrMsgViewModel.h"
#include "platform/core/SecureStore.h"
#include "platform/ui/Animations.h"
#include "platform/web/WebProfile.h"
#include "shell/AppImages.h"
#include "shell/AppRegistry.h"

#include <memory>

// Common set-up of the home tab's screen tests, which run against the demo platform.
namespace DemoScreenSetup {

// Once per test binary: private settings, no animations, the app's images, screen classes and error texts,
// web pages kept in memory, and the demo platform started.
inline bool initProcess(DemoPlatform &demo) {
    TestEnvironment::init();
    kit::Animations::setEnabled(false);
    registerAppImages();
    registerAppClasses();
    kit::WebProfile::setOffTheRecord(true);
    ApiErrMsgViewModel errorTexts;
    errorTexts.loadBundledJSON();
    return demo.start();
}

// Before each test: the demo platform's seeded state, the app pointed at it, and nobody logged in.
inline bool initTest(DemoPlatform &demo) {
    if (!demo.reset())
        return false;
    TestEnvironment::useBaseUrl(demo.baseUrl(), demo.apiKey());
    kit::SecureStore::setShared(std::make_unique<kit::MemorySecureStore>());
    UserAccount::remove();
    return true;
}

} // namespace DemoScreenSetup
