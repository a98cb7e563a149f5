// platform/gdi/glyphs.h: the pixels of text: a cell's background and a glyph's ink, for text
// running right or downward (turned a quarter clockwise).
// Implemented:  [x] text space mapped to the surface, both directions  [x] clipped at entry
// Left out:     [ ] other angles
// Depends on: platform/surface.h, gdi/font_engine.h (GlyphBitmap, TextDirection),
//             gdi/raster.h (the pixels)
//
// Text space: u runs along the line, v down the character cell, (0, 0) the cell's top-left
// corner in the text's own direction. Upright, text point (u, v) is surface point
// (x + u, y + v). Running downward with the tops of the letters facing right, it is
// (x - v, y + u): a cell of height H lies in the columns x - H .. x - 1, left of (x, y).
// Points here are pixel corners, the grid FreeType places glyph bitmaps on.
#pragma once

#include "platform/gdi/font_engine.h"
#include "platform/surface.h"

#include <cstdint>

namespace plat::gdi {

struct TextFrame {
    Point origin; // the reference point, surface coordinates
    TextDirection direction = TextDirection::Right;

    Point to_surface(int32_t u, int32_t v) const; // a pixel corner, not a pixel
    Rect to_surface(Rect text) const;
};

// Fills the part of `area` (text space) that falls inside `clip` and the surface.
void fill_text_rect(PixelsView dst, Rect clip, const TextFrame& frame, Rect area, uint32_t color);

// Paints the ink of `glyph`, whose bitmap is already in the surface's orientation, its top-left
// corner at `at` (surface), where it falls inside `keep`, `clip` and the surface.
void draw_glyph(PixelsView dst, Rect clip, const GlyphBitmap& glyph, Point at, Rect keep,
                uint32_t color);

} // namespace plat::gdi
