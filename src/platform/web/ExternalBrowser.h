#pragma once

#include <QList>
#include <QUrl>

namespace kit {

// Opens addresses outside the app (the system's browser). Tests install a recorder to see what would open.
class ExternalBrowser {
public:
    virtual ~ExternalBrowser() = default;
    virtual bool open(const QUrl &url) = 0;

    // The installed browser; the system's own unless a test installed another.
    static ExternalBrowser &shared();
    // Not owned; nullptr restores the system's browser.
    static void install(ExternalBrowser *browser);
};

// Keeps what it was asked to open, in order.
class RecordingExternalBrowser : public ExternalBrowser {
public:
    bool open(const QUrl &url) override {
        m_opened.append(url);
        return true;
    }
    QList<QUrl> opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

private:
    QList<QUrl> m_opened;
};

// Keeps what it was asked to open and opens nothing, as a system without a browser.
class RefusingExternalBrowser : public RecordingExternalBrowser {
public:
    bool open(const QUrl &url) override {
        RecordingExternalBrowser::open(url);
        return false;
    }
};

} // namespace kit
