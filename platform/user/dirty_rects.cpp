// platform/user/dirty_rects.cpp: DirtyRects, a bounded list of changed rectangles.
// Implemented:  [x] add with containment both ways  [x] the cheapest merge past the bound
// Depends on: user/dirty_rects.h
#include "platform/user/dirty_rects.h"

#include <cstdint>
#include <limits>

namespace plat::user {

namespace {

int64_t area(Rect r) {
    return r.empty() ? 0 : int64_t{r.width()} * r.height();
}

bool holds(Rect outer, Rect inner) {
    return outer.unite(inner) == outer;
}

} // namespace

void DirtyRects::add(Rect r) {
    if (r.empty()) {
        return;
    }
    for (size_t i = 0; i < m_count; ++i) {
        if (holds(m_rects[i], r)) {
            return;
        }
    }
    for (size_t i = m_count; i-- > 0;) {
        if (holds(r, m_rects[i])) {
            remove(i);
        }
    }
    m_rects[m_count++] = r;
    if (m_count > kMaxDirtyRects) {
        merge_cheapest_pair();
    }
}

void DirtyRects::remove(size_t i) {
    m_rects[i] = m_rects[--m_count];
}

// The pair whose union adds the fewest pixels that neither holds: far-apart changes stay
// apart, neighbours become one.
void DirtyRects::merge_cheapest_pair() {
    size_t best_a = 0;
    size_t best_b = 1;
    int64_t best_growth = std::numeric_limits<int64_t>::max();
    for (size_t a = 0; a < m_count; ++a) {
        for (size_t b = a + 1; b < m_count; ++b) {
            const int64_t growth = area(m_rects[a].unite(m_rects[b])) - area(m_rects[a]) -
                                   area(m_rects[b]) + area(m_rects[a].intersect(m_rects[b]));
            if (growth < best_growth) {
                best_growth = growth;
                best_a = a;
                best_b = b;
            }
        }
    }
    const Rect merged = m_rects[best_a].unite(m_rects[best_b]);
    remove(best_b); // the last one takes its place, and that is never best_a < best_b
    remove(best_a);
    add(merged); // which drops what the union now holds
}

} // namespace plat::user
