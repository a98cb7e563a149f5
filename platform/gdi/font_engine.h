// platform/gdi/font_engine.h: logical fonts made real: a face file at a pixel size, with the
// metrics and the 1-bit glyphs that measuring and drawing text need.
// Implemented:  [x] face lookup by family, weight and slant  [x] lfHeight < 0 (em), > 0 (cell), 0
//               [x] hinted monochrome glyphs, cached per realization  [x] realizations cached
//               [x] glyphs of downward text rendered from the turned outline, cached apart
//               [x] the stock system font (bold sans, 16-pixel cell)  [x] ANSI (1252) characters
// Left out:     [ ] synthetic bold and italic (the matched face is used as it is)
//               [ ] lfWidth, other character sets, kerning
// Depends on: gdi/font_source.h (fontconfig and FreeType behind RAII), win16/gdi.h (LOGFONT)
#pragma once

#include "platform/win16/gdi.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::gdi {

class SizedFace; // gdi/font_source.h

// The ways a line of text runs on the surface: to the right, or downward with the tops of the
// letters facing right (escapement 2700).
enum class TextDirection { Right, Down };
constexpr size_t kTextDirections = 2;

// One character's picture, in the orientation it has on the surface: a downward glyph's bitmap
// is already turned. Coordinates are pixels from the pen position, x right and y up, as
// FreeType gives them; the pen sits on the baseline.
struct GlyphBitmap {
    int32_t advance = 0; // how far the pen moves along the line, whole pixels
    int32_t left = 0;    // the bitmap's first column, right of the pen
    int32_t top = 0;     // the bitmap's first row, above the pen
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> ink; // width * height, row by row; nonzero is ink

    bool ink_at(int32_t x, int32_t y) const {
        return ink[static_cast<size_t>(y) * static_cast<size_t>(width) + x] != 0;
    }
};

// The character cell: ascent rows above the baseline, descent rows below it.
struct FontMetrics {
    int32_t em = 0; // the pixel size the face is scaled to
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t cell_height = 0;      // ascent + descent
    int32_t internal_leading = 0; // cell_height - em: room for accents inside the cell
};

struct FontRealization {
    FontRealization(std::shared_ptr<SizedFace> face, FontMetrics metrics, std::string family,
                    std::string style, bool bold, bool italic);
    ~FontRealization();

    const FontMetrics& metrics() const { return m_metrics; }
    // A character the face lacks is drawn as the face's missing-glyph shape; a glyph that
    // cannot be rendered is blank with no advance.
    const GlyphBitmap& glyph(unsigned char ch,
                             TextDirection direction = TextDirection::Right) const;
    // The upright advance: text is measured as if unrotated. A downward glyph's advance is the
    // same length, since the turn comes after hinting.
    int32_t advance(unsigned char ch) const { return glyph(ch).advance; }

    const std::string& family() const { return m_family; }
    const std::string& style() const { return m_style; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }

private:
    std::shared_ptr<SizedFace> m_face;
    FontMetrics m_metrics;
    std::string m_family;
    std::string m_style;
    bool m_bold;
    bool m_italic;
    // Filled on first use: the glyphs of one 8-bit character set, for each direction. A
    // downward glyph is a rendering of its own, never the upright bitmap turned.
    mutable std::array<std::array<std::optional<GlyphBitmap>, 256>, kTextDirections> m_glyphs;
};

// The largest |lfHeight| a font may ask for; larger requests are refused.
constexpr int kMaxFontHeight = 1024;
// lfHeight 0 and the stock system font get this cell height.
constexpr int kDefaultCellHeight = 16;

// The face closest to the description at its size (escapement plays no part: a rotated font
// shares the upright one's realization, which holds the glyphs of both directions); null when
// no face can be found or opened.
std::shared_ptr<const FontRealization> realize_font(const LOGFONT& font) noexcept;
// The stand-in for the platform's system font: a bold sans face with a 16-pixel cell.
std::shared_ptr<const FontRealization> realize_system_font() noexcept;

// Realizations held by the cache (tests use it to see that repeated fonts are shared).
size_t cached_realizations() noexcept;

} // namespace plat::gdi
