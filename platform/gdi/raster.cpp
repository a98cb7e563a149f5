// platform/gdi/raster.cpp: the pixel-writing primitives and the rules stated in raster.h.
// Implemented:  [x] clipped spans, rectangles, rows and points  [x] the integer line walk,
//               clipped by steps before any pixel is touched
// Left out:  [ ] raster operations other than copy
// Depends on: gdi/raster.h, surface.h, diag.h
#include "platform/gdi/raster.h"

#include "platform/diag.h"

#include <algorithm>
#include <cstdint>

namespace plat::gdi {

namespace {

Rect visible(PixelsView dst, Rect clip) {
    return clip.intersect(dst.bounds());
}

struct Walk {
    int64_t x0 = 0;
    int64_t y0 = 0;
    int64_t n = 0;     // pixels painted: the major extent
    int64_t minor = 0; // the other extent
    int64_t sx = 1;
    int64_t sy = 1;
    bool x_major = true;

    int64_t offset(int64_t i) const { return (2 * i * minor + n) / (2 * n); }
    int64_t x(int64_t i) const { return x0 + sx * (x_major ? i : offset(i)); }
    int64_t y(int64_t i) const { return y0 + sy * (x_major ? offset(i) : i); }
};

Walk make_walk(Point from, Point to) {
    int64_t dx = static_cast<int64_t>(to.x) - from.x;
    int64_t dy = static_cast<int64_t>(to.y) - from.y;
    Walk w;
    w.x0 = from.x;
    w.y0 = from.y;
    w.sx = dx < 0 ? -1 : 1;
    w.sy = dy < 0 ? -1 : 1;
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    w.x_major = dx >= dy;
    w.n = std::max(dx, dy);
    w.minor = std::min(dx, dy);
    return w;
}

// The first i in [0, n] for which pred holds; pred is false up to some i and true from there.
template <class Pred>
int64_t first_step(int64_t n, Pred pred) {
    int64_t lo = 0;
    int64_t hi = n;
    while (lo < hi) {
        int64_t mid = lo + (hi - lo) / 2;
        if (pred(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

struct Steps {
    int64_t first = 0;
    int64_t last = 0; // exclusive
};

// The steps whose coordinate lies in [lo, hi). Each coordinate of the walk moves one way only
// (direction s), so those steps are one run, found by two searches.
template <class Coord>
Steps steps_within(int64_t n, int64_t s, Coord c, int64_t lo, int64_t hi) {
    if (s > 0) {
        return {first_step(n, [&](int64_t i) { return c(i) >= lo; }),
                first_step(n, [&](int64_t i) { return c(i) >= hi; })};
    }
    return {first_step(n, [&](int64_t i) { return c(i) < hi; }),
            first_step(n, [&](int64_t i) { return c(i) < lo; })};
}

Steps steps_in(const Walk& w, Rect r) {
    Steps sx = steps_within(
        w.n, w.sx, [&](int64_t i) { return w.x(i); }, r.left, r.right);
    Steps sy = steps_within(
        w.n, w.sy, [&](int64_t i) { return w.y(i); }, r.top, r.bottom);
    return {std::max(sx.first, sy.first), std::min(sx.last, sy.last)};
}

} // namespace

void plot(PixelsView dst, Rect clip, Point p, uint32_t color) noexcept {
    if (visible(dst, clip).contains(p)) {
        dst.row(p.y)[p.x] = color;
    }
}

void hline(PixelsView dst, Rect clip, int32_t x0, int32_t x1, int32_t y, uint32_t color) noexcept {
    Rect vis = visible(dst, clip);
    if (y < vis.top || y >= vis.bottom) {
        return;
    }
    x0 = std::max(x0, vis.left);
    x1 = std::min(x1, vis.right);
    if (x0 < x1) {
        std::fill(dst.row(y) + x0, dst.row(y) + x1, color);
    }
}

void vline(PixelsView dst, Rect clip, int32_t x, int32_t y0, int32_t y1, uint32_t color) noexcept {
    Rect vis = visible(dst, clip);
    if (x < vis.left || x >= vis.right) {
        return;
    }
    for (int32_t y = std::max(y0, vis.top); y < std::min(y1, vis.bottom); ++y) {
        dst.row(y)[x] = color;
    }
}

void fill_rect(PixelsView dst, Rect clip, Rect r, uint32_t color) noexcept {
    Rect area = r.intersect(visible(dst, clip));
    for (int32_t y = area.top; y < area.bottom; ++y) {
        std::fill(dst.row(y) + area.left, dst.row(y) + area.right, color);
    }
}

void blit_row(PixelsView dst, Rect clip, Point at, const uint32_t* src, int32_t count) noexcept {
    Rect vis = visible(dst, clip);
    if (!src || count <= 0 || at.y < vis.top || at.y >= vis.bottom) {
        return;
    }
    int64_t x0 = std::max<int64_t>(at.x, vis.left);
    int64_t x1 = std::min<int64_t>(static_cast<int64_t>(at.x) + count, vis.right);
    if (x0 < x1) {
        std::copy(src + (x0 - at.x), src + (x1 - at.x), dst.row(at.y) + x0);
    }
}

void blit_mask(PixelsView dst, Rect clip, Point at, const uint8_t* mask, int32_t w, int32_t h,
               uint32_t color) noexcept {
    Rect vis = visible(dst, clip);
    if (!mask || w <= 0 || h <= 0) {
        return;
    }
    // Within the view from here on, so 32 bits hold every coordinate.
    const int32_t x0 = static_cast<int32_t>(std::max<int64_t>(at.x, vis.left));
    const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{at.x} + w, vis.right));
    const int32_t y0 = static_cast<int32_t>(std::max<int64_t>(at.y, vis.top));
    const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(int64_t{at.y} + h, vis.bottom));
    for (int32_t y = y0; y < y1; ++y) {
        const uint8_t* ink = mask + static_cast<size_t>(y - at.y) * static_cast<size_t>(w);
        uint32_t* row = dst.row(y);
        for (int32_t x = x0; x < x1; ++x) {
            if (ink[x - at.x] != 0) {
                row[x] = color;
            }
        }
    }
}

void line(PixelsView dst, Rect clip, Point from, Point to, uint32_t color) noexcept {
    Rect vis = visible(dst, clip);
    Walk walk = make_walk(from, to);
    if (vis.empty() || walk.n == 0) {
        return;
    }
    PLAT_ASSERT(walk.n < (int64_t{1} << 30));
    // Only the steps inside the visible area are walked.
    Steps steps = steps_in(walk, vis);
    for (int64_t i = steps.first; i < steps.last; ++i) {
        dst.row(static_cast<int32_t>(walk.y(i)))[static_cast<int32_t>(walk.x(i))] = color;
    }
}

} // namespace plat::gdi
