// platform/backend/web_screen.cpp: the browser backend's surfaces, composed into the screen
// that the page draws.
// Implemented:  [x] surfaces at their frames, shown, hidden, raised; topmost ones above the
//                   rest  [x] each present copying only its changed rectangles, then composing
//                   only those  [x] the screen the viewport's size, composed anew when it
//                   changes  [x] the pixels swizzled to the canvas's RGBA bytes here, so the
//                   page copies them as they are  [x] the edit boxes' places, in CSS pixels
// Left out:  [ ] partly transparent surfaces (every pixel is opaque)
// Depends on: backend/web_backend.h, backend/surface_stack.h, backend/web_page.h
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
    const SurfaceId id = m_stack.add(frame, flags);
    if (m_title_surface == 0) {
        m_title_surface = id;
        set_title(id, title);
    }
    return id;
}

void WebBackend::destroy_surface(SurfaceId id) {
    const SurfaceStack::Layer* layer = m_stack.find(id);
    if (!layer) {
        return;
    }
    const Rect frame = layer->frame;
    const bool had_fields = !layer->text_fields.empty();
    m_stack.remove(id);
    if (m_grab == id) {
        m_grab = 0;
    }
    compose(frame);
    if (had_fields) {
        tell_text_fields();
    }
}

void WebBackend::move_surface(SurfaceId id, Rect frame) {
    if (SurfaceStack::Layer* layer = m_stack.find(id)) {
        const Rect old = layer->frame;
        layer->frame = frame;
        compose(old);
        compose(frame);
        tell_text_fields();
    }
}

void WebBackend::show_surface(SurfaceId id, bool visible) {
    if (SurfaceStack::Layer* layer = m_stack.find(id); layer && layer->flags.visible != visible) {
        layer->flags.visible = visible;
        compose(layer->frame);
        tell_text_fields();
    }
}

void WebBackend::raise_surface(SurfaceId id) {
    if (m_stack.raise(id)) {
        compose(m_stack.find(id)->frame);
    }
}

void WebBackend::set_topmost(SurfaceId id, bool topmost) {
    if (m_stack.set_topmost(id, topmost)) {
        compose(m_stack.find(id)->frame);
    }
}

void WebBackend::present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) {
    if (!m_stack.present(id, client_area, changed)) {
        return;
    }
    const SurfaceStack::Layer& layer = *m_stack.find(id);
    for (const Rect& r : layer.last_presented) {
        compose(r.offset(layer.frame.left, layer.frame.top));
    }
}

// Composed in the surfaces' own pixels, then made the canvas's bytes where it changed.
void WebBackend::compose(Rect screen_area) {
    PixelsView screen{m_rgba.data(), m_screen.w, m_screen.h, m_screen.w};
    const Rect area = screen_area.intersect(screen.bounds());
    if (area.empty()) {
        return;
    }
    m_stack.compose(screen, area);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* row = screen.row(y);
        for (int32_t x = area.left; x < area.right; ++x) {
            row[x] = to_rgba(row[x]);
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
    if (SurfaceStack::Layer* layer = m_stack.find(id)) {
        layer->text_fields.assign(fields.begin(), fields.end());
        tell_text_fields();
    }
}

// Every shown surface's fields, in screen coordinates, top surface first.
void WebBackend::tell_text_fields() {
    std::vector<int32_t> rects;
    for (const Rect& r : m_stack.text_fields_on_screen()) {
        rects.insert(rects.end(), {r.left, r.top, r.width(), r.height()});
    }
    morvane_page_text_fields(rects.data(), static_cast<int32_t>(rects.size() / 4));
}

} // namespace plat::web
