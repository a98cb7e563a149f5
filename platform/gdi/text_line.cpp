// platform/gdi/text_line.cpp: the selected font, line width and line painting.
// Implemented:  [x] lazy realization stored in the FontRec  [x] justification remainder to the
//               first breaks  [x] glyphs kept inside the cell, so the painted box is the extent
//               [x] each glyph placed from the pen by its own advance and bitmap offsets, in
//               the direction's rendering (downward: the turned outline's)
// Left out:     [ ] underline and strike-out  [ ] kerning
// Depends on: gdi/text_line.h, gdi/glyphs.h
#include "platform/gdi/text_line.h"

#include <algorithm>

namespace plat::gdi {

namespace {

TextDirection direction_of(const LOGFONT& font) {
    return font.lfEscapement == 2700 ? TextDirection::Down : TextDirection::Right;
}

// Extra pixels for the index-th break character of a line: the quotient for every break, the
// remainder one by one to the first breaks.
int32_t break_extra(const DcRec& dc, int32_t index) {
    const int32_t breaks = dc.justification_breaks;
    if (breaks <= 0 || dc.justification_extra == 0) {
        return 0;
    }
    const int32_t share = dc.justification_extra / breaks;
    const int32_t rest = dc.justification_extra % breaks;
    if (index < (rest < 0 ? -rest : rest)) {
        return share + (rest < 0 ? -1 : 1);
    }
    return share;
}

} // namespace

LineFont line_font(const DcRec& dc) noexcept try {
    if (FontRec* rec = fonts().lookup(dc.font)) {
        if (!rec->realization) {
            rec->realization = rec->stock ? realize_system_font() : realize_font(rec->logfont);
        }
        if (rec->realization) {
            return {rec->realization.get(), direction_of(rec->logfont)};
        }
    }
    // The engine's cache keeps the system font alive for the process.
    return {realize_system_font().get(), TextDirection::Right};
} catch (...) {
    return {};
}

int32_t line_width(const DcRec& dc, const FontRealization& font, std::string_view text) {
    int32_t width = 0;
    int32_t breaks = 0;
    for (char ch : text) {
        width += font.advance(static_cast<unsigned char>(ch));
        if (ch == kBreakChar) {
            width += break_extra(dc, breaks++);
        }
    }
    return std::max(width, 0);
}

Rect paint_line(DcRec& dc, const LineFont& font, Point at, std::string_view text, Rect clip) {
    if (!dc.surface || !font.font) {
        return {};
    }
    const PixelsView view = dc.surface->view();
    const Rect keep_out = dc.clip.intersect(clip).intersect(view.bounds());
    const TextFrame frame{{at.x + dc.origin.x, at.y + dc.origin.y}, font.direction};
    const FontMetrics& m = font.font->metrics();
    const Rect cell{0, 0, line_width(dc, *font.font, text), m.cell_height};
    if (dc.bk_mode == OPAQUE) {
        fill_text_rect(view, keep_out, frame, cell, to_pixel(dc.bk_color));
    }
    const Rect keep = frame.to_surface(cell);
    note_drawn(dc, keep.intersect(keep_out)); // background and glyphs stay inside the cell
    const uint32_t ink = to_pixel(dc.text_color);
    int32_t pen = 0;
    int32_t breaks = 0;
    for (char ch : text) {
        const GlyphBitmap& g = font.font->glyph(static_cast<unsigned char>(ch), font.direction);
        // The glyph is in the surface's orientation already: its bitmap sits left and top of
        // the pen on the baseline, in surface pixels, with FreeType's y up turned to y down.
        const Point on_baseline = frame.to_surface(pen, m.ascent);
        draw_glyph(view, keep_out, g, {on_baseline.x + g.left, on_baseline.y - g.top}, keep, ink);
        pen += g.advance;
        if (ch == kBreakChar) {
            pen += break_extra(dc, breaks++);
        }
    }
    return keep.offset(-dc.origin.x, -dc.origin.y);
}

} // namespace plat::gdi
