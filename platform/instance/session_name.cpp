// platform/instance/session_name.cpp: the desktop session's part of the channel's socket name.
// Implemented:  [x] DISPLAY, else WAYLAND_DISPLAY, as one file-name part: plain characters kept,
//                   every other byte escaped, too long a value replaced by its hash
//               [x] DISPLAY read as X reads it: the spellings of one display and screen (":0",
//                   ":0.0", "unix:0", "unix/:0") are one session
// Left out:  [ ] a TCP display known as a local one ("localhost:0" stays apart from ":0")
//            [ ] DECnet displays ("host::0"), which keep their name as it is spelled
// Depends on: instance/instance.h
#include "platform/instance/instance.h"

#include <cstdint>
#include <optional>

namespace plat::instance {

namespace {

// Keeps the socket's path well inside sun_path's 108 bytes in any folder we would choose.
constexpr size_t kMaxPart = 40;

bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
}

// FNV-1a: the same value in every build and every process, which std::hash does not promise.
uint64_t stable_hash(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// A display or screen number as X reads it: decimal digits, leading zeros allowed.
std::optional<unsigned long> number(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    unsigned long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + static_cast<unsigned long>(c - '0');
    }
    return n;
}

// Where DISPLAY's server is: the local one, a host over TCP, or a socket path.
enum class XHost { Local, Tcp, Path, Unread };

// The part before DISPLAY's last colon, "[protocol/]host", as X reads it.
XHost x_host(std::string_view host) {
    if (!host.empty() && host[0] == '/') {
        return XHost::Path; // the launchd form: the socket's own path
    }
    std::string_view protocol;
    if (size_t slash = host.find('/'); slash != std::string_view::npos) {
        protocol = host.substr(0, slash);
        host.remove_prefix(slash + 1);
    }
    if (host.find('/') != std::string_view::npos || (!host.empty() && host.back() == ':')) {
        return XHost::Unread; // DECnet's "host::0" among them
    }
    if (protocol.empty()) {
        return host.empty() || host == "unix" ? XHost::Local : XHost::Tcp;
    }
    if (protocol == "unix" || protocol == "local") {
        return host.empty() ? XHost::Local : XHost::Unread;
    }
    if (protocol == "tcp" || protocol == "inet" || protocol == "inet6") {
        return host.empty() ? XHost::Unread : XHost::Tcp;
    }
    return XHost::Unread;
}

// DISPLAY in one spelling per display and screen: [protocol/][host]:display[.screen], as X
// reads it. The local server (no host, "unix", or the "unix/" or "local/" protocol) is
// ":<display>", with ".<screen>" for a screen but 0, the screen an omitted one means. A host
// reached over TCP ("localhost", an address, "tcp/" or "inet/" before it) keeps its spelling
// without the protocol, and stays a session of its own: it is the same server as a local
// display only if that one listens on TCP, which X servers do not by default, and over ssh it
// is a forwarded display that no local one is. A socket path for a host (the launchd form,
// "/tmp/launch-x/org.x:0") keeps its spelling too. None for what X would not read.
std::optional<std::string> x_display(std::string_view value) {
    const size_t colon = value.rfind(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host = value.substr(0, colon);
    const std::string_view numbers = value.substr(colon + 1);
    const size_t dot = numbers.find('.');
    const std::optional<unsigned long> display = number(numbers.substr(0, dot));
    const std::optional<unsigned long> screen =
        dot == std::string_view::npos ? 0ul : number(numbers.substr(dot + 1));
    const XHost where = x_host(host);
    if (!display || !screen || where == XHost::Unread) {
        return std::nullopt;
    }
    if (where == XHost::Tcp) {
        host.remove_prefix(host.find('/') + 1); // none: npos + 1 is 0
    }
    std::string out(where == XHost::Local ? std::string_view() : host);
    out += ':' + std::to_string(*display);
    if (*screen != 0) {
        out += '.' + std::to_string(*screen);
    }
    return out;
}

} // namespace

// '%' escapes and '+' starts a hash, and neither is plain: two different values never share
// a name. The part always follows "<program>@", so even ".." stays a file in the folder.
// Each spelling x_display gives is a DISPLAY that it reads as itself, and a value it cannot
// read is none of them: a raw value never takes the name of a display's spelling.
std::string session_name_part(const char* display, const char* wayland_display) {
    const bool x = display && *display;
    const char* raw = x ? display : wayland_display;
    if (!raw || !*raw) {
        return {};
    }
    const char* hex = "0123456789ABCDEF";
    const char* hex_lower = "0123456789abcdef";
    const std::optional<std::string> spelled = x ? x_display(raw) : std::nullopt;
    std::string_view value = spelled ? std::string_view(*spelled) : std::string_view(raw);
    std::string out;
    for (unsigned char c : value) {
        if (out.size() > kMaxPart) {
            break; // hashed anyway: a huge value is not copied whole
        }
        if (plain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    if (out.size() <= kMaxPart) {
        return out;
    }
    uint64_t h = stable_hash(value);
    std::string hashed = "+";
    for (int shift = 60; shift >= 0; shift -= 4) {
        hashed += hex_lower[(h >> shift) & 0xF];
    }
    return hashed;
}

} // namespace plat::instance
