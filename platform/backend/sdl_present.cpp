// platform/backend/sdl_present.cpp: a surface's pixels to its window.
// Implemented:  [x] present by the window surface  [x] enlarged by the backend's scale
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
    const int w = std::min(client_area.w, target->w / m_scale);
    const int h = std::min(client_area.h, target->h / m_scale);
    const int bytes = target->format->BytesPerPixel;
    // Our 0x00RRGGBB is SDL's RGB888; the conversion is a plain copy when the window's is too.
    if (m_scale == 1) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, client_area.px, client_area.stride * 4,
                          target->format->format, target->pixels, target->pitch);
    } else {
        // Nearest neighbour: each pixel m_scale times along its row, each row m_scale times.
        m_scaled_row.resize(static_cast<size_t>(w) * m_scale);
        for (int y = 0; y < h; ++y) {
            const uint32_t* in = client_area.row(y);
            for (int x = 0; x < w; ++x) {
                std::fill_n(m_scaled_row.begin() + x * m_scale, m_scale, in[x]);
            }
            auto* out = static_cast<uint8_t*>(target->pixels) +
                        static_cast<ptrdiff_t>(y) * m_scale * target->pitch;
            for (int copy = 0; copy < m_scale; ++copy) {
                SDL_ConvertPixels(w * m_scale, 1, SDL_PIXELFORMAT_RGB888, m_scaled_row.data(),
                                  w * m_scale * 4, target->format->format,
                                  out + static_cast<ptrdiff_t>(copy) * target->pitch,
                                  w * m_scale * bytes);
            }
        }
    }
    SDL_UpdateWindowSurface(window);
}

} // namespace plat::sdl
