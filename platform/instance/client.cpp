// platform/instance/client.cpp: a second start's request to the first instance.
// Implemented:  [x] one line out, one line back, within a timeout  [x] peer of our user only
// Left out:  [ ] replies longer than one short line
// Depends on: instance/instance.h, instance/unix_socket.h, POSIX sockets, poll(2)
#include "platform/instance/instance.h"

#include "platform/instance/unix_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace plat::instance {

namespace {

constexpr size_t kMaxReply = 256;

// The first instance's socket, or -1 when it is gone or another user's.
int connect_to(const std::string& path) {
    int fd = connect_socket(path);
    if (fd >= 0 && !peer_is_us(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Waits for `events` on fd until the deadline; false on timeout or error.
bool wait_for(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd p{fd, events, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

std::optional<std::string> exchange(int fd, const std::string& line, int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    size_t sent = 0;
    while (sent < line.size()) {
        ssize_t n = send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (!(n < 0 && (errno == EAGAIN || errno == EINTR) &&
                     wait_for(fd, POLLOUT, deadline))) {
            return std::nullopt;
        }
    }
    std::string reply;
    while (reply.find('\n') == std::string::npos && reply.size() < kMaxReply) {
        if (!wait_for(fd, POLLIN, deadline)) {
            return std::nullopt;
        }
        char buffer[kMaxReply];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            return std::nullopt;
        }
        if (n > 0) {
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    size_t end = reply.find('\n');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    reply.resize(end);
    return reply;
}

} // namespace

std::optional<std::string> Channel::request(std::string_view verb, std::string_view arg,
                                            int timeout_ms) const {
    // A line break inside the argument would make a second request of it.
    if (m_role != Role::Second || arg.find('\n') != std::string_view::npos || timeout_ms <= 0) {
        return std::nullopt;
    }
    int fd = connect_to(m_path);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string line(verb);
    line += ' ';
    line += arg;
    line += '\n';
    std::optional<std::string> reply = exchange(fd, line, timeout_ms);
    close(fd);
    return reply;
}

} // namespace plat::instance
