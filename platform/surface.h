// platform/surface.h: framebuffers and the geometry the layer works in.
//
// Pixels are 0x00RRGGBB. Rectangles are half-open (left <= x < right, top <= y < bottom); an
// empty or inverted rectangle holds nothing. Coordinates are 32-bit, so 16-bit values from the
// interface can be offset without overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plat {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(Point, Point) = default;
};

struct Size {
    int32_t w = 0;
    int32_t h = 0;
    friend bool operator==(Size, Size) = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    Rect offset(int32_t dx, int32_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    Rect intersect(Rect o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        return r.empty() ? Rect{} : r;
    }
    // The smallest rectangle holding both; an empty operand adds nothing.
    Rect unite(Rect o) const {
        if (empty()) {
            return o.empty() ? Rect{} : o;
        }
        if (o.empty()) {
            return *this;
        }
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    friend bool operator==(Rect, Rect) = default;
};

// Whether a coordinate from the interface is one the 16-bit platform's int can hold. Calls
// refuse any other (their failure result), never clamp it: no 16-bit program can pass one, and
// one that fits leaves every edge and offset worked out from it well inside 32 bits.
constexpr bool fits_int16(long long v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

// A view of someone else's pixels; stride is in pixels.
struct PixelsView {
    uint32_t* px = nullptr;
    int32_t w = 0;
    int32_t h = 0;
    int32_t stride = 0;

    Rect bounds() const { return {0, 0, w, h}; }
    uint32_t at(int32_t x, int32_t y) const { return px[static_cast<size_t>(y) * stride + x]; }
    uint32_t* row(int32_t y) const { return px + static_cast<size_t>(y) * stride; }
};

class Surface {
public:
    Surface(int32_t w, int32_t h, uint32_t fill = 0xFFFFFF)
        : m_w(std::max(w, 0)), m_h(std::max(h, 0)),
          m_px(static_cast<size_t>(m_w) * static_cast<size_t>(m_h), fill) {}

    PixelsView view() { return {m_px.data(), m_w, m_h, m_w}; }
    int32_t width() const { return m_w; }
    int32_t height() const { return m_h; }
    uint32_t at(int32_t x, int32_t y) const { return m_px[static_cast<size_t>(y) * m_w + x]; }

private:
    int32_t m_w;
    int32_t m_h;
    std::vector<uint32_t> m_px;
};

} // namespace plat
