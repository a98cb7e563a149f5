// platform/user/dirty_rects.h: what of a framebuffer changed since it was last presented.
// Implemented:  [x] at most kMaxDirtyRects rectangles; past that the two whose union grows the
//                   least merge  [x] a rectangle inside one already held adds nothing
// Left out:     [ ] exact regions: the rectangles may hold unchanged pixels, never miss a
//                   changed one
// Depends on: surface.h (Rect)
#pragma once

#include "platform/surface.h"

#include <array>
#include <cstddef>
#include <span>

namespace plat::user {

// A handful is enough: one frame changes one control, or one segment of a curve, or all.
constexpr size_t kMaxDirtyRects = 4;

class DirtyRects {
public:
    void add(Rect r);
    void clear() { m_count = 0; }
    bool empty() const { return m_count == 0; }
    std::span<const Rect> rects() const { return {m_rects.data(), m_count}; }

private:
    void remove(size_t i);
    void merge_cheapest_pair();

    std::array<Rect, kMaxDirtyRects + 1> m_rects{}; // one spare: a new one, before a merge
    size_t m_count = 0;
};

} // namespace plat::user
