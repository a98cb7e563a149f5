// MoveTo and LineTo: the walk's pixels, the end point, pens, clipping and the DC origin.
#include "tests/platform/gdi/gdi_fixture.h"

#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/win16.h"
#include "tests/support/int16_edges.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <vector>

using morvane::test::expect_art;
using morvane::test::Int16Edge;
using morvane::test::kInt16Edges;
using morvane::test::TestDc;

namespace {

// Draws lines through MoveTo and LineTo on small surfaces and compares the pixels with pictures
// written as text, one character a pixel, rows joined without breaks. draw sets the position and
// then runs the line, so the pen has to be selected beforehand. Other tests read the current
// position back through MoveTo's return value, and the last one compares surfaces drawn under
// different clips and origins. Pens are swapped out of the context before they are deleted, since
// a selected pen can't be deleted.
struct LineCase {
    const char* name;
    int w, h;
    POINT from, to;
    const char* art;
};

// LineTo is expected to succeed even where it paints nothing: zero-length lines, lines wholly off
// the surface and null-pen lines come through here too.
void draw(HDC hdc, POINT from, POINT to) {
    MoveTo(hdc, from.x, from.y);
    EXPECT_TRUE(LineTo(hdc, to.x, to.y));
}

TEST(GdiLines, OnePixelPenPaintsTheWalkWithoutItsEndPoint) {
    // The walk steps along the longer axis, and a tie on the other axis rounds away from the
    // start. From (0, 0) to (6, 3), y is 0.5 at x = 1 and becomes 1, 1.5 at x = 3 becomes 2, and
    // (6, 3) itself stays white. Walked backward from (2, 1) to (0, 0), the tie at x = 1 goes to
    // row 0 instead of row 1, so direction matters.
    const LineCase kCases[] = {
        {"end point unpainted",
         6,
         3,
         {1, 1},
         {5, 1},
         "......"
         ".####."
         "......"},
        {"right to left",
         6,
         3,
         {5, 1},
         {1, 1},
         "......"
         "..####"
         "......"},
        {"zero length paints nothing",
         6,
         3,
         {2, 1},
         {2, 1},
         "......"
         "......"
         "......"},
        {"vertical upward",
         3,
         4,
         {1, 3},
         {1, 0},
         "..."
         ".#."
         ".#."
         ".#."},
        {"one step",
         3,
         3,
         {1, 1},
         {2, 2},
         "..."
         ".#."
         "..."},
        {"slope 1/2, halves away from the start",
         7,
         4,
         {0, 0},
         {6, 3},
         "#......"
         ".##...."
         "...##.."
         ".....#."},
        {"steep slope",
         4,
         5,
         {1, 0},
         {2, 4},
         ".#.."
         ".#.."
         "..#."
         "..#."
         "...."},
        {"diagonal up and left",
         6,
         4,
         {4, 3},
         {1, 0},
         "......"
         "..#..."
         "...#.."
         "....#."},
        {"tie forward",
         3,
         2,
         {0, 0},
         {2, 1},
         "#.."
         ".#."},
        {"tie backward: same ends, the other pixel",
         3,
         2,
         {2, 1},
         {0, 0},
         ".#."
         "..#"},
        {"clipped at the right edge",
         6,
         3,
         {3, 1},
         {9, 1},
         "......"
         "...###"
         "......"},
        {"starts beyond the left edge: the walk is kept",
         6,
         4,
         {-3, 0},
         {3, 3},
         "......"
         "......"
         "##...."
         "..#..."},
        {"wholly outside",
         4,
         2,
         {-5, -1},
         {9, -1},
         "...."
         "...."},
    };
    size_t reported = plat::unsupported_count();
    for (const LineCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDc dc(c.w, c.h);
        draw(dc.hdc, c.from, c.to);
        EXPECT_TRUE(expect_art(dc.view(), c.art));
    }
    // Clipped, zero-length and off-surface lines are ordinary input, so none of them may raise the
    // unsupported count.
    EXPECT_EQ(plat::unsupported_count(), reported);
}

// A wide pen paints a band with square caps; the pictures follow raster.h's rule worked by hand.
TEST(GdiLines, WidePensPaintBandsWithSquareCaps) {
    struct WideCase {
        const char* name;
        int width;
        POINT from, to;
        const char* art; // 8x8
    };
    // At width 2 the band reaches one pixel before a point and ends on the point's own pixel. From
    // (1, 2) to (4, 2) that is columns 0 to 4 of rows 1 and 2; a zero-length line at (3, 3) leaves
    // the 2x2 block from (2, 2) to (3, 3). At width 3 the reach is one pixel on both sides.
    const WideCase kCases[] = {
        {"width 2 horizontal: rows y-1 and y, the end point's cap painted",
         2,
         {1, 2},
         {4, 2},
         "........"
         "rrrrr..."
         "rrrrr..."
         "........"
         "........"
         "........"
         "........"
         "........"},
        {"width 2 vertical upward",
         2,
         {2, 4},
         {2, 1},
         ".rr....."
         ".rr....."
         ".rr....."
         ".rr....."
         ".rr....."
         "........"
         "........"
         "........"},
        {"width 2 zero length: the cap alone",
         2,
         {3, 3},
         {3, 3},
         "........"
         "........"
         "..rr...."
         "..rr...."
         "........"
         "........"
         "........"
         "........"},
        {"width 2 diagonal down-right",
         2,
         {2, 2},
         {5, 5},
         "........"
         ".rr....."
         ".rrr...."
         "..rrr..."
         "...rrr.."
         "....rr.."
         "........"
         "........"},
        // Offsets rounded to whole pixels would leave (2, 6) out: the band's edge crosses the
        // start row at x = 2.09.
        {"width 2 steep up-right: the start row reaches the next column",
         2,
         {1, 6},
         {3, 1},
         "..rr...."
         "..rr...."
         "..rr...."
         "..rr...."
         ".rr....."
         "rrr....."
         "rrr....."
         "........"},
        {"the same band two columns left: crossings below zero round up too",
         2,
         {-1, 6},
         {1, 1},
         "rr......"
         "rr......"
         "rr......"
         "rr......"
         "r......."
         "r......."
         "r......."
         "........"},
        {"width 3 shallow down-right: odd widths centre on the points",
         3,
         {1, 2},
         {6, 4},
         "........"
         "rrr....."
         "rrrrr..."
         "rrrrrrrr"
         "..rrrrrr"
         ".....rrr"
         "........"
         "........"},
        {"width 2 clipped at the top-left corner",
         2,
         {0, 0},
         {0, 2},
         "r......."
         "r......."
         "r......."
         "........"
         "........"
         "........"
         "........"
         "........"},
    };
    for (const WideCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDc dc(8, 8);
        HPEN pen = CreatePen(PS_SOLID, c.width, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(dc.hdc, pen);
        draw(dc.hdc, c.from, c.to);
        SelectObject(dc.hdc, old);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_TRUE(expect_art(dc.view(), c.art));
    }
}

TEST(GdiLines, NullPenMovesWithoutDrawingAndWidthZeroIsOne) {
    TestDc dc(6, 3);
    SelectObject(dc.hdc, GetStockObject(NULL_PEN));
    draw(dc.hdc, {0, 0}, {5, 0});
    SelectObject(dc.hdc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(LineTo(dc.hdc, 5, 2)); // from where the null pen left off
    HPEN thin = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    SelectObject(dc.hdc, thin);
    draw(dc.hdc, {0, 2}, {3, 2});
    SelectObject(dc.hdc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(thin));
    // Rows of six: the black line from (5, 0) to (5, 2) leaves out its end point, so (5, 2) stays
    // white, and the width-0 red line is one pixel thick and stops at x = 2.
    EXPECT_TRUE(expect_art(dc.view(), "....."
                                      "#"
                                      "....."
                                      "#"
                                      "rrr..."));
}

TEST(GdiLines, MoveToPacksTheOldPositionAndLineToMovesIt) {
    TestDc dc(2, 2);
    // MoveTo returns the old position with x in the low word and y in the high word; a new context
    // starts at (0, 0), hence 0.
    EXPECT_EQ(MoveTo(dc.hdc, 3, -2), 0u);
    DWORD old = MoveTo(dc.hdc, 7, 9);
    EXPECT_EQ(LOWORD(old), 3);
    // HIWORD is unsigned, so -2 comes back as 0xFFFE and needs the cast to compare as negative.
    EXPECT_EQ(static_cast<int16_t>(HIWORD(old)), -2);
    EXPECT_TRUE(LineTo(dc.hdc, -4, 5));
    // LineTo leaves the position at its end point, although that pixel is not painted and lies off
    // the 2x2 surface. MAKELONG(-4, 5) is 0x0005FFFC.
    EXPECT_EQ(MoveTo(dc.hdc, 0, 0), static_cast<DWORD>(MAKELONG(-4, 5)));
    // Beyond the 16-bit range nothing moves and nothing is drawn.
    EXPECT_EQ(MoveTo(dc.hdc, 40000, 0), 0u);
    EXPECT_FALSE(LineTo(dc.hdc, 0, -40000));
    EXPECT_EQ(MoveTo(dc.hdc, 1, 1), 0u); // still (0, 0)
}

TEST(GdiLines, CoordinatesBeyondTheSixteenBitRangeAreRefused) {
    for (const Int16Edge& e : kInt16Edges) {
        SCOPED_TRACE(e.value);
        TestDc dc(2, 2);
        // The edge value goes once into x and once into y, so a range check on one axis alone
        // would fail.
        for (POINT to : {POINT{e.value, 1}, POINT{1, e.value}}) {
            MoveTo(dc.hdc, 1, 1);
            MoveTo(dc.hdc, to.x, to.y);
            const DWORD reached = e.fits ? MAKELONG(to.x, to.y) : MAKELONG(1, 1);
            // Reading the position also puts it back to (1, 1), so the LineTo below starts from
            // there whatever the move did.
            EXPECT_EQ(MoveTo(dc.hdc, 1, 1), reached) << "MoveTo";
            EXPECT_EQ(LineTo(dc.hdc, to.x, to.y), e.fits) << "LineTo";
        }
    }
}

TEST(GdiLines, DcOriginAndClipPlaceAndCutTheLine) {
    struct ClipCase {
        const char* name;
        plat::Point origin;
        plat::Rect clip;
        const char* art; // 6x4; the line (0, 1) -> (6, 1) with a 2-pixel pen
    };
    // The 2-pixel band covers rows 0 and 1 before the origin is added. Origin (2, 1) puts it on
    // rows 1 and 2, starting at column 0 - 1 + 2 = 1. The clip stays in surface coordinates and
    // leaves out its right and bottom edges: with that origin, {0, 0, 3, 2} keeps columns 1 and 2
    // of row 1, whereas a clip moved by the origin would start at column 2.
    const ClipCase kCases[] = {
        {"whole surface",
         {0, 0},
         {0, 0, 6, 4},
         "rrrrrr"
         "rrrrrr"
         "......"
         "......"},
        {"clip to the middle",
         {0, 0},
         {1, 1, 4, 3},
         "......"
         ".rrr.."
         "......"
         "......"},
        {"origin moves it right and down",
         {2, 1},
         {0, 0, 6, 4},
         "......"
         ".rrrrr"
         ".rrrrr"
         "......"},
        {"origin and clip together",
         {2, 1},
         {0, 0, 3, 2},
         "......"
         ".rr..."
         "......"
         "......"},
        {"empty clip",
         {0, 0},
         {3, 3, 3, 3},
         "......"
         "......"
         "......"
         "......"},
    };
    for (const ClipCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDc dc(6, 4, c.origin, c.clip);
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
        SelectObject(dc.hdc, pen);
        draw(dc.hdc, {0, 1}, {6, 1});
        SelectObject(dc.hdc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
        EXPECT_TRUE(expect_art(dc.view(), c.art));
    }
}

// A curve drawn segment by segment, each with a pen of its own, as the graph draws it.
void draw_curve(HDC hdc, const std::vector<POINT>& points) {
    // Starting at 1 pairs a point with the one before it, so a list of no points or one point
    // draws nothing.
    for (size_t i = 1; i < points.size(); ++i) {
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(hdc, pen);
        MoveTo(hdc, points[i - 1].x, points[i - 1].y);
        LineTo(hdc, points[i].x, points[i].y);
        SelectObject(hdc, old);
        DeleteObject(pen);
    }
}

TEST(GdiLines, ClippingAndReplayNeverChangeWhichPixelsASegmentPaints) {
    std::vector<POINT> curve;
    for (int i = 0; i < 40; ++i) {
        // The points leave the surface on three sides: x runs from -6 to 72 on a width of 64, and
        // y reaches -6 at i = 6, which gives (6, -6). Every third step repeats x, for example (0,
        // 26) to (0, 21), so vertical segments occur too.
        curve.push_back(POINT{-6 + i * 2 + (i % 3), 30 - (i * i) % 37});
    }
    size_t before = plat::gdi::live_objects();
    TestDc whole(64, 40);
    draw_curve(whole.hdc, curve);
    draw_curve(whole.hdc, curve); // a replay over the same pixels changes nothing
    TestDc once(64, 40);
    draw_curve(once.hdc, curve);
    const plat::Rect clip{9, 5, 41, 23};
    TestDc clipped(64, 40, {}, clip);
    draw_curve(clipped.hdc, curve);
    TestDc shifted(64, 40, {3, -2});
    std::vector<POINT> back = curve;
    // The origin (3, -2) is taken off the points, so (0, 26) is passed as (-3, 28) and still lands
    // on (0, 26); the pixels must then match the unshifted run.
    for (POINT& p : back) {
        p.x -= 3;
        p.y += 2;
    }
    draw_curve(shifted.hdc, back);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 64; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            uint32_t want = whole.surface->at(x, y);
            ASSERT_EQ(once.surface->at(x, y), want);
            ASSERT_EQ(shifted.surface->at(x, y), want);
            // Inside the clip the pixel must equal the unclipped run's; outside it the surface
            // keeps its white. A walk restarted at the clip's edge could round differently and
            // would fail here.
            ASSERT_EQ(clipped.surface->at(x, y), clip.contains({x, y}) ? want : 0xFFFFFFu);
        }
    }
    EXPECT_EQ(plat::gdi::live_objects(), before);
}

} // namespace
