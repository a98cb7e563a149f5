// tests/platform/gdi/raster_test.cpp: the pixel primitives' rules (gdi/raster.h): half-open
// spans and rectangles, cut by the clip and by the view, nothing for empty or inverted input.
#include "platform/gdi/raster.h"
#include "platform/surface.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using morvane::test::expect_art;
using morvane::test::Legend;
using plat::PixelsView;
using plat::Point;
using plat::Rect;
namespace gdi = plat::gdi;

// The legend below lists only the four row colours, so the # and . of the pictures stand for ink
// and untouched background without an entry there.
constexpr uint32_t kInk = 0x000000;
const Legend kLegend = {{'a', 0x0000A0}, {'b', 0x0000B0}, {'c', 0x0000C0}, {'d', 0x0000D0}};
// Four different colours show which source pixels survive a cut, not merely how many.
const uint32_t kRow[] = {0x0000A0, 0x0000B0, 0x0000C0, 0x0000D0}; // "abcd"
// One byte per pixel, row by row: 1 paints ink and 0 leaves the view's pixel alone. The two rows
// differ, so a wrong source row or column changes the picture.
const uint8_t kMask[] = {1, 0, 1,                                 // 3 x 2
                         0, 1, 1};

// On a 6x4 view the clip leaves x in [1, 6) and y in [0, 3): its left and bottom edges cut,
// and the view's top and right ones.
const Rect kClip{1, -5, 99, 3};
// Adjacent literals join into one string of 24 characters, six to each row of the view.
constexpr const char* kBlank = "......"
                               "......"
                               "......"
                               "......";

// The clip is an argument of draw, so the same calls can run under kClip and under clips that are
// empty. The art holds for kClip alone.
struct Case {
    const char* name;
    std::function<void(PixelsView, Rect)> draw;
    const char* art;
};

