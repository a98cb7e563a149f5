// tests/app/xvfb/x11_forwarder.h: a display of the test's own that passes a program's
// connections on to the real X server, counting the bytes each way, and can end them all at once
// as the server's death would: the program's sockets are closed under it, and from then on every
// new connection is closed before it is answered.
//
// It listens where Xlib looks first for display :N on Linux, the abstract socket
// "/tmp/.X11-unix/XN", at a number no server holds, so it leaves no file behind. It tells a
// connection Xlib had set up (the server's whole setup reply passed) from one it had not: only
// the first kind can be lost, the second was never opened.
#pragma once

#include <poll.h>
#include <stddef.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace morvane::test::x11 {

enum Direction { kToServer = 0, kToClient = 1 };

// What the program's connections had come to when they were cut.
struct CutState {
    int set_up = 0;      // connections whose setup reply had passed whole
    int opening = 0;     // connections still waiting for the rest of it
    int turned_away = 0; // connections made after the cut
};

class Forwarder {
public:
    // Passes connections to `server_display` (":N"); ok() is false when it cannot listen.
    explicit Forwarder(const std::string& server_display) {
        m_server = server_display.size() > 1 && server_display[0] == ':'
                       ? std::atoi(server_display.c_str() + 1)
                       : -1;
        for (int n = 300; m_server >= 0 && n < 400 && m_listener < 0; ++n) {
            m_listener = listen_on(n);
            m_display = m_listener >= 0 ? n : -1;
        }
    }
    ~Forwarder() {
        cut();
        if (m_listener >= 0) {
            close(m_listener);
        }
    }
    Forwarder(const Forwarder&) = delete;
    Forwarder& operator=(const Forwarder&) = delete;

    bool ok() const { return m_listener >= 0; }
    std::string display() const {
        std::string name = ":";
        return name.append(std::to_string(m_display));
    }
    uint64_t passed(Direction d) const { return m_passed[d]; }
    bool was_cut() const { return m_cut; }
    const CutState& at_cut() const { return m_at_cut; }

    // Waits up to `timeout_ms` for traffic and passes it on, but no more than `limit` bytes in
    // direction `d` in all: once that many have passed, cuts. After the cut it only turns
    // connections away.
    void pump(int timeout_ms, Direction d = kToClient, uint64_t limit = UINT64_MAX) {
        std::vector<pollfd> polled{{m_listener, POLLIN, 0}};
        for (const Link& l : m_links) {
            polled.push_back({l.client, POLLIN, 0});
            polled.push_back({l.server, POLLIN, 0});
        }
        if (poll(polled.data(), polled.size(), timeout_ms) <= 0) {
            return;
        }
        if (polled[0].revents & POLLIN) {
            accept_one();
        }
        for (size_t i = 1; i < polled.size() && !m_cut; ++i) {
            Link& link = m_links[(i - 1) / 2];
            if (polled[i].revents != 0 && link.client >= 0) {
                pass(link, (i - 1) % 2 == 0 ? kToServer : kToClient, d, limit);
            }
        }
        std::erase_if(m_links, [](const Link& l) { return l.client < 0; });
    }

    // Ends every connection, noting how far each had come.
    void cut() {
        if (m_cut) {
            return;
        }
        m_cut = true;
        for (Link& l : m_links) {
            if (l.client >= 0) {
                ++(l.set_up() ? m_at_cut.set_up : m_at_cut.opening);
                close_link(l);
            }
        }
        m_links.clear();
    }

private:
    struct Link {
        int client = -1;
        int server = -1;
        std::string reply_head;  // the setup reply's first 8 bytes, once they passed
        uint64_t reply_rest = 0; // what the client still waits for after them
        // The client's byte order ('l' or 'B'), from the first byte it sent; 0 until then.
        char order = 0;
        bool set_up() const { return reply_head.size() == 8 && reply_rest == 0; }
    };

    // The abstract address of display `n`, as Xlib's transport spells it: no trailing NUL.
    static socklen_t address(int n, sockaddr_un& a) {
        a = sockaddr_un{};
        a.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
        std::copy(name.begin(), name.end(), a.sun_path + 1);
        return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    }

    static int listen_on(int n) {
        sockaddr_un a;
        const socklen_t length = address(n, a);
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 &&
            (bind(fd, reinterpret_cast<sockaddr*>(&a), length) != 0 || listen(fd, 8) != 0)) {
            close(fd);
            fd = -1;
        }
        return fd;
    }

    int connect_to_server() const {
        sockaddr_un a;
        const socklen_t length = address(m_server, a);
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&a), length) != 0) {
            close(fd);
            fd = -1;
        }
        return fd;
    }

    void accept_one() {
        int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;
        }
        int server = m_cut ? -1 : connect_to_server();
        if (server < 0) {
            m_at_cut.turned_away += m_cut ? 1 : 0;
            close(client); // as a server that is gone
            return;
        }
        Link link;
        link.client = client;
        link.server = server;
        m_links.push_back(link);
    }

    static void close_link(Link& l) {
        close(l.client);
        close(l.server);
        l.client = l.server = -1;
    }

    // Follows the setup reply through the bytes that reach the client.
    static void follow_setup(Link& l, const char* bytes, size_t count) {
        for (size_t i = 0; i < count && !l.set_up(); ++i) {
            if (l.reply_head.size() < 8) {
                l.reply_head += bytes[i];
                if (l.reply_head.size() == 8) {
                    // Its length after the head, in 4-byte units, in the client's byte order.
                    const auto lo = static_cast<uint8_t>(l.reply_head[l.order == 'B' ? 7 : 6]);
                    const auto hi = static_cast<uint8_t>(l.reply_head[l.order == 'B' ? 6 : 7]);
                    l.reply_rest = 4u * (lo | hi << 8);
                }
            } else {
                --l.reply_rest;
            }
        }
    }

    // One read from one side of `link`, sent whole to the other within the limit. A side that
    // closed closes the other.
    void pass(Link& link, Direction dir, Direction limited, uint64_t limit) {
        const int from = dir == kToServer ? link.client : link.server;
        const int to = dir == kToServer ? link.server : link.client;
        char buffer[65536];
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n <= 0) {
            close_link(link);
            return;
        }
        size_t count = static_cast<size_t>(n);
        if (dir == limited) {
            count = static_cast<size_t>(std::min<uint64_t>(count, limit - m_passed[dir]));
        }
        for (size_t done = 0; done < count;) {
            const ssize_t w = send(to, buffer + done, count - done, MSG_NOSIGNAL);
            if (w <= 0) {
                close_link(link);
                return;
            }
            done += static_cast<size_t>(w);
        }
        if (dir == kToServer && link.order == 0 && count > 0) {
            link.order = buffer[0];
        }
        if (dir == kToClient) {
            follow_setup(link, buffer, count);
        }
        m_passed[dir] += count;
        if (dir == limited && m_passed[dir] >= limit) {
            cut();
        }
    }

    int m_server = -1;
    int m_display = -1;
    int m_listener = -1;
    std::vector<Link> m_links;
    uint64_t m_passed[2] = {0, 0};
    bool m_cut = false;
    CutState m_at_cut;
};

} // namespace morvane::test::x11
