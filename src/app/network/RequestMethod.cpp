/*
 * Turns a request method into its name on the wire.
 */
#include "RequestMethod.h"

QString httpMethodName(RequestMethod method) {
    switch (method) {
    case RequestMethod::POST:
        return QStringLiteral("POST");
    case RequestMethod::PATCH:
        return QStringLiteral("PATCH");
    case RequestMethod::PUT:
        return QStringLiteral("PUT");
    case RequestMethod::DELETE:
        return QStringLiteral("DELETE");
    // GET and any value outside the enum reach the final return.
    case RequestMethod::GET:
        break;
    }
    return QStringLiteral("GET");
}