// Where a call is to be cut by one limit, its coordinates are chosen so that the other limit would
// let it through wherever possible.
const Case kCases[] = {
    {"plot inside",
     [](PixelsView v, Rect c) {
         gdi::plot(v, c, {3, 1}, kInk);
     },
     "......"
     "...#.."
     "......"
     "......"},
    {"plot left of the clip",
     [](PixelsView v, Rect c) {
         // Column 0 exists in the view, so only the clip's left edge at 1 can reject it.
         gdi::plot(v, c, {0, 1}, kInk);
     },
     kBlank},
    {"plot on the clip's bottom edge",
     [](PixelsView v, Rect c) {
         // Row 3 exists in the view, but the clip's bottom is exclusive.
         gdi::plot(v, c, {3, 3}, kInk);
     },
     kBlank},
    {"plot right of the view",
     [](PixelsView v, Rect c) {
         // Column 6 lies within the clip, which runs to 99, so only the view's width of 6 stops
         // the write.
         gdi::plot(v, c, {6, 0}, kInk);
     },
     kBlank},
    {"plot above the view",
     [](PixelsView v, Rect c) {
         // Row -1 lies within the clip, which starts at -5; only the view's top rejects it.
         gdi::plot(v, c, {3, -1}, kInk);
     },
     kBlank},
    {"hline cut at both ends", [](PixelsView v, Rect c) { gdi::hline(v, c, -10, 50, 1, kInk); },
     "......"
     ".#####"
     "......"
     "......"},
    {"hline half-open", [](PixelsView v, Rect c) { gdi::hline(v, c, 2, 4, 0, kInk); },
     "..##.."
     "......"
     "......"
     "......"},
    {"hline inverted", [](PixelsView v, Rect c) { gdi::hline(v, c, 4, 2, 0, kInk); }, kBlank},
    {"hline empty", [](PixelsView v, Rect c) { gdi::hline(v, c, 3, 3, 0, kInk); }, kBlank},
    {"hline below the clip", [](PixelsView v, Rect c) { gdi::hline(v, c, 0, 6, 3, kInk); }, kBlank},
    {"hline above the view", [](PixelsView v, Rect c) { gdi::hline(v, c, 0, 6, -1, kInk); },
     kBlank},
    {"vline cut at both ends", [](PixelsView v, Rect c) { gdi::vline(v, c, 2, -10, 50, kInk); },
     "..#..."
     "..#..."
     "..#..."
     "......"},
    {"vline half-open", [](PixelsView v, Rect c) { gdi::vline(v, c, 3, 1, 2, kInk); },
     "......"
     "...#.."
     "......"
     "......"},
    {"vline inverted", [](PixelsView v, Rect c) { gdi::vline(v, c, 3, 2, 1, kInk); }, kBlank},
    {"vline left of the clip", [](PixelsView v, Rect c) { gdi::vline(v, c, 0, 0, 4, kInk); },
     kBlank},
    {"vline right of the view", [](PixelsView v, Rect c) { gdi::vline(v, c, 6, 0, 4, kInk); },
     kBlank},
    {"fill cut on every side",
     [](PixelsView v, Rect c) {
         // The clip cuts the left and bottom, the view the top and right, leaving columns 1 to 5
         // of rows 0 to 2.
         gdi::fill_rect(v, c, {-3, -3, 40, 40}, kInk);
     },
     ".#####"
     ".#####"
     ".#####"
     "......"},
    {"fill half-open",
     [](PixelsView v, Rect c) {
         gdi::fill_rect(v, c, {2, 1, 4, 2}, kInk);
     },
     "......"
     "..##.."
     "......"
     "......"},
    {"fill inverted",
     [](PixelsView v, Rect c) {
         // The corners are not swapped into order: {2, 1, 4, 2} would paint two pixels.
         gdi::fill_rect(v, c, {4, 2, 2, 1}, kInk);
     },
     kBlank},
    {"fill empty",
     [](PixelsView v, Rect c) {
         gdi::fill_rect(v, c, {2, 1, 2, 3}, kInk);
     },
     kBlank},
    {"fill outside the clip",
     [](PixelsView v, Rect c) {
         gdi::fill_rect(v, c, {0, 3, 6, 4}, kInk);
     },
     kBlank},
    {"blit inside",
     [](PixelsView v, Rect c) {
         gdi::blit_row(v, c, {2, 1}, kRow, 3);
     },
     "......"
     "..abc."
     "......"
     "......"},
    {"blit cut at the clip's left",
     [](PixelsView v, Rect c) {
         // Cutting on the left must advance the source too: a falls on column -1, b on 0, so c is
         // the first to show, on column 1.
         gdi::blit_row(v, c, {-1, 1}, kRow, 4);
     },
     "......"
     ".cd..."
     "......"
     "......"},
    {"blit cut at the view's right",
     [](PixelsView v, Rect c) {
         gdi::blit_row(v, c, {4, 0}, kRow, 4);
     },
     "....ab"
     "......"
     "......"
     "......"},
    {"blit below the clip",
     [](PixelsView v, Rect c) {
         gdi::blit_row(v, c, {1, 3}, kRow, 4);
     },
     kBlank},
    {"blit above the view",
     [](PixelsView v, Rect c) {
         gdi::blit_row(v, c, {1, -1}, kRow, 4);
     },
     kBlank},
    {"blit of no pixels",
     [](PixelsView v, Rect c) {
         gdi::blit_row(v, c, {1, 1}, kRow, 0);
     },
     kBlank},
    {"blit of a negative count",
     [](PixelsView v, Rect c) {
         // A negative count means an empty row; taken as an unsigned length it would be huge.
         gdi::blit_row(v, c, {1, 1}, kRow, -2);
     },
     kBlank},
    {"blit of no row",
     [](PixelsView v, Rect c) {
         gdi::blit_row(v, c, {1, 1}, nullptr, 3);
     },
     kBlank},
    {"mask inside",
     [](PixelsView v, Rect c) {
         gdi::blit_mask(v, c, {2, 1}, kMask, 3, 2, kInk);
     },
     "......"
     "..#.#."
     "...##."
     "......"},
    {"mask cut at the clip's left and the view's top",
     [](PixelsView v, Rect c) {
         // Mask row 0 falls on y = -1 and is lost. Row 1, which is 0 1 1, lands on y = 0 and inks
         // columns 1 and 2, so the source must skip a whole mask row.
         gdi::blit_mask(v, c, {0, -1}, kMask, 3, 2, kInk);
     },
     ".##..."
     "......"
     "......"
     "......"},
    {"mask cut at the view's right and the clip's bottom",
     [](PixelsView v, Rect c) {
         // Of mask row 0, column 4 is inked, column 5 is a zero and column 6 is past the view;
         // mask row 1 falls on y = 3, below the clip.
         gdi::blit_mask(v, c, {4, 2}, kMask, 3, 2, kInk);
     },
     "......"
     "......"
     "....#."
     "......"},
    {"mask of no size",
     [](PixelsView v, Rect c) {
         gdi::blit_mask(v, c, {2, 1}, kMask, 0, 2, kInk);
     },
     kBlank},
    {"no mask",
     [](PixelsView v, Rect c) {
         gdi::blit_mask(v, c, {2, 1}, nullptr, 3, 2, kInk);
     },
     kBlank},
};

TEST(Raster, EachPrimitiveKeepsToTheClipAndTheView) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh surface for each case keeps one case's pixels out of the next picture.
        plat::Surface surface(6, 4);
        c.draw(surface.view(), kClip);
        EXPECT_TRUE(expect_art(surface.view(), c.art, kLegend));
    }
}

// An empty or inverted clip lets nothing through, whatever is drawn.
TEST(Raster, AnEmptyOrInvertedClipDrawsNothing) {
    // The default rectangle, one of zero width, and one with both pairs reversed. Put in order,
    // the last would be columns 1 to 4 of rows 0 to 2, where many of the cases paint.
    for (Rect clip : {Rect{}, Rect{2, 1, 2, 3}, Rect{5, 3, 1, 0}}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            plat::Surface surface(6, 4);
            c.draw(surface.view(), clip);
            EXPECT_TRUE(expect_art(surface.view(), kBlank, kLegend));
        }
    }
}

} // namespace
