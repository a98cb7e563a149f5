// platform/backend/sdl_present.cpp: a surface's pixels to its window.
// Implemented:  [x] present by the window surface, converting and sending only the changed
//                   rectangles  [x] all of it into a window surface SDL has made anew
//               [x] a frame interval of 1/30 s
// Left out:  [ ] anything but the window surface (no GPU path)
// Depends on: backend/sdl_backend.h
#include "platform/backend/sdl_backend.h"

#include <cstdint>

namespace plat::sdl {

namespace {

// Thirty frames a second at most: each present wakes the display server, and where a wake-up
// costs tens of microseconds (a virtual machine), that, not the pixels, is what a frame costs.
// At this rate the curve grows about a pixel a frame, and a key's echo waits one frame at most.
constexpr uint64_t kFrameIntervalUs = 1'000'000 / 30;

// Our 0x00RRGGBB is SDL's RGB888; the conversion is a plain copy when the window's is too.
void convert(PixelsView from, Rect r, SDL_Surface* to) {
    uint8_t* first = static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(r.top) * to->pitch +
                     static_cast<size_t>(r.left) * to->format->BytesPerPixel;
    SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_RGB888, from.row(r.top) + r.left,
                      from.stride * 4, to->format->format, first, to->pitch);
}

} // namespace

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
    const Rect shown = client_area.bounds().intersect({0, 0, target->w, target->h});
    // SDL makes the window surface anew (the first time, after a resize) without our pixels.
    const bool fresh = target != host.presented_to || target->w != host.presented_size.w ||
                       target->h != host.presented_size.h;
    m_update_rects.clear();
    for (Rect r : fresh ? std::span<const Rect>(&shown, 1) : changed) {
        r = r.intersect(shown);
        if (!r.empty()) {
            convert(client_area, r, target);
            m_update_rects.push_back(SDL_Rect{r.left, r.top, r.width(), r.height()});
        }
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
