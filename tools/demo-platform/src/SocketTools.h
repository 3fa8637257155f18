#pragma once

#include <atomic>

namespace httplib {
struct Request;
}

// Reaching under the HTTP library for the connection of a request, so that faults can drop or stall it.
namespace SocketTools {
void dropConnection(const httplib::Request &request);
// Blocks until the client goes away, the server stops or maxMs pass.
void waitWhileConnected(const httplib::Request &request, const std::atomic_bool &stopping, int maxMs);
} // namespace SocketTools
