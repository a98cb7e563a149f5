// Text in the GDI: TextOut upright and turned, GetTextExtent, SetTextJustification, DrawText,
// backgrounds, clipping, recording and font object counts.
#include "platform/diag.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi.h"
#include "platform/handles.h"
#include "platform/surface.h"
#include "platform/win16.h"
#include "tests/support/int16_edges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace plat {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in Rect's own
// namespace. Failed comparisons then print corners; right and bottom are exclusive.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
} // namespace plat

namespace {

using morvane::test::Int16Edge;
using morvane::test::kInt16Edges;
using plat::PixelsView;
using plat::Rect;

constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kInk = 0x000000;
constexpr uint32_t kRed = 0xFF0000; // the background colour where one is painted
// The same red as kRed in the other byte order: a COLORREF has red in the low byte, a surface
// pixel has it in the high one.
constexpr COLORREF kRedRef = RGB(255, 0, 0);

// A negative height asks for a character height, a positive one for a cell height including the
// internal leading. The escapement is in tenths of a degree counterclockwise, so 2700 turns the
// text a quarter clockwise and it runs down. The fields not set here stay zero.
LOGFONT arial(int height, int escapement = 0) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = static_cast<int16_t>(height);
    lf.lfWeight = FW_NORMAL;
    lf.lfEscapement = static_cast<int16_t>(escapement);
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

// The smallest rectangle holding every pixel of `area` that is not `paper`.
Rect painted_box(PixelsView view, Rect area, uint32_t paper = kPaper) {
    // Starts empty and grows by one-pixel rectangles, so an area with nothing painted gives
    // Rect{}. The area is first cut to the view, which keeps each at() in range.
    Rect box;
    area = area.intersect(view.bounds());
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (view.at(x, y) != paper) {
                box = box.unite({x, y, x + 1, y + 1});
            }
        }
    }
    return box;
}

// GetTextExtent packs the width into the low word and the height into the high word.
int width_of(DWORD extent) {
    return LOWORD(extent);
}
int height_of(DWORD extent) {
    return HIWORD(extent);
}

// Gives each test a DC on a surface of its own and checks at the end that no GDI object was leaked
// and no unsupported feature reported. A test may call make() again for a clean surface and DC,
// and use_font() to change the font; the fixture owns whatever font is selected when the DC goes.
class Text : public testing::Test {
protected:
    // Starts over with a new surface and a new DC, so colours, font, clip and justification set on
    // the old DC are gone. A test that still needs the old surface must copy m_surface first. A
    // failed assertion here leaves only this function, not the test that called it.
    void make(int w, int h, plat::Point origin = {}, uint32_t fill = kPaper) {
        release();
        m_surface = std::make_shared<plat::Surface>(w, h, fill);
        m_hdc = plat::gdi::create_dc(m_surface, origin, {0, 0, w, h});
        ASSERT_NE(m_hdc, nullptr);
    }
    void SetUp() override {
        // The baselines are read before the first DC is made, so that TearDown can expect exactly
        // these counts once everything is released.
        m_objects = plat::gdi::live_objects();
        m_unsupported = plat::unsupported_count();
        make(120, 60);
    }
    void TearDown() override {
        // The DC and its font must be gone before the counts are compared.
        release();
        EXPECT_EQ(plat::gdi::live_objects(), m_objects);
        EXPECT_EQ(plat::unsupported_count(), m_unsupported);
    }
    void release() {
        if (m_hdc) {
            // Selecting the stock font returns the font that was in use and frees it from the DC.
            // Anything other than the stock font is one the fixture has to delete, and that is
            // done before the DC itself goes.
            HGDIOBJ font = SelectObject(m_hdc, GetStockObject(SYSTEM_FONT));
            if (font != GetStockObject(SYSTEM_FONT)) {
                DeleteObject(font);
            }
            plat::gdi::delete_dc(m_hdc);
            m_hdc = nullptr;
        }
    }
    // Selects a new font made from lf; the fixture deletes it.
    void use_font(const LOGFONT& lf) {
        HFONT font = CreateFontIndirect(&lf);
        ASSERT_NE(font, nullptr);
        // The previous font is deleted only once the new one has replaced it in the DC. The stock
        // font is spared, as it does not belong to the fixture.
        HGDIOBJ old = SelectObject(m_hdc, font);
        if (old != GetStockObject(SYSTEM_FONT)) {
            DeleteObject(old);
        }
    }
    PixelsView view() { return m_surface->view(); }

