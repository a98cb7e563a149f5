// platform/gdi/fill.cpp: fill_solid, the layer's own solid fill for the controls and USER.
// Implemented:  [x] a solid rectangle in logical coordinates, through the DC origin and clip
// Left out:  [ ] brushes and patterns: the interface the program sees offers none
// Depends on: gdi/gdi_internal.h (the DC table), gdi/raster.h (fill_rect)
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/raster.h"

namespace plat::gdi {

bool fill_solid(HDC hdc, Rect logical, COLORREF color) noexcept {
    if (recording()) {
        record("fill_solid", {static_cast<long long>(from_api(hdc)), logical.left, logical.top,
                              logical.right, logical.bottom, static_cast<long long>(color)});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return false;
    }
    const Rect area = logical.offset(dc->origin.x, dc->origin.y);
    fill_rect(dc->surface->view(), dc->clip, area, to_pixel(color));
    note_drawn(*dc, area);
    return true;
}

} // namespace plat::gdi
