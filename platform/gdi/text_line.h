// platform/gdi/text_line.h: one line of text in a device context: the font it is drawn in, its
// width, and its painting. TextOut, GetTextExtent and DrawText share these, so that what is
// measured is what is painted.
// Implemented:  [x] the selected font, realized on first use (the stock font too)
//               [x] justification: extra pixels spread over the break characters
//               [x] opaque or transparent background  [x] upright and downward text
// Left out:     [ ] text alignment other than the top-left of the cell
// Depends on: gdi/gdi_internal.h (DcRec, FontRec), gdi/font_engine.h, gdi/glyphs.h
#pragma once

#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/glyphs.h"

#include <climits>
#include <cstdint>
#include <string_view>

namespace plat::gdi {

// The most characters one call takes: the 16-bit platform's int.
constexpr int kMaxTextCount = 0x7FFF;
// A clip that keeps everything: the context's own clip still applies.
constexpr Rect kNoExtraClip{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
// The character that justification widens.
constexpr char kBreakChar = ' ';

struct LineFont {
    const FontRealization* font = nullptr; // null when no face at all can be had
    TextDirection direction = TextDirection::Right;
};

// The font selected in the context; a missing or unrealizable one falls back to the stock
// system font.
LineFont line_font(const DcRec& dc) noexcept;

// Width of the text along its line, with the context's justification.
int32_t line_width(const DcRec& dc, const FontRealization& font, std::string_view text);

// Paints the text with the top-left corner of its cell, in its own direction, at `at`
// (logical coordinates), inside the context's clip and `clip` (surface coordinates).
// What it may paint is noted as drawn. Returns the line's cell in logical coordinates.
Rect paint_line(DcRec& dc, const LineFont& font, Point at, std::string_view text, Rect clip);

} // namespace plat::gdi
