// platform/gdi/lines.cpp: MoveTo and LineTo with the DC's pen.
// Implemented:  [x] solid pens of any width up to kMaxPenWidth, wide ones as bands with square
//               caps, clipped to the DC
//               [x] the null pen (moves without drawing)  [x] the DC origin
//               [x] what a segment may have painted, noted as drawn
// Left out:  [ ] raster operations but copy  [ ] coordinates beyond the 16-bit range (refused)
// Depends on: gdi/gdi_internal.h (records), gdi/raster.h (pixel rules), diag.h
#include "platform/diag.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdint>

namespace plat::gdi {
namespace {

// A rectangle holding every pixel the segment paints (raster.h): the box of its end points,
// for a wide pen widened by the caps, and by one pixel more as a guard for the band, whose
// corners are placed to a sixteenth of a pixel.
Rect segment_bounds(Point from, Point to, int32_t width) {
    const Rect box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                   std::max(from.y, to.y) + 1};
    if (width <= 1) {
        return box;
    }
    const int32_t before = width / 2 + 1;
    const int32_t after = width - width / 2 + 1;
    return {box.left - before, box.top - before, box.right - 1 + after, box.bottom - 1 + after};
}

} // namespace
} // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

DWORD MoveTo(HDC hdc, int x, int y) noexcept {
    if (recording()) {
        record("MoveTo", {handle_value(hdc), x, y});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc || !fits_int16(x) || !fits_int16(y)) {
        return 0;
    }
    Point old = dc->position;
    dc->position = Point{x, y};
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, int x, int y) noexcept {
    if (recording()) {
        record("LineTo", {handle_value(hdc), x, y});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc || !fits_int16(x) || !fits_int16(y)) {
        return FALSE;
    }
    const PenRec* pen = pens().lookup(dc->pen);
    PLAT_ASSERT(pen != nullptr); // a selected pen cannot be deleted
    Point from{dc->position.x + dc->origin.x, dc->position.y + dc->origin.y};
    Point to{x + dc->origin.x, y + dc->origin.y};
    if (pen->style != PS_NULL && pen->width > 1) {
        wide_line(dc->surface->view(), dc->clip, from, to, pen->width, to_pixel(pen->color));
    } else if (pen->style != PS_NULL) {
        line(dc->surface->view(), dc->clip, from, to, to_pixel(pen->color));
    }
    if (pen->style != PS_NULL) {
        note_drawn(*dc, segment_bounds(from, to, pen->width));
    }
    dc->position = Point{x, y};
    return TRUE;
}
