// platform/gdi/band.cpp: convex polygons and the bands of wide pens, as raster.h states them.
// Implemented:  [x] the half-open polygon rule in exact integers  [x] square caps
// Left out:     [ ] joins other than the caps' overlap
// Depends on: gdi/raster.h, surface.h, diag.h
#include "platform/diag.h"
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace plat::gdi {

namespace {

int64_t ceil_div(int64_t numerator, int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const int64_t quotient = numerator / denominator; // toward zero: the ceiling below zero
    return numerator % denominator > 0 ? quotient + 1 : quotient;
}

// The pen's width w across a point: w / 2 pixels before it, the rest from it on.
int32_t before(int32_t width) {
    return width / 2;
}

Rect cap(Point p, int32_t width) {
    const int32_t lo = p.x - before(width);
    const int32_t top = p.y - before(width);
    return {lo, top, lo + width, top + width};
}

// A product of two 64-bit numbers, as its high and low words: compared word by word, high
// first. In 64-bit words because 32-bit processors (armhf) have no 128-bit integer type.
struct WideProduct {
    uint64_t high = 0;
    uint64_t low = 0;
    auto operator<=>(const WideProduct&) const = default;
};

WideProduct multiply(uint64_t a, uint64_t b) {
    const uint64_t mask = 0xFFFFFFFFu;
    const uint64_t low_low = (a & mask) * (b & mask);
    const uint64_t low_high = (a & mask) * (b >> 32);
    const uint64_t high_low = (a >> 32) * (b & mask);
    // Each term below 2^32, so the middle column's sum fits; its carry goes to the high word.
    const uint64_t middle = (low_low >> 32) + (low_high & mask) + (high_low & mask);
    return {(a >> 32) * (b >> 32) + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
            (middle << 32) | (low_low & mask)};
}

// Half the width projected on an axis, in sixteenths of a pixel: kSubpixel * width * part /
// (2 * length), length the segment's, to the nearest sixteenth, halves up. In integers: the
// largest k with (2k - 1)^2 * length^2 <= (kSubpixel * width * part)^2. With the extents
// wide_line asserts, length^2 < 2^61, the reach < 2^40 and (2k + 1)^2 < 2^21: each side is one
// product of two 64-bit numbers.
int64_t half_on_axis(int32_t width, int64_t part, int64_t dx, int64_t dy) {
    const uint64_t length2 = static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dy * dy);
    const uint64_t reach = static_cast<uint64_t>(kSubpixel) * static_cast<uint64_t>(width) *
                           static_cast<uint64_t>(part);
    const WideProduct reach2 = multiply(reach, reach);
    int64_t k = 0;
    while (multiply(static_cast<uint64_t>((2 * k + 1) * (2 * k + 1)), length2) <= reach2) {
        ++k;
    }
    return k;
}

} // namespace

void fill_convex(PixelsView dst, Rect clip, const SubpixelPoint* corners, int32_t count,
                 uint32_t color) noexcept {
    const Rect vis = clip.intersect(dst.bounds());
    if (count < 3 || vis.empty()) {
        return;
    }
    int64_t top = corners[0].y;
    int64_t bottom = corners[0].y;
    for (int32_t i = 1; i < count; ++i) {
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    // Rows y with top <= y < bottom, y in whole pixels.
    const int64_t first = std::max<int64_t>(ceil_div(top, kSubpixel), vis.top);
    const int64_t last = std::min<int64_t>(ceil_div(bottom, kSubpixel), vis.bottom);
    for (int64_t y = first; y < last; ++y) {
        const int64_t row = y * kSubpixel;
        int64_t left = std::numeric_limits<int64_t>::max();
        int64_t right = std::numeric_limits<int64_t>::min();
        for (int32_t i = 0; i < count; ++i) {
            const SubpixelPoint a = corners[i];
            const SubpixelPoint b = corners[(i + 1) % count];
            if (a.y == b.y || row < std::min(a.y, b.y) || row > std::max(a.y, b.y)) {
                continue;
            }
            // The crossing a.x + (row - a.y) * (b.x - a.x) / (b.y - a.y), in pixels, rounded up.
            const int64_t x =
                ceil_div(a.x * (b.y - a.y) + (row - a.y) * (b.x - a.x), (b.y - a.y) * kSubpixel);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left < right) {
            hline(dst, vis, static_cast<int32_t>(std::max<int64_t>(left, vis.left)),
                  static_cast<int32_t>(std::min<int64_t>(right, vis.right)),
                  static_cast<int32_t>(y), color);
        }
    }
}

void wide_line(PixelsView dst, Rect clip, Point from, Point to, int32_t width,
               uint32_t color) noexcept {
    PLAT_ASSERT(width >= 2 && width <= kMaxPenWidth);
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    const int32_t lo = before(width);
    if (dy == 0 && dx != 0) {
        // From the start up to, not including, the end.
        const int32_t x0 = dx > 0 ? from.x : to.x + 1;
        const int32_t x1 = dx > 0 ? to.x : from.x + 1;
        fill_rect(dst, clip, Rect{x0, from.y - lo, x1, from.y - lo + width}, color);
    } else if (dx == 0 && dy != 0) {
        const int32_t y0 = dy > 0 ? from.y : to.y + 1;
        const int32_t y1 = dy > 0 ? to.y : from.y + 1;
        fill_rect(dst, clip, Rect{from.x - lo, y0, from.x - lo + width, y1}, color);
    } else if (dx != 0) {
        PLAT_ASSERT(dx < (int64_t{1} << 30) && dx > -(int64_t{1} << 30));
        PLAT_ASSERT(dy < (int64_t{1} << 30) && dy > -(int64_t{1} << 30));
        // Across the line: perpendicular to (dx, dy), the half width on each axis.
        const int64_t ox = (dy > 0 ? -1 : 1) * half_on_axis(width, dy < 0 ? -dy : dy, dx, dy);
        const int64_t oy = (dx > 0 ? 1 : -1) * half_on_axis(width, dx < 0 ? -dx : dx, dx, dy);
        const int64_t x0 = int64_t{from.x} * kSubpixel;
        const int64_t y0 = int64_t{from.y} * kSubpixel;
        const int64_t x1 = int64_t{to.x} * kSubpixel;
        const int64_t y1 = int64_t{to.y} * kSubpixel;
        const SubpixelPoint corners[4] = {
            {x0 + ox, y0 + oy}, {x1 + ox, y1 + oy}, {x1 - ox, y1 - oy}, {x0 - ox, y0 - oy}};
        fill_convex(dst, clip, corners, 4, color);
    }
    fill_rect(dst, clip, cap(from, width), color);
    fill_rect(dst, clip, cap(to, width), color);
}

} // namespace plat::gdi
