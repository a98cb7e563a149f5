// platform/backend/host.h: the backend of the host the layer was built for, the one a program
// gets by default: SDL2 on the desktop (sdl_host.cpp), the page in a browser (web_host.cpp).
// CMake builds exactly one of the two.
#pragma once

#include "platform/backend/backend.h"

#include <memory>
#include <string>

namespace plat {

// Null, with the reason in `error`, when the host has no screen to give (no display).
std::unique_ptr<Backend> make_host_backend(std::string& error);

} // namespace plat
