// platform/instance/client.cpp: a second start's request to the first instance.
// Implemented:  [x] one line out, one line back, within a timeout  [x] peer of our user only
//               [x] a full backlog waited on, and a connection dropped unanswered tried again,
//                   within the same timeout (a flood of connections only delays the answer)
// Left out:  [ ] replies longer than one short line
// Depends on: instance/instance.h, instance/unix_socket.h, POSIX sockets, poll(2)
#include "platform/instance/instance.h"

#include "platform/instance/unix_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace plat::instance {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxReply = 256;
// Between two tries after the first instance dropped a connection unanswered.
constexpr auto kRetryGap = std::chrono::milliseconds(2);

int ms_until(Clock::time_point deadline) {
    return static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
}

// The first instance's socket, waiting until the deadline for room in its backlog; -1 with
// errno set when it is gone or another user's (EACCES), or no room came in time (EAGAIN).
int connect_to(const std::string& path, Clock::time_point deadline) {
    int fd = -1;
    do {
        const int left = ms_until(deadline);
        if (left <= 0) {
            errno = EAGAIN;
            return -1;
        }
        fd = connect_socket(path, left);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 && !peer_is_us(fd)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

// Waits for `events` on fd until the deadline; false on timeout or error.
bool wait_for(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const int left = ms_until(deadline);
        if (left <= 0) {
            return false;
        }
        pollfd p{fd, events, 0};
        int ready = poll(&p, 1, left);
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

enum class Exchange { Answered, Dropped, Failed };

// The first instance closed the connection before it answered: a flood of connections may
// have pushed ours out before our line was read.
bool dropped(ssize_t n) {
    return n == 0 || (n < 0 && (errno == ECONNRESET || errno == EPIPE));
}

// One line out and one back on a connected socket; `reply` without its newline.
Exchange exchange(int fd, const std::string& line, Clock::time_point deadline, std::string& reply) {
    size_t sent = 0;
    while (sent < line.size()) {
        ssize_t n = send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (dropped(n)) {
            return Exchange::Dropped;
        } else if (!(n < 0 && (errno == EAGAIN || errno == EINTR) &&
                     wait_for(fd, POLLOUT, deadline))) {
            return Exchange::Failed;
        }
    }
    reply.clear();
    while (reply.find('\n') == std::string::npos && reply.size() < kMaxReply) {
        if (!wait_for(fd, POLLIN, deadline)) {
            return Exchange::Failed;
        }
        char buffer[kMaxReply];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (dropped(n)) {
            return reply.empty() ? Exchange::Dropped : Exchange::Failed;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return Exchange::Failed;
        }
        if (n > 0) {
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    size_t end = reply.find('\n');
    if (end == std::string::npos) {
        return Exchange::Failed;
    }
    reply.resize(end);
    return Exchange::Answered;
}

} // namespace

std::optional<std::string> Channel::request(std::string_view verb, std::string_view arg,
                                            int timeout_ms) const {
    // A line break inside the argument would make a second request of it.
    if (m_role != Role::Second || arg.find('\n') != std::string_view::npos || timeout_ms <= 0) {
        return std::nullopt;
    }
    std::string line(verb);
    line += ' ';
    line += arg;
    line += '\n';
    // Both requests only ask or raise: one the first instance never read may go again.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int fd = connect_to(m_path, deadline);
        if (fd < 0) {
            return std::nullopt;
        }
        std::string reply;
        const Exchange result = exchange(fd, line, deadline, reply);
        close(fd);
        if (result == Exchange::Answered) {
            return reply;
        }
        if (result == Exchange::Failed || Clock::now() + kRetryGap >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kRetryGap);
    }
}

} // namespace plat::instance
