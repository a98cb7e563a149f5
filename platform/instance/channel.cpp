// platform/instance/channel.cpp: the single-instance channel over a Unix-domain socket: the
// first instance's side (the claim is claim.cpp's, a second start's request client.cpp's).
// Implemented:  [x] peers of another user refused on both sides (SO_PEERCRED)
//               [x] non-blocking accept and reads, one bounded line per request, one reply
//               [x] a flood of connections costs a bounded share of the loop: a few accepts a
//                   window, waiting lines answered before new connections are taken, the
//                   oldest silent connection dropped for a new one
//               [x] our socket file removed at the end, never a successor's
// Left out:  [ ] abstract-namespace sockets  [ ] more than one request per connection
// Depends on: instance/instance.h, instance/unix_socket.h, backend/fd_watcher.h (watch_fd),
//             POSIX sockets, timerfd(2)
#include "platform/instance/instance.h"

#include "platform/backend/backend.h"
#include "platform/backend/fd_watcher.h"
#include "platform/instance/unix_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace plat::instance {

namespace {

constexpr size_t kMaxLine = 256;
// A request comes whole right after its connect, mostly before the accept: connections kept
// waiting for their line are few, and a full list gives its oldest up for a new one.
constexpr size_t kMaxConnections = 16;
// The listening socket is served in windows: at most kAcceptsPerWindow connections each, then
// it rests until the window ends. A flood thus costs at most 1600 accepts a second, and a
// connection queued behind a full backlog is taken within 40 ms.
constexpr int kAcceptsPerWindow = 16;
constexpr auto kAcceptWindow = std::chrono::milliseconds(10);

// The host's, where it has one: a host without descriptors to wait on serves no channel.
FdWatcher* fd_watcher(bool on) {
    return on && has_backend() ? backend().fd_watcher() : nullptr;
}

void watch(bool on, int fd) {
    if (FdWatcher* fds = fd_watcher(on)) {
        fds->watch_fd(fd);
    }
}

void unwatch(bool on, int fd) {
    if (FdWatcher* fds = fd_watcher(on)) {
        fds->unwatch_fd(fd);
    }
}

} // namespace

Channel::~Channel() {
    while (!m_connections.empty()) {
        drop(m_connections.back().fd);
    }
    if (m_rest_timer >= 0) {
        unwatch(m_watch, m_rest_timer);
        close(m_rest_timer);
    }
    if (m_listen >= 0) {
        unwatch(m_watch, m_listen);
        close(m_listen);
        // The path may have been taken over by a later instance: remove only our own socket.
        struct stat st {};
        if (stat(m_path.c_str(), &st) == 0 && st.st_ino == m_inode && st.st_dev == m_device) {
            unlink(m_path.c_str());
        }
    }
}

void Channel::start_serving() {
    watch(m_watch, m_listen);
}

bool Channel::owns_fd(int fd) const {
    return fd >= 0 && (fd == m_listen || fd == m_rest_timer ||
                       std::any_of(m_connections.begin(), m_connections.end(),
                                   [fd](const Connection& c) { return c.fd == fd; }));
}

void Channel::handle_ready(int fd) {
    if (fd < 0) {
        return;
    }
    if (fd == m_listen) {
        serve_waiting();
        accept_some();
        return;
    }
    if (fd == m_rest_timer) {
        end_rest();
        return;
    }
    for (Connection& c : m_connections) {
        if (c.fd == fd) {
            if (serve(c)) {
                drop(fd);
            }
            return;
        }
    }
}

// Lines that came on kept connections are answered before new connections are taken, so that
// new ones cannot push a waiting request out (a backend may name the listening socket first
// each time it is readable, and in a flood it always is).
void Channel::serve_waiting() {
    std::vector<pollfd> polled;
    for (const Connection& c : m_connections) {
        polled.push_back({c.fd, POLLIN, 0});
    }
    if (polled.empty() || poll(polled.data(), polled.size(), 0) <= 0) {
        return;
    }
    for (const pollfd& p : polled) {
        auto it = std::find_if(m_connections.begin(), m_connections.end(),
                               [&](const Connection& c) { return c.fd == p.fd; });
        if (p.revents != 0 && it != m_connections.end() && serve(*it)) {
            drop(p.fd);
        }
    }
}

// At most the window's share of the waiting connections; a connection whose line is there
// already is answered at once and never kept.
void Channel::accept_some() {
    const Clock::time_point now = Clock::now();
    if (now - m_window_start >= kAcceptWindow) {
        m_window_start = now;
        m_window_accepts = 0;
    }
    while (m_window_accepts < kAcceptsPerWindow) {
        int fd = accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return; // EAGAIN: none left
        }
        ++m_window_accepts;
        Connection c{fd, {}};
        if (!peer_is_us(fd) || serve(c)) {
            close(fd);
            continue;
        }
        keep(std::move(c));
    }
    rest_until(m_window_start + kAcceptWindow);
}

void Channel::keep(Connection c) {
    if (m_connections.size() >= kMaxConnections) {
        drop(m_connections.front().fd); // the oldest has had its chance
    }
    watch(m_watch, c.fd);
    m_connections.push_back(std::move(c));
}

// Reads what is there; a complete line gets its one reply. True when the connection is done
// with: answered, closed by the peer, or sending more than a line.
bool Channel::serve(Connection& c) {
    char buffer[kMaxLine];
    ssize_t got = recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        return false;
    }
    if (got <= 0) {
        return true;
    }
    c.pending.append(buffer, static_cast<size_t>(got));
    size_t end = c.pending.find('\n');
    if (end == std::string::npos) {
        return c.pending.size() > kMaxLine;
    }
    std::string_view line(c.pending.data(), end);
    size_t space = line.find(' ');
    std::string_view verb = line.substr(0, space);
    std::string_view arg = space == std::string_view::npos ? "" : line.substr(space + 1);
    std::string reply = m_handler ? m_handler(verb, arg) : "no";
    reply += '\n';
    // A reply this short fits the socket's buffer: the send never waits.
    (void)send(c.fd, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return true;
}

// The listening socket unwatched until `when`, its timer watched instead: connections wait in
// the backlog meanwhile. Without a backend's watching (a test serving by hand) or a timer, the
// caller's next handle_ready simply takes the next window.
void Channel::rest_until(Clock::time_point when) {
    FdWatcher* fds = fd_watcher(m_watch);
    if (!fds) {
        return;
    }
    if (m_rest_timer < 0) {
        m_rest_timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    }
    const auto left = std::max<Clock::duration>(when - Clock::now(), std::chrono::microseconds(1));
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    itimerspec once{};
    once.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    once.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    if (m_rest_timer < 0 || timerfd_settime(m_rest_timer, 0, &once, nullptr) != 0) {
        return;
    }
    fds->unwatch_fd(m_listen);
    fds->watch_fd(m_rest_timer);
}

void Channel::end_rest() {
    uint64_t expirations = 0;
    (void)read(m_rest_timer, &expirations, sizeof expirations);
    unwatch(m_watch, m_rest_timer);
    watch(m_watch, m_listen);
}

void Channel::drop(int fd) {
    auto it = std::find_if(m_connections.begin(), m_connections.end(),
                           [fd](const Connection& c) { return c.fd == fd; });
    if (it == m_connections.end()) {
        return;
    }
    unwatch(m_watch, fd);
    close(fd);
    m_connections.erase(it);
}

} // namespace plat::instance
