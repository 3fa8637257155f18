#pragma once

#include <QString>

// Addresses, read from the deployment settings at every call so an override at start-up always counts.
QString apiBaseURL();
// The player site's login-with-token address for the stored member, ending in "?next="; empty when logged
// out.
QString loginWithTokenURL();
QString chatPageURL();
