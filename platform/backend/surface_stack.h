// platform/backend/surface_stack.h: the surfaces of a backend whose host keeps no windows for
// it (the headless one, the page's): their frames and z order, their pixels as last presented,
// the surface under a point, and the screen they make together.
#pragma once

#include "platform/backend/backend.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace plat {

// The screen where no surface is.
constexpr uint32_t kDesktopColor = 0x008080;

class SurfaceStack {
public:
    struct Layer {
        Rect frame; // screen coordinates
        SurfaceFlags flags;
        std::optional<Surface> pixels;    // as last presented
        std::vector<Rect> last_presented; // what the last present took, client coordinates
        std::vector<Rect> text_fields;    // client coordinates, as last given
    };

    // unpresented: what a surface's pixels hold where no present has covered them yet.
    explicit SurfaceStack(uint32_t unpresented) : m_unpresented(unpresented) {}

    // A new surface, at the top of its band (a topmost surface stays above every other one).
    SurfaceId add(Rect frame, SurfaceFlags flags);
    void remove(SurfaceId id);
    Layer* find(SurfaceId id);
    const Layer* find(SurfaceId id) const;
    // To the top of its band; false for an unknown surface.
    bool raise(SurfaceId id);
    // Into the topmost band or out of it, at the top of the band; false for an unknown surface.
    bool set_topmost(SurfaceId id, bool topmost);

    // Copies `changed` (client coordinates, cut to client_area) from client_area into the
    // surface's pixels, which keep the rest as last presented, as a host's window does: a
    // pixel the layer should have presented and did not stays stale. False, copying nothing,
    // for an unknown surface or a view with no pixels.
    bool present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed);

    // The top shown surface whose frame holds the point; 0 when none does.
    SurfaceId at(Point screen) const;
    const std::vector<SurfaceId>& bottom_to_top() const { return m_z_order; }
    // The area of the screen: the desktop's colour, then every shown surface's presented
    // pixels over it, bottom to top.
    void compose(PixelsView screen, Rect area) const;
    // Every shown surface's text fields in screen coordinates, the top surface's first.
    std::vector<Rect> text_fields_on_screen() const;

private:
    void restack(SurfaceId id);

    uint32_t m_unpresented;
    SurfaceId m_next_id = 1;
    std::map<SurfaceId, Layer> m_layers;
    std::vector<SurfaceId> m_z_order; // bottom to top
};

} // namespace plat
