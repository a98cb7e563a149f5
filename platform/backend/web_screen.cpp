// platform/backend/web_screen.cpp: the browser backend's surfaces, composed into the screen
// that the page draws.
// Implemented:  [x] surfaces at their frames, shown, hidden, raised; topmost ones above the
//                   rest  [x] each present copying only its changed rectangles, then composing
//                   only those  [x] the screen: the viewport's device pixels divided by the
//                   largest whole factor up to the rounded density at which every surface
//                   fits, chosen anew when the viewport, the density or a surface's size
//                   changes, and the layer told (ScreenChanged)  [x] the pixels swizzled to the
//                   canvas's RGBA bytes here, so the page copies them as they are
//               [x] the edit boxes' places, and the program's window's (the first surface)
// Left out:  [ ] partly transparent surfaces (every pixel is opaque)
// Depends on: backend/web_backend.h, backend/surface_stack.h, backend/scale_factor.h,
//             backend/web_page.h
#include "platform/backend/web_backend.h"

#include "platform/backend/scale_factor.h"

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
    fit_screen();
    tell_window();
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
    if (m_title_surface == id) {
        m_title_surface = 0;
        tell_window();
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
        if (id == m_title_surface) {
            tell_window();
        }
        if (old.width() != frame.width() || old.height() != frame.height()) {
            fit_screen();
        }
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
    PixelsView screen{m_rgba.data(), m_composed.w, m_composed.h, m_composed.w};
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

// The largest surface decides how far the scale is cut: the program's window fits the screen
// it is told of whenever the viewport can hold it at all.
void WebBackend::fit_screen() {
    PageScreen page{};
    morvane_page_screen(&page);
    const Size device{std::max(page.width, 1), std::max(page.height, 1)};
    Size largest;
    for (SurfaceId id : m_stack.bottom_to_top()) {
        const Rect frame = m_stack.find(id)->frame;
        largest = {std::max(largest.w, frame.width()), std::max(largest.h, frame.height())};
    }
    const int preferred = std::max(whole_scale_factor(page.device_pixel_ratio), 1);
    const int scale = fitting_scale_factor(preferred, device, largest);
    const bool turn_for_larger =
        fitting_scale_factor(preferred, {device.h, device.w}, largest) > scale;
    if (device == m_device && scale == m_scale && turn_for_larger == m_turn_for_larger &&
        !m_rgba.empty()) {
        return;
    }
    const Size before = m_screen;
    m_device = device;
    m_scale = scale;
    m_turn_for_larger = turn_for_larger;
    m_screen = {device.w / scale, device.h / scale};
    m_composed = {(device.w + scale - 1) / scale, (device.h + scale - 1) / scale};
    m_rgba.assign(static_cast<size_t>(m_composed.w) * static_cast<size_t>(m_composed.h), 0);
    morvane_page_show(m_rgba.data(), m_composed.w, m_composed.h, scale, turn_for_larger ? 1 : 0);
    compose({0, 0, m_composed.w, m_composed.h});
    tell_text_fields();
    if (before != m_screen && before.w > 0) {
        InputEvent changed;
        changed.kind = InputKind::ScreenChanged;
        changed.screen_from = before;
        changed.screen_to = m_screen;
        m_pending.push_back(changed);
    }
}

void WebBackend::tell_window() {
    const SurfaceStack::Layer* layer = m_title_surface ? m_stack.find(m_title_surface) : nullptr;
    const Rect r = layer ? layer->frame : Rect{};
    morvane_page_window(r.left, r.top, r.width(), r.height());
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