    std::shared_ptr<plat::Surface> m_surface;
    HDC m_hdc = nullptr;
    size_t m_objects = 0;
    size_t m_unsupported = 0;
};

TEST_F(Text, CellHeights) {
    EXPECT_EQ(height_of(GetTextExtent(m_hdc, "Wait", 4)), 16); // the stock font
    use_font(arial(-9));
    EXPECT_EQ(height_of(GetTextExtent(m_hdc, "Wait", 4)), 10); // 9 pixels and 1 of leading
    use_font(arial(-9, 2700));
    EXPECT_EQ(height_of(GetTextExtent(m_hdc, "Wait", 4)), 10); // as if unrotated
}

// With an opaque background the painted box is the cell itself: upright from the reference
// point right and down; turned, left of it and down, columns X - H .. X - 1.
TEST_F(Text, ExtentIsWhatTextOutPaints) {
    struct Case {
        const char* name;
        int height; // 0: the stock font
        int escapement;
        const char* text;
        int x, y;
    };
    const Case kCases[] = {
        {"stock font", 0, 0, "Please Wait", 3, 4},
        {"label font", -9, 0, "Generation", 10, 30},
        {"turned title", -9, 2700, "Frequency", 12, 2},
        {"turned stock-sized", 16, 2700, "Wait", 40, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        make(120, 80);
        // Height 0 keeps the stock font that a fresh DC starts with.
        if (c.height != 0) {
            use_font(arial(c.height, c.escapement));
        }
        // No background mode is set, so the test relies on a new DC being opaque: the whole cell
        // turns red or ink, and both differ from the paper.
        SetBkColor(m_hdc, kRedRef);
        const int n = static_cast<int>(std::strlen(c.text));
        const DWORD extent = GetTextExtent(m_hdc, c.text, n);
        const int w = width_of(extent);
        const int h = height_of(extent);
        ASSERT_TRUE(TextOut(m_hdc, c.x, c.y, c.text, n));
        // The turned title at (12, 2) has a cell 10 high, so it covers columns 2 to 11 and runs
        // from row 2 down by the text's width.
        const Rect cell =
            c.escapement == 0 ? Rect{c.x, c.y, c.x + w, c.y + h} : Rect{c.x - h, c.y, c.x, c.y + w};
        EXPECT_EQ(painted_box(view(), view().bounds()), cell);
        // A cell filled with background alone would pass the box check, so some pixel in it must
        // also be other than red.
        EXPECT_FALSE(painted_box(view(), cell, kRed).empty()) << "no ink in the cell";
    }
}

// Turned text keeps the upright text's place and size: turned a quarter clockwise, the upright
// ink's box is the turned ink's box. The pictures differ in a few pixels, where the turned
// outline falls on the pixel grid otherwise than the upright one did; for the title, in some.
TEST_F(Text, TurnedTextIsTheUprightPictureTurnedUpToPixelShapes) {
    const char* text = "Frequency";
    use_font(arial(-9));
    const DWORD extent = GetTextExtent(m_hdc, text, 9);
    const int w = width_of(extent);
    const int h = height_of(extent);
    // This copy of the pointer keeps the upright picture alive when make() replaces m_surface.
    auto upright = m_surface;
    ASSERT_TRUE(TextOut(m_hdc, 0, 0, text, 9));
    // The turned picture swaps the sides: h wide and w high. With the reference point at x = h,
    // the turned cell covers columns 0 to h - 1 and fills the surface exactly.
    make(h, w);
    use_font(arial(-9, 2700));
    ASSERT_TRUE(TextOut(m_hdc, h, 0, text, 9));
    Rect upright_box_turned;
    int ink = 0;
    int differing = 0;
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            const bool inked = upright->at(u, v) == kInk;
            if (inked) {
                // A quarter turn clockwise takes upright (u, v) to (h - 1 - v, u). With h = 10 the
                // top-left pixel (0, 0) goes to (9, 0), the top-right corner.
                upright_box_turned = upright_box_turned.unite({h - 1 - v, u, h - v, u + 1});
            }
            ink += inked;
            // Counts the pixels inked in only one of the two pictures, whichever it is.
            differing += (m_surface->at(h - 1 - v, u) == kInk) != inked;
        }
    }
    EXPECT_EQ(painted_box(view(), view().bounds()), upright_box_turned);
    // Some pixels must differ: a finished upright bitmap merely rotated would give zero here,
    // whereas turned glyphs are rendered from their own outlines.
    EXPECT_GT(differing, 0);
    // Multiplying avoids a rounded division: 200 inked pixels allow at most 10 differing ones.
    EXPECT_LE(differing * 20, ink) << "more than a twentieth of the ink moved";
}

