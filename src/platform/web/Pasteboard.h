#pragma once

#include <QString>

namespace kit {

// The general pasteboard. Tests install an in-memory one so that they never touch the desktop's clipboard.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    virtual QString string() const = 0;
    virtual void setString(const QString &text) = 0;

    static Pasteboard &general();
    // Not owned; nullptr restores the system's clipboard.
    static void install(Pasteboard *pasteboard);
};

class MemoryPasteboard : public Pasteboard {
public:
    QString string() const override { return m_text; }
    void setString(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

} // namespace kit
