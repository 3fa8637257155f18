#pragma once

#include <QHash>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Replies held back until a test lets them go: a test that needs one answer to arrive after another waits
// for the state it needs, not for a time.
class ReplyGate {
public:
    // Blocks the calling worker until `endpoint`'s replies are released (or `maxMs` passed, or the server
    // stops); true when released.
    bool hold(const QString &endpoint, const std::atomic_bool &stopping, int maxMs);
    // Lets the `count` oldest held replies of `endpoint` go (all of them when `count` < 1); how many went.
    int release(const QString &endpoint, int count);
    // How many replies of `endpoint` wait now.
    int heldCount(const QString &endpoint);
    // Every held reply goes (a reset).
    void releaseAll();

private:
    struct Queue {
        qint64 nextTicket = 0;   // given to the next reply held
        qint64 releasedUpTo = 0; // tickets below this may go
        int waiting = 0;
    };

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<QString, Queue> m_queues;
};
