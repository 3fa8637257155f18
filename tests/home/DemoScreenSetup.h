#pragma once

#include "support/screen/ScreenHost.h"

#include "app/viewmodel/ApiErrMsgViewModel.h"

// Common set-up of the home tab's screen tests, which run against the demo platform.
namespace DemoScreenSetup {

// Once per test binary: the screen host started, with the app's error texts loaded as at start-up.
inline bool initProcess(ScreenHost &host) {
    ApiErrMsgViewModel errorTexts;
    errorTexts.loadBundledJSON();
    return host.start();
}

// Before each test: the demo platform's seeded state, the app pointed at it, and nobody logged in.
inline bool initTest(ScreenHost &host) {
    return host.reset();
}

} // namespace DemoScreenSetup
