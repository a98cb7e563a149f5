// platform/instance/alone_web.cpp: the page's single-instance channel: none. Every tab is a
// program of its own, which no other can reach or find.
// Implemented:  [x] every start alone (hPrevInstance 0)  [x] no remote windows to find or raise
// Left out:  [ ] Channel and the socket paths: the desktop's (the other files of this folder)
// Depends on: instance/instance.h
#include "platform/instance/instance.h"

namespace plat::instance {

Role claim_for_program(std::string_view /*program*/) {
    return Role::Alone;
}

void release() {}

bool remote_has_window(const char* /*className*/) noexcept {
    return false;
}

bool raise_remote(const char* /*className*/) noexcept {
    return false;
}

void handle_ready(int /*fd*/) noexcept {}

} // namespace plat::instance