// Each turned glyph sits where its own rendering puts it: the pen starts on the baseline,
// `ascent` columns left of the reference point, and moves down by each turned advance; the
// bitmap's corner is bitmap_left right of the pen and bitmap_top above it (y up). All of the
// ink lands inside the cell that the extent promises, none of it cut away.
TEST_F(Text, TurnedGlyphsFollowTheirOwnAdvanceAndOffsets) {
    struct Case {
        int height;
        const char* text;
    };
    const Case kCases[] = {{-9, "Frequency"}, {16, "Wait"}, {-20, "gjpqy|"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        constexpr plat::Point at{40, 3};
        make(80, 120);
        const LOGFONT lf = arial(c.height, 2700);
        use_font(lf);
        // Without a background only ink differs from the paper, so the surface can be compared
        // pixel by pixel with one built from glyphs alone.
        SetBkMode(m_hdc, TRANSPARENT);
        const int n = static_cast<int>(std::strlen(c.text));
        const DWORD extent = GetTextExtent(m_hdc, c.text, n);
        // The extent is given as if the text were upright, so its height becomes the cell's width
        // to the left of the point and its width the length downwards.
        const Rect cell{at.x - height_of(extent), at.y, at.x, at.y + width_of(extent)};
        ASSERT_TRUE(TextOut(m_hdc, at.x, at.y, c.text, n));

        // The same LOGFONT as the DC's font, so these glyphs and metrics are the ones TextOut
        // should have used.
        const auto font = plat::gdi::realize_font(lf);
        ASSERT_NE(font, nullptr);
        // The default fill has to equal kPaper, or the untouched pixels would not match.
        plat::Surface expected(80, 120);
        // The distance moved down from the reference point, not a surface row.
        int pen = 0;
        for (const char* p = c.text; *p; ++p) {
            const auto& g =
                font->glyph(static_cast<unsigned char>(*p), plat::gdi::TextDirection::Down);
            // With an ascent of 8, say, the baseline is column 32. A glyph with left -2 and top 0,
            // after a pen of 12, then has its corner at (30, 15).
            const plat::Point corner{at.x - font->metrics().ascent + g.left, at.y + pen - g.top};
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    if (g.ink_at(x, y)) {
                        // Checked before the write below, which indexes the row directly.
                        ASSERT_TRUE(cell.contains({corner.x + x, corner.y + y}))
                            << "ink outside the cell at " << corner.x + x << "," << corner.y + y;
                        expected.view().row(corner.y + y)[corner.x + x] = kInk;
                    }
                }
            }
            pen += g.advance;
        }
        // The turned advances must add up to the extent's width, or text placed by its extent
        // would not end where the drawing does.
        EXPECT_EQ(pen, width_of(extent));
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 80; ++x) {
                ASSERT_EQ(m_surface->at(x, y), expected.at(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(Text, OpaqueFillsTheCellTransparentLeavesIt) {
    constexpr uint32_t kBlue = 0x0000FF;
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
        make(80, 30, {}, kBlue);
        SetBkColor(m_hdc, kRedRef);
        SetBkMode(m_hdc, mode);
        ASSERT_TRUE(TextOut(m_hdc, 2, 3, "Wait", 4));
        const DWORD extent = GetTextExtent(m_hdc, "Wait", 4);
        const Rect cell{2, 3, 2 + width_of(extent), 3 + height_of(extent)};
        int ink = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 80; ++x) {
                const uint32_t px = m_surface->at(x, y);
                ink += px == kInk;
                // Red is expected only inside the cell and only when opaque; everywhere else the
                // blue fill must show through.
                const uint32_t behind = mode == OPAQUE && cell.contains({x, y}) ? kRed : kBlue;
                if (px != kInk) {
                    ASSERT_EQ(px, behind) << x << "," << y;
                }
                // The check above passes over ink pixels, so this one catches ink that strays
                // outside the cell.
                if (!cell.contains({x, y})) {
                    ASSERT_EQ(px, kBlue) << x << "," << y;
                }
            }
        }
        EXPECT_GT(ink, 20);
    }
}

