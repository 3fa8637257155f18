#pragma once

#include "platform/core/HttpClient.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

// Counts the replies of the app's HTTP client that have ended, from its creation on. A reply's completion
// (and so the screen's) has run by the time the count includes it, so a test can wait for an answer that
// is meant to change nothing on the screen.
class ReplyCounter {
public:
    ReplyCounter()
        : m_spy(kit::HttpClient::shared().networkAccessManager(), &QNetworkAccessManager::finished) {}

    int count() const { return int(m_spy.count()); }
    bool waitFor(int replies, int timeoutMs = 20000) {
        return QTest::qWaitFor([this, replies] { return count() >= replies; }, timeoutMs);
    }

private:
    QSignalSpy m_spy;
};
