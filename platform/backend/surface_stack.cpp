// platform/backend/surface_stack.cpp: surfaces kept by the backend itself.
// Implemented:  [x] z order with a topmost band  [x] presents copying only their changed
//                   rectangles  [x] the surface under a point  [x] composition of a screen area
//               [x] text fields in screen coordinates
// Left out:  [ ] partly transparent surfaces (every pixel is opaque)
// Depends on: backend/surface_stack.h
#include "platform/backend/surface_stack.h"

#include <algorithm>

namespace plat {

// Keeps each surface's layer in a map by id, and the drawing order in a separate list of the same
// ids, bottom to top. Adding and removing change both together, since the walks over the list look
// every id up with at(), which throws for one the map lacks. Presents fill a layer's own pixel
// copy; composition paints those copies from the bottom up, while the search under a point goes
// from the top down. Ids count up from 1, leaving 0 to mean no surface.
SurfaceId SurfaceStack::add(Rect frame, SurfaceFlags flags) {
    const SurfaceId id = m_next_id++;
    m_layers[id] = Layer{frame, flags, std::nullopt, {}, {}};
    restack(id);
    return id;
}

// An unknown id changes nothing, as both erasures then find no match.
void SurfaceStack::remove(SurfaceId id) {
    m_layers.erase(id);
    std::erase(m_z_order, id);
}

// The pointer stays good while other surfaces come and go, as map nodes do not move; removing this
// id ends it.
SurfaceStack::Layer* SurfaceStack::find(SurfaceId id) {
    auto it = m_layers.find(id);
    return it == m_layers.end() ? nullptr : &it->second;
}

const SurfaceStack::Layer* SurfaceStack::find(SurfaceId id) const {
    auto it = m_layers.find(id);
    return it == m_layers.end() ? nullptr : &it->second;
}

bool SurfaceStack::raise(SurfaceId id) {
    if (!find(id)) {
        return false;
    }
    restack(id);
    return true;
}

bool SurfaceStack::set_topmost(SurfaceId id, bool topmost) {
    Layer* layer = find(id);
    if (!layer) {
        return false;
    }
    layer->flags.topmost = topmost;
    restack(id);
    return true;
}

// Caller has made sure the surface exists.
void SurfaceStack::restack(SurfaceId id) {
    // Taken out first, so that the id is not listed twice and its own flag cannot mislead the
    // search below. With 3 alone topmost in {1, 2, 3}, raising 1 gives {2, 1, 3}; making 1 topmost
    // instead gives {2, 3, 1}.
    std::erase(m_z_order, id);
    auto first_topmost = std::find_if(m_z_order.begin(), m_z_order.end(),
                                      [this](SurfaceId s) { return m_layers.at(s).flags.topmost; });
    m_z_order.insert(m_layers.at(id).flags.topmost ? m_z_order.end() : first_topmost, id);
}

bool SurfaceStack::present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) {
    Layer* layer = find(id);
    if (!layer || client_area.px == nullptr || client_area.w <= 0 || client_area.h <= 0 ||
        client_area.stride < client_area.w) {
        return false;
    }
    std::optional<Surface>& copy = layer->pixels;
    // A new size drops the old pixels, so whatever this call's rectangles leave out shows
    // m_unpresented until a later present covers it.
    if (!copy || copy->width() != client_area.w || copy->height() != client_area.h) {
        copy.emplace(client_area.w, client_area.h, m_unpresented);
    }
    PixelsView to = copy->view();
    layer->last_presented.clear();
    for (Rect r : changed) {
        r = r.intersect(client_area.bounds());
        for (int32_t y = r.top; y < r.bottom; ++y) {
            std::copy_n(client_area.row(y) + r.left, r.width(), to.row(y) + r.left);
        }
        if (!r.empty()) {
            layer->last_presented.push_back(r);
        }
    }
    return true;
}

SurfaceId SurfaceStack::at(Point screen) const {
    for (auto it = m_z_order.rbegin(); it != m_z_order.rend(); ++it) {
        const Layer& layer = m_layers.at(*it);
        // Presented pixels play no part: a shown surface is found even before its first present.
        if (layer.flags.visible && layer.frame.contains(screen)) {
            return *it;
        }
    }
    return 0;
}

void SurfaceStack::compose(PixelsView screen, Rect area) const {
    area = area.intersect(screen.bounds());
    for (int32_t y = area.top; y < area.bottom; ++y) {
        std::fill_n(screen.row(y) + area.left, area.width(), kDesktopColor);
    }
    for (SurfaceId id : m_z_order) {
        const Layer& layer = m_layers.at(id);
        // With nothing presented yet, what lies beneath shows through.
        if (!layer.flags.visible || !layer.pixels) {
            continue;
        }
        const Rect frame = layer.frame;
        const Surface& px = *layer.pixels;
        // A present of another size than the frame's shows only where both lie.
        const Rect shown =
            Rect{frame.left, frame.top, frame.left + px.width(), frame.top + px.height()}
                .intersect(frame)
                .intersect(area);
        for (int32_t y = shown.top; y < shown.bottom; ++y) {
            uint32_t* to = screen.row(y);
            for (int32_t x = shown.left; x < shown.right; ++x) {
                // Screen to surface coordinates: with frame.left at 100, x = 103 reads column 3.
                to[x] = px.at(x - frame.left, y - frame.top);
            }
        }
    }
}

std::vector<Rect> SurfaceStack::text_fields_on_screen() const {
    std::vector<Rect> out;
    for (auto it = m_z_order.rbegin(); it != m_z_order.rend(); ++it) {
        const Layer& layer = m_layers.at(*it);
        if (!layer.flags.visible) {
            continue;
        }
        // Fields are not cut by the surfaces above them, so a covered one is listed too.
        for (const Rect& field : layer.text_fields) {
            out.push_back(field.offset(layer.frame.left, layer.frame.top));
        }
    }
    return out;
}

} // namespace plat
