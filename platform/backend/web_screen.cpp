// platform/backend/web_screen.cpp: the browser backend's surfaces, composed into the screen
// that the page draws.
// Implemented:  [x] surfaces at their frames, shown, hidden, raised; topmost ones above the
//                   rest  [x] each present copying only its changed rectangles, then composing
//                   only those  [x] the screen the viewport's size, composed anew when it
//                   changes  [x] the pixels swizzled to the canvas's RGBA bytes here, so the
//                   page copies them as they are  [x] the edit boxes' places, in CSS pixels
// Left out:  [ ] partly transparent surfaces (every pixel is opaque)
// Depends on: backend/web_backend.h, backend/web_page.h
#include "platform/backend/web_backend.h"

#include <algorithm>

namespace plat::web {

namespace {

// 0x00RRGGBB as the bytes R, G, B, A (255) of a little-endian word.
uint32_t to_rgba(uint32_t pixel) {
    return 0xFF000000u | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
}

} // namespace

SurfaceId WebBackend::create_surface(Rect frame, SurfaceFlags flags, std::string_view title) {
    const SurfaceId id = m_next_id++;
    m_surfaces[id] = SurfaceRec{frame, flags, std::nullopt, {}};
    if (m_title_surface == 0) {
        m_title_surface = id;
        set_title(id, title);
    }
    restack(id);
    return id;
}

void WebBackend::destroy_surface(SurfaceId id) {
    auto it = m_surfaces.find(id);
    if (it == m_surfaces.end()) {
        return;
    }
    const Rect frame = it->second.frame;
    const bool had_fields = !it->second.text_fields.empty();
    m_surfaces.erase(it);
    std::erase(m_z_order, id);
    if (m_grab == id) {
        m_grab = 0;
    }
    compose(frame);
    if (had_fields) {
        tell_text_fields();
    }
}

void WebBackend::move_surface(SurfaceId id, Rect frame) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        const Rect old = it->second.frame;
        it->second.frame = frame;
        compose(old);
        compose(frame);
        tell_text_fields();
    }
}

void WebBackend::show_surface(SurfaceId id, bool visible) {
    if (auto it = m_surfaces.find(id);
        it != m_surfaces.end() && it->second.flags.visible != visible) {
        it->second.flags.visible = visible;
        compose(it->second.frame);
        tell_text_fields();
    }
}

void WebBackend::raise_surface(SurfaceId id) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        restack(id);
        compose(it->second.frame);
    }
}

void WebBackend::set_topmost(SurfaceId id, bool topmost) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        it->second.flags.topmost = topmost;
        restack(id);
        compose(it->second.frame);
    }
}

// To the top of its band: a topmost surface stays above every other one.
void WebBackend::restack(SurfaceId id) {
    std::erase(m_z_order, id);
    auto first_topmost = std::find_if(m_z_order.begin(), m_z_order.end(), [this](SurfaceId s) {
        return m_surfaces.at(s).flags.topmost;
    });
    m_z_order.insert(m_surfaces.at(id).flags.topmost ? m_z_order.end() : first_topmost, id);
}

void WebBackend::present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) {
    auto it = m_surfaces.find(id);
    if (it == m_surfaces.end() || client_area.px == nullptr || client_area.w <= 0 ||
        client_area.h <= 0 || client_area.stride < client_area.w) {
        return;
    }
    SurfaceRec& rec = it->second;
    if (!rec.pixels || rec.pixels->width() != client_area.w ||
        rec.pixels->height() != client_area.h) {
        rec.pixels.emplace(client_area.w, client_area.h, kDesktopColor);
    }
    PixelsView to = rec.pixels->view();
    for (Rect r : changed) {
        r = r.intersect(client_area.bounds());
        for (int32_t y = r.top; y < r.bottom; ++y) {
            std::copy_n(client_area.row(y) + r.left, r.width(), to.row(y) + r.left);
        }
        compose(r.offset(rec.frame.left, rec.frame.top));
    }
}

// The desktop's colour, then every shown surface over it, bottom to top.
void WebBackend::compose(Rect screen_area) {
    const Rect area = screen_area.intersect({0, 0, m_screen.w, m_screen.h});
    if (area.empty()) {
        return;
    }
    PixelsView screen{m_rgba.data(), m_screen.w, m_screen.h, m_screen.w};
    for (int32_t y = area.top; y < area.bottom; ++y) {
        std::fill_n(screen.row(y) + area.left, area.width(), to_rgba(kDesktopColor));
    }
    for (SurfaceId id : m_z_order) {
        const SurfaceRec& rec = m_surfaces.at(id);
        if (!rec.flags.visible || !rec.pixels) {
            continue;
        }
        const Rect shown = Rect{rec.frame.left, rec.frame.top, rec.frame.left + rec.pixels->width(),
                                rec.frame.top + rec.pixels->height()}
                               .intersect(rec.frame)
                               .intersect(area);
        for (int32_t y = shown.top; y < shown.bottom; ++y) {
            const int32_t row = y - rec.frame.top;
            for (int32_t x = shown.left; x < shown.right; ++x) {
                screen.row(y)[x] = to_rgba(rec.pixels->at(x - rec.frame.left, row));
            }
        }
    }
    morvane_page_changed(area.left, area.top, area.width(), area.height());
}

void WebBackend::resize_screen() {
    int32_t size[2] = {0, 0};
    morvane_page_screen(size);
    m_screen = {std::max(size[0], 1), std::max(size[1], 1)};
    m_rgba.assign(static_cast<size_t>(m_screen.w) * static_cast<size_t>(m_screen.h), 0);
    morvane_page_show(m_rgba.data(), m_screen.w, m_screen.h);
    compose({0, 0, m_screen.w, m_screen.h});
}

void WebBackend::set_text_fields(SurfaceId id, std::span<const Rect> fields) {
    if (auto it = m_surfaces.find(id); it != m_surfaces.end()) {
        it->second.text_fields.assign(fields.begin(), fields.end());
        tell_text_fields();
    }
}

// Every shown surface's fields, in screen coordinates, top surface first.
void WebBackend::tell_text_fields() {
    std::vector<int32_t> rects;
    for (auto id = m_z_order.rbegin(); id != m_z_order.rend(); ++id) {
        const SurfaceRec& rec = m_surfaces.at(*id);
        if (!rec.flags.visible) {
            continue;
        }
        for (const Rect& field : rec.text_fields) {
            const Rect r = field.offset(rec.frame.left, rec.frame.top);
            rects.insert(rects.end(), {r.left, r.top, r.width(), r.height()});
        }
    }
    morvane_page_text_fields(rects.data(), static_cast<int32_t>(rects.size() / 4));
}

} // namespace plat::web
