/*
 * Holds the threads that serve an endpoint's replies in a ticket queue per endpoint until a test
 * lets them go. hold takes the next ticket and waits on the shared condition variable. release and
 * releaseAll move the endpoint's releasedUpTo mark forward, and heldCount reports who still waits.
 * One mutex guards all queues. A ticket t goes once releasedUpTo is above t, so replies leave in
 * the order they arrived.
 */
#include "ReplyGate.h"

#include <chrono>

bool ReplyGate::hold(const QString &endpoint, const std::atomic_bool &stopping, int maxMs) {
    std::unique_lock lock(m_mutex);
    Queue &queue = m_queues[endpoint];
    const qint64 ticket = queue.nextTicket++;
    ++queue.waiting;
    m_changed.notify_all();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    bool released = false;
    while (!stopping) {
        // The queue is looked up again rather than through `queue`, because while the wait has the
        // lock released another endpoint's insert can rehash the QHash and invalidate that
        // reference.
        if (m_queues[endpoint].releasedUpTo > ticket) {
            released = true;
            break;
        }
        // Woken now and then to see whether the server stops.
        if (m_changed.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                              std::chrono::milliseconds(100))) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline)
            break;
    }
    // Drops whether the worker was released, timed out or saw the server stop, so heldCount never
    // counts a worker that has left.
    --m_queues[endpoint].waiting;
    return released;
}

int ReplyGate::release(const QString &endpoint, int count) {
    std::lock_guard lock(m_mutex);
    Queue &queue = m_queues[endpoint];
    const qint64 before = queue.releasedUpTo;
    // Example: nextTicket 5, releasedUpTo 2 and count 2 give 4, while count 0 gives 5. The min
    // keeps tickets not yet handed out from being released ahead of time.
    queue.releasedUpTo =
        count < 1 ? queue.nextTicket : std::min(queue.nextTicket, queue.releasedUpTo + count);
    m_changed.notify_all();
    return int(queue.releasedUpTo - before);
}

int ReplyGate::heldCount(const QString &endpoint) {
    std::lock_guard lock(m_mutex);
    const Queue &queue = m_queues[endpoint];
    // Example: 3 waiting, nextTicket 5, releasedUpTo 4 gives min(3, 1) = 1. Released workers that
    // have not yet woken are not counted, and unreleased tickets whose workers timed out no longer
    // count.
    return int(std::min<qint64>(queue.waiting, queue.nextTicket - queue.releasedUpTo));
}

void ReplyGate::releaseAll() {
    std::lock_guard lock(m_mutex);
    for (Queue &queue : m_queues)
        queue.releasedUpTo = queue.nextTicket;
    m_changed.notify_all();
}
