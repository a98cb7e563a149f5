// platform/gdi/glyphs.cpp: filling text cells and painting 1-bit glyphs, in either direction.
// Implemented:  [x] every write inside clip and surface, decided once per call, not per pixel
// Left out:     [ ] raster operations but copy
// Depends on: gdi/glyphs.h
#include "platform/gdi/glyphs.h"

#include "platform/diag.h"

namespace plat::gdi {

Point TextFrame::to_surface(int32_t u, int32_t v) const {
    if (direction == TextDirection::Right) {
        return {origin.x + u, origin.y + v};
    }
    return {origin.x - 1 - v, origin.y + u};
}

Rect TextFrame::to_surface(Rect text) const {
    if (direction == TextDirection::Right) {
        return text.offset(origin.x, origin.y);
    }
    return {origin.x - text.bottom, origin.y + text.left, origin.x - text.top,
            origin.y + text.right};
}

Rect TextFrame::to_text(Rect surface) const {
    if (direction == TextDirection::Right) {
        return surface.offset(-origin.x, -origin.y);
    }
    return {surface.top - origin.y, origin.x - surface.right, surface.bottom - origin.y,
            origin.x - surface.left};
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

void draw_glyph(PixelsView dst, Rect clip, const TextFrame& frame, const GlyphBitmap& glyph,
                Point at, Rect keep, uint32_t color) {
    const Rect bitmap{at.x, at.y, at.x + glyph.width, at.y + glyph.height};
    // Everything in `shown` maps inside the surface: the clip is taken back into text space.
    const Rect shown =
        bitmap.intersect(keep).intersect(frame.to_text(clip.intersect(dst.bounds())));
    for (int32_t v = shown.top; v < shown.bottom; ++v) {
        for (int32_t u = shown.left; u < shown.right; ++u) {
            if (!glyph.ink_at(u - at.x, v - at.y)) {
                continue;
            }
            const Point p = frame.to_surface(u, v);
            PLAT_ASSERT(dst.bounds().contains(p));
            dst.row(p.y)[p.x] = color;
        }
    }
}

} // namespace plat::gdi
