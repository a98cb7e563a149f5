// platform/gdi/glyphs.cpp: filling text cells and painting 1-bit glyphs, in either direction.
// Implemented:  [x] text space turned to surface rectangles and rows; their pixels written by
//                   raster.h's primitives, which clip them
// Left out:     [ ] raster operations but copy
// Depends on: gdi/glyphs.h, gdi/raster.h (fill_rect, blit_mask)
#include "platform/gdi/glyphs.h"

#include "platform/gdi/raster.h"

namespace plat::gdi {

Point TextFrame::to_surface(int32_t u, int32_t v) const {
    if (direction == TextDirection::Right) {
        return {origin.x + u, origin.y + v};
    }
    return {origin.x - v, origin.y + u};
}

Rect TextFrame::to_surface(Rect text) const {
    if (direction == TextDirection::Right) {
        return text.offset(origin.x, origin.y);
    }
    return {origin.x - text.bottom, origin.y + text.left, origin.x - text.top,
            origin.y + text.right};
}

void fill_text_rect(PixelsView dst, Rect clip, const TextFrame& frame, Rect area, uint32_t color) {
    fill_rect(dst, clip, frame.to_surface(area), color);
}

void draw_glyph(PixelsView dst, Rect clip, const GlyphBitmap& glyph, Point at, Rect keep,
                uint32_t color) {
    blit_mask(dst, keep.intersect(clip), at, glyph.ink.data(), glyph.width, glyph.height, color);
}

} // namespace plat::gdi
