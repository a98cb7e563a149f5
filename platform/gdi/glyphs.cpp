// platform/gdi/glyphs.cpp: filling text cells and painting 1-bit glyphs, in either direction.
// Implemented:  [x] every write inside clip and surface, decided once per call, not per pixel
// Left out:     [ ] raster operations but copy
// Depends on: gdi/glyphs.h
#include "platform/gdi/glyphs.h"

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
    const Rect r = frame.to_surface(area).intersect(clip).intersect(dst.bounds());
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint32_t* row = dst.row(y);
        for (int32_t x = r.left; x < r.right; ++x) {
            row[x] = color;
        }
    }
}

void draw_glyph(PixelsView dst, Rect clip, const GlyphBitmap& glyph, Point at, Rect keep,
                uint32_t color) {
    const Rect bitmap{at.x, at.y, at.x + glyph.width, at.y + glyph.height};
    const Rect shown = bitmap.intersect(keep).intersect(clip).intersect(dst.bounds());
    for (int32_t y = shown.top; y < shown.bottom; ++y) {
        uint32_t* row = dst.row(y);
        for (int32_t x = shown.left; x < shown.right; ++x) {
            if (glyph.ink_at(x - at.x, y - at.y)) {
                row[x] = color;
            }
        }
    }
}

} // namespace plat::gdi
