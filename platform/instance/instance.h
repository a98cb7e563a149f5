// platform/instance/instance.h: the single-instance channel, one per program, user and desktop
// session.
//
// The first start of a program listens on a Unix-domain socket of the user's own; a later start
// that reaches it (and whose peer is the same user) is a second start and may ask the first one
// about its windows. Requests are one line each ("find <class>", "raise <class>") and are
// answered inside the first instance's message loop, a descriptor at a time, never blocking it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::instance {

enum class Role {
    First,  // we listen: no other instance runs
    Second, // another instance of ours answered
    Alone,  // no channel could be made (no usable folder): we run as if first, unreachable
};

// What the first instance answers: the verb and its argument give the reply line's text.
using RequestHandler = std::function<std::string(std::string_view verb, std::string_view arg)>;

class Channel {
public:
    Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel();

    // Claims the socket at `path` or finds its owner. `watch`: register the listening socket
    // and each accepted connection with the backend's watch_fd (false in tests that serve by
    // hand). A lock on the claim that stays held is waited on for about a second only.
    Role claim(const std::string& path, bool watch);
    Role role() const { return m_role; }
    // After a claim that gave Alone: the path that kept it from working and what is wrong with
    // it, e.g. "/run/user/1000/morvane.sock is a folder".
    const std::string& trouble() const { return m_trouble; }
    int listen_fd() const { return m_listen; }
    bool owns_fd(int fd) const;

    // First instance: accept connections or read from one; answers a complete line. However
    // many connections come, one call does a bounded amount of work (see channel.cpp).
    void handle_ready(int fd);
    void set_handler(RequestHandler handler) { m_handler = std::move(handler); }

    // Second start: one request to the first instance; the reply without its newline, or none
    // when the first instance did not answer within the timeout. A full backlog is waited on
    // and a connection dropped unanswered is tried again, within the same timeout.
    std::optional<std::string> request(std::string_view verb, std::string_view arg,
                                       int timeout_ms = 400) const;

private:
    struct Connection {
        int fd;
        std::string pending;
    };
    using Clock = std::chrono::steady_clock;
    Role listen_or_connect();
    void start_serving();
    void serve_waiting();
    void accept_some();
    void keep(Connection c);
    bool serve(Connection& c);
    void drop(int fd);
    void rest_until(Clock::time_point when);
    void end_rest();

    Role m_role = Role::Alone;
    std::string m_path;
    std::string m_trouble;
    int m_listen = -1;
    unsigned long m_inode = 0; // of our socket file, so that we never remove a successor's
    unsigned long m_device = 0;
    bool m_watch = false;
    std::vector<Connection> m_connections; // oldest first, none with a whole line yet
    // The listening socket is served a window at a time; after a full one it rests, watched
    // through this timer instead, until the window ends.
    int m_rest_timer = -1;
    Clock::time_point m_window_start;
    int m_window_accepts = 0;
    RequestHandler m_handler;
};

// Where a socket may go, as the environment says.
struct SocketPlaces {
    const char* display = nullptr;         // DISPLAY
    const char* wayland_display = nullptr; // WAYLAND_DISPLAY
    const char* runtime_dir = nullptr;     // XDG_RUNTIME_DIR
    const char* cache_home = nullptr;      // XDG_CACHE_HOME
    const char* home = nullptr;            // HOME
    const char* tmp = "/tmp";
};

// The socket's path for a program: <program>@<session>.sock in the first of these folders that
// is the user's alone (a folder of mode 0700 that the user owns, no link) and where the whole
// path fits a socket address: the runtime folder; <cache>/<program>, made when missing, <cache>
// being XDG_CACHE_HOME or ~/.cache; <tmp>/<program>-<uid>, made when missing. Another user can
// make the last one first, but not the others, so they can never switch the single-instance
// rule off where the user has a runtime or a home folder; where the user has neither, they
// can, and the start says so (claim_for_program_in). None when no folder will do; then
// `trouble`, when given, names the last folder passed over and what is wrong with it.
// <program> is the program's name with every byte but letters, digits, '-', '_' and '.' (not
// as the first) made '_'. <session> is session_name_part of DISPLAY and WAYLAND_DISPLAY, so
// that each desktop session (a second seat, a remote session) has its own first instance; with
// neither set the name is <program>.sock.
std::optional<std::string> socket_path_in(std::string_view program, const SocketPlaces& places,
                                          std::string* trouble = nullptr);
// The same for this process's environment.
std::optional<std::string> socket_path(std::string_view program, std::string* trouble = nullptr);

// The desktop session as a file-name part: `display` (DISPLAY), or `wayland_display` when
// that is unset or empty; empty when neither is set. DISPLAY is read as X reads it, so that
// one display and screen is one session however it is spelled: ":0", ":0.0", "unix:0" and
// "unix/:0" are all ":0", and ":0.1" another screen. A display over TCP ("localhost:10.0",
// which is "localhost:10") stays apart from the local one, as it is another server unless
// the local one listens on TCP; a value X would not read goes by its raw bytes. Plain
// characters stay, other bytes become %XX, and a value longer than a short name allows
// becomes '+' and 16 hex digits of its hash. Different sessions give different parts.
std::string session_name_part(const char* display, const char* wayland_display);

// The process's channel, claimed by the entry procedure before WinMain at socket_path_in of
// `places`. When no channel can be had, the program runs alone (Role::Alone, as if first) and
// one line on stderr says so, with the path and what is wrong with it:
//   morvane: running without the single instance: /tmp/morvane-1000 is a link
Role claim_for_program_in(std::string_view program, const SocketPlaces& places);
// The same for this process's environment.
Role claim_for_program(std::string_view program);
void release();
Channel& process_channel();

// For USER. Only a second start has a remote: the first instance's own windows are local.
bool remote_has_window(const char* className) noexcept;
bool raise_remote(const char* className) noexcept;
// On FdReady for a descriptor of the channel (others are ignored).
void handle_ready(int fd) noexcept;

} // namespace plat::instance
