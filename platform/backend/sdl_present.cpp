// platform/backend/sdl_present.cpp: a surface's pixels to its window.
// Implemented:  [x] present by the window surface, converting and sending only the changed
//                   rectangles  [x] all of it into a window surface SDL has made anew
//               [x] enlarged by the backend's scale, nearest neighbour  [x] a frame interval of
//                   1/30 s
// Left out:  [ ] anything but the window surface (no GPU path)
// Depends on: backend/sdl_backend.h
#include "platform/backend/sdl_backend.h"

#include <algorithm>
#include <cstdint>

namespace plat::sdl {

namespace {

// Thirty frames a second at most: each present wakes the display server, and where a wake-up
// costs tens of microseconds (a virtual machine), that, not the pixels, is what a frame costs.
// At this rate the curve grows about a pixel a frame, and a key's echo waits one frame at most.
constexpr uint64_t kFrameIntervalUs = 1'000'000 / 30;

uint8_t* pixel_at(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch +
           static_cast<size_t>(x) * s->format->BytesPerPixel;
}

// Our 0x00RRGGBB is SDL's RGB888; the conversion is a plain copy when the window's is too.
void convert(PixelsView from, Rect r, SDL_Surface* to) {
    SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_RGB888, from.row(r.top) + r.left,
                      from.stride * 4, to->format->format, pixel_at(to, r.left, r.top), to->pitch);
}

} // namespace

// Each pixel of `r` (layer pixels) m_scale times along its row, each row m_scale times.
void SdlBackend::convert_scaled(PixelsView from, Rect r, SDL_Surface* to) {
    const int n = m_scale;
    m_scaled_row.resize(static_cast<size_t>(r.width()) * n);
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* in = from.row(y) + r.left;
        for (int x = 0; x < r.width(); ++x) {
            std::fill_n(m_scaled_row.begin() + x * n, n, in[x]);
        }
        for (int copy = 0; copy < n; ++copy) {
            SDL_ConvertPixels(r.width() * n, 1, SDL_PIXELFORMAT_RGB888, m_scaled_row.data(),
                              r.width() * n * 4, to->format->format,
                              pixel_at(to, r.left * n, y * n + copy), to->pitch);
        }
    }
}

void SdlBackend::present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) {
    auto it = m_windows.find(id);
    if (it == m_windows.end() || !client_area.px || client_area.w <= 0 || client_area.h <= 0) {
        return;
    }
    HostWindow& host = it->second;
    SDL_Surface* target = SDL_GetWindowSurface(host.window);
    if (!target) {
        return;
    }
    const Rect shown =
        client_area.bounds().intersect({0, 0, target->w / m_scale, target->h / m_scale});
    // SDL makes the window surface anew (the first time, after a resize) without our pixels.
    const bool fresh = target != host.presented_to || target->w != host.presented_size.w ||
                       target->h != host.presented_size.h;
    m_update_rects.clear();
    for (Rect r : fresh ? std::span<const Rect>(&shown, 1) : changed) {
        r = r.intersect(shown);
        if (r.empty()) {
            continue;
        }
        if (m_scale == 1) {
            convert(client_area, r, target);
        } else {
            convert_scaled(client_area, r, target);
        }
        m_update_rects.push_back(
            SDL_Rect{to_host(r.left), to_host(r.top), to_host(r.width()), to_host(r.height())});
    }
    if (!m_update_rects.empty()) {
        SDL_UpdateWindowSurfaceRects(host.window, m_update_rects.data(),
                                     static_cast<int>(m_update_rects.size()));
    }
    host.presented_to = target;
    host.presented_size = {target->w, target->h};
}

uint64_t SdlBackend::frame_interval_us() {
    return kFrameIntervalUs;
}

} // namespace plat::sdl
