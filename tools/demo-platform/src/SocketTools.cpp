/*
 * Finds the operating-system socket behind an httplib request by scanning this process's
 * descriptors under /proc/self/fd for one whose local and peer ports equal the request's.
 * dropConnection then shuts that socket down, and waitWhileConnected polls it in 100 ms steps
 * until the peer hangs up. Both rely on Linux: /proc and POLLRDHUP.
 */
#include "SocketTools.h"

#include <httplib.h>

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

namespace {

// Ports come back in host byte order; any other address family gives -1, which matches no request
// port.
int portOf(const sockaddr_storage &address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return -1;
}

// The library does not hand out the socket: find the descriptor whose two ends match the request's.
int socketOf(const httplib::Request &request) {
    const QStringList fds =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : fds) {
        const int fd = name.toInt();
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof(local);
        socklen_t peerSize = sizeof(peer);
        // Descriptors that are not sockets, or are not connected, fail one of these calls and are
        // skipped.
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0)
            continue;
        // Only the two ports are compared, not the addresses.
        if (portOf(local) == request.local_port && portOf(peer) == request.remote_port)
            return fd;
    }
    return -1;
}

} // namespace

namespace SocketTools {

void dropConnection(const httplib::Request &request) {
    const int fd = socketOf(request);
    if (fd >= 0)
        shutdown(fd, SHUT_RDWR);
}

void waitWhileConnected(const httplib::Request &request, const std::atomic_bool &stopping, int maxMs) {
    const int fd = socketOf(request);
    constexpr int stepMs = 100;
    // The step count bounds the wait: maxMs 250 gives steps at 0, 100 and 200, three in all.
    for (int waited = 0; waited < maxMs && !stopping; waited += stepMs) {
        // With no socket found, the wait just runs out its steps.
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
            continue;
        }
        pollfd watch{fd, POLLRDHUP, 0};
        // An event other than hang-up or error, such as incoming data, ends poll early without
        // returning, so a step can last less than 100 ms.
        if (poll(&watch, 1, stepMs) > 0 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)))
            return;
    }
}

} // namespace SocketTools
