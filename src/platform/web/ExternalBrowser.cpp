/*
 * Returns one browser for the whole process: the one install() set, while it is set, or else a
 * static instance that opens through QDesktopServices.
 */
#include "ExternalBrowser.h"

#include <QDesktopServices>

namespace {
class SystemBrowser : public kit::ExternalBrowser {
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

kit::ExternalBrowser *installed = nullptr;
} // namespace

namespace kit {

ExternalBrowser &ExternalBrowser::shared() {
    // Built on the first call and kept until exit.
    static SystemBrowser system;
    return installed ? *installed : system;
}

void ExternalBrowser::install(ExternalBrowser *browser) {
    installed = browser;
}

} // namespace kit