// Nothing lands outside the clip, whatever the text's place; coordinates are logical.
TEST_F(Text, ClippedToTheContext) {
    struct Case {
        const char* name;
        int escapement;
        int x, y;
    };
    // The positions make the text cross each side of the clip or miss it altogether. At the 16-bit
    // limits, adding the origin or the text's size goes beyond 16 bits, and the call must still
    // succeed without painting outside.
    const Case kCases[] = {
        {"upright over the top-left", 0, -7, -5},
        {"upright past the right", 0, 9, 4},
        {"turned over the left", 2700, 4, -20},
        {"turned past the bottom", 2700, 20, 6},
        {"far away", 0, 30000, -30000},
        {"at the 16-bit edges", 2700, INT16_MAX, INT16_MAX},
        {"at the other 16-bit edges", 0, INT16_MIN, INT16_MIN},
    };
    // In surface coordinates, unlike the text positions, which are logical and shifted by the
    // origin (2, 1).
    const Rect clip{3, 2, 17, 11};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        make(24, 14, {2, 1});
        use_font(arial(16, c.escapement));
        ASSERT_TRUE(plat::gdi::set_dc_clip(m_hdc, clip));
        SetBkColor(m_hdc, kRedRef);
        EXPECT_TRUE(TextOut(m_hdc, c.x, c.y, "WWWWWWWW", 8));
        const Rect box = painted_box(view(), view().bounds());
        // The intersection leaves the box unchanged only if the box lies wholly within the clip;
        // an empty box passes too.
        EXPECT_EQ(box.intersect(clip), box);
    }
    // Logical (0, 0) is surface (2, 1): the cell starts there, cut by the clip.
    make(24, 14, {2, 1});
    SetBkColor(m_hdc, kRedRef);
    ASSERT_TRUE(plat::gdi::set_dc_clip(m_hdc, clip));
    // Logical (1, 1) is surface (3, 2), the clip's own corner. The cell is larger than the clip
    // both ways, so the background fills the clip completely.
    EXPECT_TRUE(TextOut(m_hdc, 1, 1, "WWWWWWWW", 8));
    EXPECT_EQ(painted_box(view(), view().bounds()), (Rect{3, 2, 17, 11}));
}

TEST_F(Text, JustificationSpreadsExtraOverTheBreaks) {
    const char* text = "a b c";
    const int plain = width_of(GetTextExtent(m_hdc, text, 5));
    struct Case {
        int extra, breaks, added;
    };
    // The text has two spaces to widen. An extra of 5 over 2 breaks does not divide evenly, yet
    // all 5 pixels must be spent, not 4. A negative extra narrows the text, and with no breaks the
    // extra of 7 is ignored.
    const Case kCases[] = {{5, 2, 5}, {4, 2, 4}, {0, 0, 0}, {-2, 2, -2}, {7, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.extra << " over " << c.breaks);
        make(120, 30);
        SetBkColor(m_hdc, kRedRef);
        ASSERT_TRUE(SetTextJustification(m_hdc, c.extra, c.breaks));
        const int w = width_of(GetTextExtent(m_hdc, text, 5));
        EXPECT_EQ(w, plain + c.added);
        ASSERT_TRUE(TextOut(m_hdc, 0, 0, text, 5));
        // Measuring and drawing must spread the extra alike, or the background would not match the
        // extent.
        EXPECT_EQ(painted_box(view(), view().bounds()).width(), w);
    }
    ASSERT_TRUE(SetTextJustification(m_hdc, 9, 1));
    // Justification stays on the DC until it is changed; zero over zero clears it, and the text
    // measures as before.
    ASSERT_TRUE(SetTextJustification(m_hdc, 0, 0));
    EXPECT_EQ(width_of(GetTextExtent(m_hdc, text, 5)), plain);
}

