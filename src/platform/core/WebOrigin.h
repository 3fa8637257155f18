#pragma once

#include <QString>
#include <QUrl>

namespace kit {

// The origin of a web address as browsers compare them: scheme, host and port, where an address without a
// port has its scheme's default. Pages of one origin share storage and can script each other; pages of two
// origins that differ only in scheme or port cannot.
struct WebOrigin {
    QString scheme;
    QString host; // lower case, international names in their ASCII form
    int port = -1;

    // An empty origin (isValid() false) for an address without a host.
    static WebOrigin of(const QUrl &url);
    bool isValid() const { return !scheme.isEmpty() && !host.isEmpty(); }
    // As a page reads it from location.origin: "scheme://host", then ":port" unless it is the default.
    QString serialized() const;

    friend bool operator==(const WebOrigin &, const WebOrigin &) = default;
};

} // namespace kit
