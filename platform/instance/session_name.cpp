// platform/instance/session_name.cpp: the desktop session's part of the channel's socket name.
// Implemented:  [x] DISPLAY, else WAYLAND_DISPLAY, as one file-name part: plain characters kept,
//                   every other byte escaped, too long a value replaced by its hash
// Left out:  [ ] two spellings of one X server (":0", "unix:0.0") known as one session
// Depends on: instance/instance.h
#include "platform/instance/instance.h"

#include <cstdint>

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

} // namespace

// '%' escapes and '+' starts a hash, and neither is plain: two different values never share
// a name. The part always follows "<program>@", so even ".." stays a file in the folder.
std::string session_name_part(const char* display, const char* wayland_display) {
    const char* raw = display && *display ? display : wayland_display;
    if (!raw || !*raw) {
        return {};
    }
    const char* hex = "0123456789ABCDEF";
    const char* hex_lower = "0123456789abcdef";
    std::string_view value(raw);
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
