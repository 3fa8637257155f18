/*
 * Picks the pasteboard that general() returns: the one install() set, until install(nullptr), or
 * else a static wrapper over the application clipboard's plain text.
 */
#include "Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
class SystemPasteboard : public kit::Pasteboard {
public:
    // Reading and writing need a QGuiApplication instance.
    QString string() const override { return QGuiApplication::clipboard()->text(); }
    void setString(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
};

kit::Pasteboard *installed = nullptr;
} // namespace

namespace kit {

Pasteboard &Pasteboard::general() {
    static SystemPasteboard system;
    return installed ? *installed : system;
}

void Pasteboard::install(Pasteboard *pasteboard) {
    installed = pasteboard;
}

} // namespace kit