// Word breaks: each expected line is painted as its own cell, one cell height lower than the
// line before, from the rectangle's left edge.
TEST_F(Text, DrawTextBreaksBetweenWordsAtTheRightEdge) {
    // Measured rather than written as a number, so the first two cases sit exactly on the limit:
    // at this width both words share a line, one pixel less parts them.
    const int two_words = width_of(GetTextExtent(m_hdc, "aaa bbb", 7));
    struct Case {
        const char* name;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case kCases[] = {
        {"two words fit exactly", "aaa bbb ccc", two_words, {"aaa bbb", "ccc"}},
        {"one pixel short", "aaa bbb ccc", two_words - 1, {"aaa", "bbb", "ccc"}},
        {"spaces at a break are dropped", "aaa    bbb", 30, {"aaa", "bbb"}},
        {"a word wider than the line stands alone", "a wwwwwwwwww b", 30, {"a", "wwwwwwwwww", "b"}},
        {"line feeds break too", "a\nb\r\nc", 200, {"a", "b", "c"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        make(220, 80);
        SetBkColor(m_hdc, kRedRef);
        RECT r{5, 3, 5 + c.width, 75};
        const int lines = static_cast<int>(c.lines.size());
        // The result is the height of all the lines: three lines of the 16-pixel stock font give
        // 48.
        EXPECT_EQ(DrawText(m_hdc, c.text, -1, &r, DT_WORDBREAK), 16 * lines);
        for (int i = 0; i < lines; ++i) {
            SCOPED_TRACE(c.lines[i]);
            const int n = static_cast<int>(c.lines[i].size());
            const int w = width_of(GetTextExtent(m_hdc, c.lines[i].c_str(), n));
            // The band covers the full surface width, so paint to the left or right of the
            // expected cell is noticed too. The second line's band is rows 19 to 34.
            const Rect band{0, 3 + 16 * i, 220, 3 + 16 * (i + 1)};
            // A word wider than the rectangle is not split but cut at its right edge, so the
            // expected cell is cut as well.
            const Rect cell = Rect{5, band.top, 5 + w, band.bottom}.intersect({5, 3, r.right, 75});
            EXPECT_EQ(painted_box(view(), band), cell);
        }
    }
}

TEST_F(Text, DrawTextCentresASingleLine) {
    make(256, 220);
    SetBkColor(m_hdc, kRedRef);
    RECT r{0, 0, 256, 220};
    const DWORD extent = GetTextExtent(m_hdc, "Please Wait", 11);
    EXPECT_EQ(DrawText(m_hdc, "Please Wait", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER), 16);
    // The width left over is halved with integer division, so an odd pixel goes to the right.
    // Vertically, (220 - 16) / 2 puts the cell on rows 102 to 117.
    const int left = (256 - width_of(extent)) / 2;
    EXPECT_EQ(painted_box(view(), view().bounds()),
              (Rect{left, (220 - 16) / 2, left + width_of(extent), (220 - 16) / 2 + 16}));
}

TEST_F(Text, DrawTextStaysInItsRectangleUnlessToldNot) {
    for (UINT format : {0u, static_cast<UINT>(DT_NOCLIP)}) {
        SCOPED_TRACE(format);
        make(120, 30);
        SetBkColor(m_hdc, kRedRef);
        RECT r{10, 5, 30, 12};
        // The rectangle is only 7 pixels high, yet the full line height is returned with or
        // without clipping.
        EXPECT_EQ(DrawText(m_hdc, "Wide text", -1, &r, format), 16);
        const Rect box = painted_box(view(), view().bounds());
        const int w = width_of(GetTextExtent(m_hdc, "Wide text", 9));
        // With DT_NOCLIP the cell keeps its size and ends at row 5 + 16 = 21; otherwise it is cut
        // to the rectangle.
        EXPECT_EQ(box, (format ? Rect{10, 5, 10 + w, 21} : Rect{10, 5, 30, 12}));
    }
}

TEST_F(Text, RecordsTextCalls) {
    // Set before recording starts, so it is not among the two calls expected.
    SetBkMode(m_hdc, TRANSPARENT);
    RECT r{50, 56, 250, 120};
    plat::gdi::start_recording();
    TextOut(m_hdc, 3, 4, "0.2", 3);
    DrawText(m_hdc, "Type the", -1, &r, DT_WORDBREAK);
    const std::vector<plat::gdi::Call> calls = plat::gdi::stop_recording();
    const long long hdc = plat::from_api(m_hdc);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "TextOut");
    EXPECT_EQ(calls[0].args, (std::vector<long long>{hdc, 3, 4, 3}));
    EXPECT_EQ(calls[0].text, "0.2");
    EXPECT_EQ(calls[1].name, "DrawText");
    // The count is recorded as passed, -1, and the rectangle as its four sides, while the text is
    // recorded in full.
    EXPECT_EQ(calls[1].args, (std::vector<long long>{hdc, -1, 50, 56, 250, 120, DT_WORDBREAK}));
    EXPECT_EQ(calls[1].text, "Type the");
}

TEST_F(Text, WrongCallsGetTheFailureResult) {
    RECT r{0, 0, 50, 20};
    EXPECT_FALSE(TextOut(nullptr, 0, 0, "a", 1));
    EXPECT_FALSE(TextOut(m_hdc, 0, 0, nullptr, 1));
    EXPECT_FALSE(TextOut(m_hdc, 0, 0, "a", -1));
    // A null text is accepted when the count is zero, since there is nothing to read.
    EXPECT_TRUE(TextOut(m_hdc, 0, 0, nullptr, 0));
    EXPECT_EQ(GetTextExtent(nullptr, "a", 1), 0u);
    EXPECT_EQ(GetTextExtent(m_hdc, "a", -2), 0u);
    EXPECT_EQ(SetTextJustification(nullptr, 1, 1), 0);
    EXPECT_EQ(SetTextJustification(m_hdc, 1, -1), 0);
    EXPECT_EQ(DrawText(nullptr, "a", -1, &r, 0), 0);
    EXPECT_EQ(DrawText(m_hdc, "a", -1, nullptr, 0), 0);
    EXPECT_EQ(DrawText(m_hdc, nullptr, 3, &r, 0), 0);
    EXPECT_EQ(DrawText(m_hdc, "a", -5, &r, 0), 0);
    // Neither the refused calls nor the empty one may have left a pixel behind.
    EXPECT_EQ(painted_box(view(), view().bounds()), Rect{});
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
    // 30000 fits the 16-bit height field, so it is the size itself that is refused.
    LOGFONT huge = arial(30000);
    EXPECT_EQ(CreateFontIndirect(&huge), nullptr);
}

// Each coordinate (and the justification extra) is taken within the 16-bit range and refused
// beyond it, never clamped into it.
TEST_F(Text, ValuesBeyondTheSixteenBitRangeAreRefused) {
    for (const Int16Edge& e : kInt16Edges) {
        SCOPED_TRACE(e.value);
        EXPECT_EQ(TextOut(m_hdc, e.value, 0, "a", 1), e.fits);
        EXPECT_EQ(TextOut(m_hdc, 0, e.value, "a", 1), e.fits);
        EXPECT_EQ(SetTextJustification(m_hdc, e.value, 1), e.fits ? 1 : 0);
        // Puts the edge value into one side at a time. A fitting value can turn the rectangle
        // inside out, such as a left far beyond 50, and the line height of 16 is still returned.
        for (LONG RECT::*field : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom}) {
            RECT r{0, 0, 50, 20};
            r.*field = e.value;
            EXPECT_EQ(DrawText(m_hdc, "a", -1, &r, DT_SINGLELINE), e.fits ? 16 : 0);
        }
    }
}

TEST_F(Text, OtherEscapementsAreReportedAndGiveNoFont) {
    LOGFONT lf = arial(-9, 900);
    EXPECT_EQ(CreateFontIndirect(&lf), nullptr);
    EXPECT_EQ(plat::unsupported_count(), m_unsupported + 1);
    // Takes the expected report into the baseline, or TearDown would fail on it.
    m_unsupported = plat::unsupported_count();
}

TEST_F(Text, FontsAreCountedUntilDeleted) {
    LOGFONT lf = arial(-9, 2700);
    HFONT turned = CreateFontIndirect(&lf);
    lf.lfEscapement = 0;
    HFONT upright = CreateFontIndirect(&lf);
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(plat::gdi::live_objects(), m_objects + 2);
    HGDIOBJ old = SelectObject(m_hdc, turned);
    TextOut(m_hdc, 20, 0, "Frequency", 9);
    // Selecting the second font hands back the first, which is then out of the DC and can be
    // deleted while drawing goes on with the other.
    EXPECT_EQ(SelectObject(m_hdc, upright), turned);
    EXPECT_TRUE(DeleteObject(turned));
    TextOut(m_hdc, 0, 0, "Generation", 10);
    // Puts the stock font back before the last deletion, so release() finds no font left to
    // delete.
    EXPECT_EQ(SelectObject(m_hdc, old), upright);
    EXPECT_TRUE(DeleteObject(upright));
    EXPECT_EQ(plat::gdi::live_objects(), m_objects);
}

} // namespace
