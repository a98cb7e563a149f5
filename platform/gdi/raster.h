// platform/gdi/raster.h: the primitives that write pixels; nothing else in the GDI does.
// Implemented:  [x] plot, hline, vline, fill_rect, blit_row, blit_mask (glyph ink)
//               [x] line: the 1-pixel integer walk
//               [x] fill_convex  [x] wide_line: the band of a pen up to kMaxPenWidth wide
// Left out:  [ ] raster operations other than copy  [ ] anti-aliasing (integer drawing only)
// Depends on: surface.h
//
// The rules every primitive keeps:
// - Each one intersects its work with `clip` and with the view's bounds at entry, so no call
//   writes outside either, whatever its arguments.
// - Rectangles and spans are half-open: [left, right) x [top, bottom); empty or inverted ones
//   paint nothing.
// - Coordinates are 32-bit surface pixels; callers widen 16-bit logical values and add the DC
//   origin before calling. A line's extent on each axis stays below 2^30 (a 16-bit logical
//   line always does), so the walk's products fit 64 bits.
// - The line walk: from (x0, y0) to (x1, y1), dx = |x1 - x0|, dy = |y1 - y0|, n = max(dx, dy).
//   The walk has n pixels, i = 0 .. n - 1: the end point itself is not painted, and a line of
//   zero length paints nothing. Pixel i steps i along the major axis (the one of length n; x
//   when dx == dy) and round(i * minor / n) along the other, where the tie rule is that an exact
//   half rounds away from the start point: offset = floor((2 * i * minor + n) / (2 * n)).
//   No floating point.
// - A pen of width w > 1 draws a band instead, and its end point is painted. Across the line
//   the band covers w pixels, w / 2 of them before the centre: rows y - w / 2 .. y - w / 2 + w - 1
//   (so a 2-pixel pen covers rows y - 1 and y).
//   - A horizontal or vertical segment: the rectangle from the start up to, not including, the
//     end along the line, w pixels across.
//   - Any other segment: the four-cornered polygon with corners (x0 + ox, y0 + oy),
//     (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy), where (ox, oy) points across
//     the line: |ox| = w * |dy| / (2 * L), |oy| = w * |dx| / (2 * L), L the segment's length,
//     each rounded to the nearest 1/kSubpixel of a pixel, halves up, in exact integers. It is
//     filled by fill_convex. (Offsets rounded to whole pixels step a column too early at the
//     start of steep segments; sixteenths are as fine as the result ever needs.)
//   - Caps: a w x w square at each end point, [x - w / 2, x - w / 2 + w) in x and likewise in
//     y, so that consecutive segments join without gaps.
// - fill_convex, the half-open polygon rule: pixel (x, y) is inside when top <= y < bottom (the
//   corners' least and greatest y) and, on row y, ceil(left crossing) <= x < ceil(right
//   crossing), the crossings being where the polygon's edges meet the line at height y. Corners
//   are given in sixteenths of a pixel and the crossings computed exactly.
#pragma once

#include "platform/surface.h"

#include <cstdint>

namespace plat::gdi {

constexpr int32_t kMaxPenWidth = 64;

void plot(PixelsView dst, Rect clip, Point p, uint32_t color) noexcept;
// The span [x0, x1) of row y.
void hline(PixelsView dst, Rect clip, int32_t x0, int32_t x1, int32_t y, uint32_t color) noexcept;
// The span [y0, y1) of column x.
void vline(PixelsView dst, Rect clip, int32_t x, int32_t y0, int32_t y1, uint32_t color) noexcept;
void fill_rect(PixelsView dst, Rect clip, Rect r, uint32_t color) noexcept;
// Copies `count` pixels of `src` to row `at.y` from column `at.x` on; src[i] lands at at.x + i.
void blit_row(PixelsView dst, Rect clip, Point at, const uint32_t* src, int32_t count) noexcept;
// Paints `color` where the w x h mask (row by row, nonzero is ink) is set, mask[0] landing at
// `at`: a glyph's ink. One call a glyph: the clip is worked out once, not per row.
void blit_mask(PixelsView dst, Rect clip, Point at, const uint8_t* mask, int32_t w, int32_t h,
               uint32_t color) noexcept;
// The 1-pixel walk. Precondition (ours): the extents above.
void line(PixelsView dst, Rect clip, Point from, Point to, uint32_t color) noexcept;
// Precondition (ours): 2 <= width <= kMaxPenWidth and the extents above.
void wide_line(PixelsView dst, Rect clip, Point from, Point to, int32_t width,
               uint32_t color) noexcept;
// A point in sixteenths of a pixel: (16, 8) is pixel coordinate (1, 0.5).
constexpr int32_t kSubpixel = 16;
struct SubpixelPoint {
    int64_t x = 0;
    int64_t y = 0;
};
// A convex polygon of `count` corners in order, either way round.
void fill_convex(PixelsView dst, Rect clip, const SubpixelPoint* corners, int32_t count,
                 uint32_t color) noexcept;

} // namespace plat::gdi
