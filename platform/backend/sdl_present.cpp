// platform/backend/sdl_present.cpp: a surface's pixels to its window.
// Implemented:  [x] present by the window surface
// Left out:  [ ] anything but the window surface (no GPU path)
// Depends on: backend/sdl_backend.h
#include "platform/backend/sdl_backend.h"

#include <algorithm>

namespace plat::sdl {

void SdlBackend::present(SurfaceId id, PixelsView client_area) {
    SDL_Window* window = window_of(id);
    if (!window || !client_area.px || client_area.w <= 0 || client_area.h <= 0) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) {
        return;
    }
    int w = std::min(client_area.w, target->w);
    int h = std::min(client_area.h, target->h);
    // Our 0x00RRGGBB is SDL's RGB888; the conversion is a plain copy when the window's is too.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, client_area.px, client_area.stride * 4,
                      target->format->format, target->pixels, target->pitch);
    SDL_UpdateWindowSurface(window);
}

} // namespace plat::sdl
