// platform/gdi/glyphs.h: the pixels of text: a cell's background and a glyph's ink, upright or
// turned a quarter clockwise for text that runs downward.
// Implemented:  [x] text space mapped to the surface, both directions  [x] clipped at entry
// Left out:     [ ] other angles
// Depends on: platform/surface.h, gdi/font_engine.h (GlyphBitmap)
//
// Text space: u runs along the line, v down the character cell, (0, 0) the cell's top-left
// corner in the text's own direction. Upright, text pixel (u, v) is surface pixel
// (x + u, y + v). Running downward with the tops of the letters facing right, it is
// (x - 1 - v, y + u): a cell of height H lies in the columns x - H .. x - 1, left of (x, y).
#pragma once

#include "platform/gdi/font_engine.h"
#include "platform/surface.h"

#include <cstdint>

namespace plat::gdi {

enum class TextDirection { Right, Down };

struct TextFrame {
    Point origin; // the reference point, surface coordinates
    TextDirection direction = TextDirection::Right;

    Point to_surface(int32_t u, int32_t v) const;
    Rect to_surface(Rect text) const;
    Rect to_text(Rect surface) const;
};

// Fills the part of `area` (text space) that falls inside `clip` and the surface.
void fill_text_rect(PixelsView dst, Rect clip, const TextFrame& frame, Rect area, uint32_t color);

// Paints the ink of `glyph`, its bitmap's top-left corner at `at` (text space), where it falls
// inside `keep` (text space), `clip` and the surface.
void draw_glyph(PixelsView dst, Rect clip, const TextFrame& frame, const GlyphBitmap& glyph,
                Point at, Rect keep, uint32_t color);

} // namespace plat::gdi
