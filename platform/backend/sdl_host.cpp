// platform/backend/sdl_host.cpp: the desktop's host backend is SDL2's.
// Implemented:  [x] make_host_backend for the desktop build
// Left out:  [ ] nothing: the SDL backend says why it cannot start
// Depends on: backend/host.h, backend/sdl.h
#include "platform/backend/host.h"

#include "platform/backend/sdl.h"

namespace plat {

std::unique_ptr<Backend> make_host_backend(std::string& error) {
    std::string why;
    std::unique_ptr<Backend> sdl = make_sdl_backend(why);
    if (!sdl) {
        error = "cannot open a window: " + why;
    }
    return sdl;
}

} // namespace plat
