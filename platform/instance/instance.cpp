// platform/instance/instance.cpp: the process's own channel and what USER asks of it.
// Implemented:  [x] the socket's path, one per desktop session, in the first folder that is the
//                   user's alone and where the path fits: the runtime folder, a private folder
//                   in the user's cache folder, a private folder under /tmp, each socket and
//                   folder named after the program
//               [x] answers: "find <class>" (yes/no), "raise <class>" (ok/no) over the public
//                   FindWindow and BringWindowToTop
//               [x] a start that runs alone says why, in one line naming the path
// Left out:  [ ] windows found by title
// Depends on: instance/instance.h, instance/session_name.cpp, instance/unix_socket.h (the
//             address's size), win16/user.h (FindWindow, BringWindowToTop), diag.h (the
//             program's name)
#include "platform/instance/instance.h"

#include "platform/diag.h"
#include "platform/instance/unix_socket.h"
#include "platform/win16/user.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace plat::instance {

namespace {

std::unique_ptr<Channel>& channel_slot() {
    static std::unique_ptr<Channel> channel;
    return channel;
}

// The program's name as a file-name part, which also names a folder: no '/' that could climb
// out, and no leading dot, so never "." or "..".
std::string file_name_part(std::string_view program) {
    std::string out;
    for (char c : program) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || (c == '.' && !out.empty());
        out += plain ? c : '_';
    }
    return out.empty() ? "_" : out;
}

// A folder nobody else may enter: nobody can plant, hold or watch what we put there (the
// claim's lock file among it, whose holder would make every start wait).
bool ours_alone(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0077) == 0;
}

// Why `st`, at `folder`, is not ours alone.
std::string not_ours_alone(const std::string& folder, const struct stat& st) {
    if (S_ISLNK(st.st_mode)) {
        return folder + " is a link";
    }
    if (!S_ISDIR(st.st_mode)) {
        return folder + " is not a folder";
    }
    if (st.st_uid != getuid()) {
        return folder + " belongs to another user (uid " + std::to_string(st.st_uid) + ")";
    }
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return folder + " is open to other users (mode " + mode + ")";
}

// `folder`, made 0700 when missing: ours alone, or refused with `trouble` saying why (a folder
// someone else made, or a link someone planted, could be watched or held).
bool private_folder(const std::string& folder, std::string& trouble) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        trouble = folder + " cannot be made: " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) {
        trouble = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!ours_alone(st)) {
        trouble = not_ours_alone(folder, st);
        return false;
    }
    return true;
}

std::string too_long(const std::string& path) {
    return path + " is too long for a socket address";
}

// The one line of a start that runs alone. The path came from the environment: any control
// character in it is shown as '?', so that the line stays one.
void say_alone(const std::string& trouble) {
    std::string text = trouble.empty() ? "no folder will do" : trouble;
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    std::fprintf(stderr, "%s: running without the single instance: %s\n", program_name(),
                 text.c_str());
    std::fflush(stderr);
}

bool absolute(const char* path) {
    return path && path[0] == '/';
}

std::string answer(std::string_view verb, std::string_view arg) {
    std::string class_name(arg);
    HWND hwnd = FindWindow(class_name.c_str(), nullptr);
    if (verb == "find") {
        return hwnd ? "yes" : "no";
    }
    if (verb == "raise") {
        return hwnd && BringWindowToTop(hwnd) ? "ok" : "no";
    }
    return "unknown";
}

} // namespace

std::optional<std::string> socket_path_in(std::string_view program, const SocketPlaces& places,
                                          std::string* trouble) {
    std::string refused; // the last folder passed over, and why

    const std::string program_part = file_name_part(program);
    const std::string session = session_name_part(places.display, places.wayland_display);
    const std::string name = "/" + program_part + (session.empty() ? "" : "@" + session) + ".sock";
    // The runtime folder is only a name: a shared or foreign folder there is passed over.
    struct stat st {};
    if (absolute(places.runtime_dir) && stat(places.runtime_dir, &st) == 0 && ours_alone(st) &&
        fits_socket_address(places.runtime_dir + name)) {
        return places.runtime_dir + name;
    }
    // Only the user can write in their own cache folder, so nobody can make ours before us.
    std::string cache;
    if (absolute(places.cache_home)) {
        cache = places.cache_home;
    } else if (absolute(places.home)) {
        cache = std::string(places.home) + "/.cache";
    }
    const std::string cache_folder = cache + "/" + program_part;
    if (!cache.empty() && !fits_socket_address(cache_folder + name)) {
        refused = too_long(cache_folder + name);
    } else if (!cache.empty() && (mkdir(cache.c_str(), 0700) == 0 || errno == EEXIST) &&
               private_folder(cache_folder, refused)) {
        return cache_folder + name;
    }
    const std::string tmp =
        std::string(places.tmp) + "/" + program_part + "-" + std::to_string(getuid());
    if (!fits_socket_address(tmp + name)) {
        refused = too_long(tmp + name);
    } else if (private_folder(tmp, refused)) {
        return tmp + name;
    }
    if (trouble) {
        *trouble = refused;
    }
    return std::nullopt;
}

SocketPlaces socket_places() {
    SocketPlaces places;
    places.display = std::getenv("DISPLAY");
    places.wayland_display = std::getenv("WAYLAND_DISPLAY");
    places.runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    places.cache_home = std::getenv("XDG_CACHE_HOME");
    places.home = std::getenv("HOME");
    return places;
}

std::optional<std::string> socket_path(std::string_view program, std::string* trouble) {
    return socket_path_in(program, socket_places(), trouble);
}

Channel& process_channel() {
    std::unique_ptr<Channel>& slot = channel_slot();
    if (!slot) {
        slot = std::make_unique<Channel>();
    }
    return *slot;
}

Role claim_for_program_in(std::string_view program, const SocketPlaces& places) {
    Channel& channel = process_channel();
    if (channel.role() != Role::Alone) {
        return channel.role();
    }
    std::string trouble;
    std::optional<std::string> path = socket_path_in(program, places, &trouble);
    if (!path) {
        say_alone(trouble);
        return Role::Alone;
    }
    channel.set_handler(answer);
    if (channel.claim(*path, true) == Role::Alone) {
        say_alone(channel.trouble());
    }
    return channel.role();
}

Role claim_for_program(std::string_view program) {
    return claim_for_program_in(program, socket_places());
}

void release() {
    channel_slot().reset();
}

bool remote_has_window(const char* className) noexcept {
    Channel* channel = channel_slot().get();
    if (!className || !channel || channel->role() != Role::Second) {
        return false;
    }
    try {
        return channel->request("find", className) == std::optional<std::string>("yes");
    } catch (...) {
        return false; // out of memory building the request
    }
}

bool raise_remote(const char* className) noexcept {
    Channel* channel = channel_slot().get();
    if (!className || !channel || channel->role() != Role::Second) {
        return false;
    }
    try {
        return channel->request("raise", className) == std::optional<std::string>("ok");
    } catch (...) {
        return false;
    }
}

void handle_ready(int fd) noexcept {
    Channel* channel = channel_slot().get();
    if (!channel || !channel->owns_fd(fd)) {
        return;
    }
    try {
        channel->handle_ready(fd);
    } catch (...) {
        // Out of memory for one request: the asker times out, the loop goes on.
    }
}

} // namespace plat::instance
