// Font engine: face matching, sizing rules, the stock font, glyphs and the caches.
#include "platform/gdi/font_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat::gdi {
namespace {

LOGFONT make_logfont(const char* face, int height, int weight = FW_NORMAL, bool italic = false) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = static_cast<int16_t>(height);
    lf.lfWeight = static_cast<int16_t>(weight);
    lf.lfItalic = italic ? 1 : 0;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

TEST(FontEngine, ArialResolvesToLiberationSansInTheAskedWeightAndSlant) {
    struct Case {
        int weight;
        bool italic;
        bool bold;
    };
    const Case kCases[] = {{FW_NORMAL, false, false},
                           {FW_DONTCARE, false, false},
                           {FW_BOLD, false, true},
                           {FW_NORMAL, true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << " italic " << c.italic);
        auto font = realize_font(make_logfont("Arial", -12, c.weight, c.italic));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->family(), "Liberation Sans");
        EXPECT_EQ(font->bold(), c.bold);
        EXPECT_EQ(font->italic(), c.italic);
    }
}

TEST(FontEngine, HeightRules) {
    struct Case {
        const char* name;
        int height;
        int em;   // -1: not pinned
        int cell; // -1: not pinned
    };
    // The graph's labels ask for lfHeight -9; its layout depends on that font's 10-pixel cell.
    const Case kCases[] = {
        {"negative: em without internal leading", -9, 9, 10},
        {"negative, larger", -20, 20, -1},
        {"positive: the cell", 16, -1, 16},
        {"positive, small", 10, -1, 10},
        {"zero: the default cell", 0, -1, kDefaultCellHeight},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto font = realize_font(make_logfont("Arial", c.height));
        ASSERT_NE(font, nullptr);
        const FontMetrics& m = font->metrics();
        if (c.em >= 0) {
            EXPECT_EQ(m.em, c.em);
        }
        if (c.cell >= 0) {
            EXPECT_EQ(m.cell_height, c.cell);
        }
        EXPECT_EQ(m.cell_height, m.ascent + m.descent);
        EXPECT_EQ(m.cell_height - m.internal_leading, m.em);
        EXPECT_GT(m.internal_leading, 0);
    }
}

TEST(FontEngine, SystemFontIsBoldSansWithA16PixelCell) {
    auto font = realize_system_font();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->family(), "Liberation Sans");
    EXPECT_TRUE(font->bold());
    EXPECT_EQ(font->metrics().cell_height, 16);
    EXPECT_EQ(realize_system_font(), font);
}

// Every ink pixel of a glyph lies in its cell row range, and in one bit: no grey.
TEST(FontEngine, GlyphsAreMonochromeAndSitInTheCell) {
    auto font = realize_font(make_logfont("Arial", -9));
    ASSERT_NE(font, nullptr);
    const FontMetrics& m = font->metrics();
    for (unsigned char ch : std::string("AgjWy019.")) {
        SCOPED_TRACE(ch);
        const GlyphBitmap& g = font->glyph(ch);
        EXPECT_GT(g.advance, 0);
        ASSERT_EQ(g.ink.size(), static_cast<size_t>(g.width * g.height));
        int inked = 0;
        for (uint8_t v : g.ink) {
            EXPECT_LE(v, 1);
            inked += v;
        }
        EXPECT_GT(inked, 0);
        EXPECT_LE(g.top, m.ascent);
        EXPECT_GE(g.top - g.height, -m.descent);
    }
    const std::vector<uint8_t>& space = font->glyph(' ').ink;
    EXPECT_EQ(std::count(space.begin(), space.end(), 1), 0);
    EXPECT_GT(font->advance(' '), 0);
}

// A downward glyph is a rendering of its own, cached apart from the upright one, and its box is
// the upright box turned a quarter clockwise (the turn follows hinting), so turned text fills
// the cell the upright extent measures.
TEST(FontEngine, DownwardGlyphsAreTheirOwnWithTheUprightBoxTurned) {
    auto font = realize_font(make_logfont("Arial", -9));
    ASSERT_NE(font, nullptr);
    for (int ch = 0; ch <= 0xFF; ++ch) {
        SCOPED_TRACE(ch);
        const GlyphBitmap& upright = font->glyph(static_cast<unsigned char>(ch));
        const GlyphBitmap& down = font->glyph(static_cast<unsigned char>(ch), TextDirection::Down);
        ASSERT_NE(&down, &upright);
        EXPECT_EQ(&font->glyph(static_cast<unsigned char>(ch)), &upright);
        EXPECT_EQ(down.advance, upright.advance);
        EXPECT_EQ(down.width, upright.height);
        EXPECT_EQ(down.height, upright.width);
        if (upright.width > 0 && upright.height > 0) {
            EXPECT_EQ(down.left, upright.top - upright.height);
            // FreeType widens a box thinner than a pixel to one pixel on one side: turned,
            // that side is another, and the 1-pixel-wide glyph sits a row off.
            EXPECT_LE(std::abs(down.top + upright.left), upright.width == 1 ? 1 : 0);
        }
    }
}

// The characters are Windows-1252's (backend/ansi.h, tested there): the euro sign is in the
// face, so its glyph is not the missing-glyph box an unassigned byte gets.
TEST(FontEngine, AnsiCharactersAreDrawnAsTheirUnicodeCharacters) {
    auto font = realize_font(make_logfont("Arial", -16));
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->glyph(0x80).ink, font->glyph(0x81).ink);
}

TEST(FontEngine, RepeatedFontsShareOneRealization) {
    auto first = realize_font(make_logfont("Arial", -9));
    const size_t cached = cached_realizations();
    LOGFONT rotated = make_logfont("ARIAL", -9);
    rotated.lfEscapement = 2700;
    auto second = realize_font(rotated);
    EXPECT_EQ(first, second);
    EXPECT_EQ(cached_realizations(), cached);
    EXPECT_EQ(&first->glyph('a'), &second->glyph('a'));
}

TEST(FontEngine, UnknownFamilyStillGetsAFace) {
    auto font = realize_font(make_logfont("No Such Family Anywhere", -12));
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->family().empty());
}

} // namespace
} // namespace plat::gdi
