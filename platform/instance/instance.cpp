// platform/instance/instance.cpp: the process's own channel and what USER asks of it.
// Implemented:  [x] the socket's path, one per desktop session, in the first folder that is the
//                   user's alone and where the path fits: the runtime folder, a private folder
//                   in the user's cache folder, a private folder under /tmp, each socket and
//                   folder named after the program
//               [x] answers: "find <class>" (yes/no), "raise <class>" (ok/no) over the public
//                   FindWindow and BringWindowToTop
// Left out:  [ ] windows found by title
// Depends on: instance/instance.h, instance/session_name.cpp, instance/unix_socket.h (the
//             address's size), win16/user.h (FindWindow, BringWindowToTop)
#include "platform/instance/instance.h"

#include "platform/instance/unix_socket.h"
#include "platform/win16/user.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// `folder`, made 0700 when missing: ours alone, or refused (a folder someone else made, or a
// link someone planted, could be watched or held).
bool private_folder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat st {};
    return lstat(folder.c_str(), &st) == 0 && ours_alone(st);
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

std::optional<std::string> socket_path_in(std::string_view program, const SocketPlaces& places) {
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
    if (!cache.empty() && fits_socket_address(cache_folder + name) &&
        (mkdir(cache.c_str(), 0700) == 0 || errno == EEXIST) && private_folder(cache_folder)) {
        return cache_folder + name;
    }
    const std::string tmp =
        std::string(places.tmp) + "/" + program_part + "-" + std::to_string(getuid());
    if (fits_socket_address(tmp + name) && private_folder(tmp)) {
        return tmp + name;
    }
    return std::nullopt;
}

std::optional<std::string> socket_path(std::string_view program) {
    SocketPlaces places;
    places.display = std::getenv("DISPLAY");
    places.wayland_display = std::getenv("WAYLAND_DISPLAY");
    places.runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    places.cache_home = std::getenv("XDG_CACHE_HOME");
    places.home = std::getenv("HOME");
    return socket_path_in(program, places);
}

Channel& process_channel() {
    std::unique_ptr<Channel>& slot = channel_slot();
    if (!slot) {
        slot = std::make_unique<Channel>();
    }
    return *slot;
}

Role claim_for_program(std::string_view program) {
    std::optional<std::string> path = socket_path(program);
    if (!path) {
        return Role::Alone;
    }
    Channel& channel = process_channel();
    if (channel.role() != Role::Alone) {
        return channel.role();
    }
    channel.set_handler(answer);
    return channel.claim(*path, true);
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
