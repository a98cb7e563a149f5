// platform/gdi/raster.h: the primitives that write pixels; nothing else in the GDI does.
// Implemented:  [x] plot, hline, vline, fill_rect, blit_row  [x] line: the integer walk with a
//               round brush of any width up to kMaxPenWidth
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
// - A pen of width w stamps a round brush at every pixel (x, y) of the walk. The brush holds
//   the pixels (x + u, y + v) for u, v in [-(w / 2), (w - 1) / 2] whose centres lie in the disc
//   of diameter w centred on the brush: in doubled units, with c = 1 - (w & 1),
//   (2u + c)^2 + (2v + c)^2 <= w^2. Width 1 is the pixel itself; width 2 is the 2x2 block
//   [x - 1, x] x [y - 1, y]; width 3 the 3x3 square; width 4 a 4x4 block without its corners.
//   The band is thus w wide around the walk, and its ends are round.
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
// Precondition (ours): 1 <= width <= kMaxPenWidth and the extents above.
void line(PixelsView dst, Rect clip, Point from, Point to, int32_t width, uint32_t color) noexcept;

} // namespace plat::gdi
