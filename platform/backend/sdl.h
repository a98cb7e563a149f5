// platform/backend/sdl.h: the real backend, a borderless SDL2 window per surface.
#pragma once

#include "platform/backend/backend.h"

#include <memory>
#include <string>

namespace plat {

// Null, with the reason in `error`, when no display can be opened (no DISPLAY, for one).
std::unique_ptr<Backend> make_sdl_backend(std::string& error);

} // namespace plat
