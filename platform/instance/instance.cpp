// platform/instance/instance.cpp: the process's own channel and what USER asks of it.
// Implemented:  [x] the socket's path (runtime folder, or a private folder under /tmp; either
//                   only when it is the user's alone), one per desktop session
//               [x] answers: "find <class>" (yes/no), "raise <class>" (ok/no) over the public
//                   FindWindow and BringWindowToTop
// Left out:  [ ] windows found by title
// Depends on: instance/instance.h, instance/session_name.cpp, win16/user.h (FindWindow,
//             BringWindowToTop)
#include "platform/instance/instance.h"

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

// The program's name as a file-name part: no '/' that could climb out of the folder.
std::string file_name_part(std::string_view program) {
    std::string out;
    for (char c : program) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        out += plain ? c : '_';
    }
    return out.empty() ? "_" : out;
}

// A folder nobody else may enter: nobody can plant, hold or watch what we put there (the
// claim's lock file among it, whose holder would make every start wait).
bool ours_alone(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0077) == 0;
}

// /tmp/morvane-<uid>: ours alone, or refused (a folder someone else made could be watched).
std::optional<std::string> private_tmp_folder() {
    std::string folder = "/tmp/morvane-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !ours_alone(st)) {
        return std::nullopt;
    }
    return folder;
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

std::optional<std::string> socket_path(std::string_view program) {
    std::string session = session_name_part(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    std::string name =
        "morvane-" + file_name_part(program) + (session.empty() ? "" : "@" + session) + ".sock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The variable is only a name: a shared or foreign folder there is passed over.
    struct stat st {};
    if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && ours_alone(st)) {
        return std::string(runtime) + "/" + name;
    }
    std::optional<std::string> folder = private_tmp_folder();
    if (!folder) {
        return std::nullopt;
    }
    return *folder + "/" + name;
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
