#include "SiteRoutes.h"

namespace SiteRoutes {
void install(httplib::Server &, DemoState &, const QString &) {}
} // namespace SiteRoutes
