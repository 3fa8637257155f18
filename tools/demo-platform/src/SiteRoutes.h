#pragma once

#include "DemoState.h"

#include <httplib.h>

// The web side of the platform: pages for the app's web views and the generated pictures.
namespace SiteRoutes {
void install(httplib::Server &server, DemoState &state, const QString &apiKey);
}
