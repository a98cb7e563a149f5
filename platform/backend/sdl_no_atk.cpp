// platform/backend/sdl_no_atk.cpp: the SDL backend without its bridge to AT-SPI, for a build
// made where ATK is not installed (cmake/Desktop.cmake chooses this file or sdl_atk_*.cpp).
// Implemented:  [x] no bridge: the backend offers no accessibility, as with accessibility off
// Depends on: backend/sdl_atk.h
#include "platform/backend/sdl_atk.h"

namespace plat::sdl {

std::unique_ptr<AtkBridge> start_atk_bridge(AtkHost) noexcept {
    return nullptr;
}

} // namespace plat::sdl
