// DirtyRects: what a present is asked to cover holds every change, in a bounded list.
#include "platform/user/dirty_rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using plat::Rect;
using plat::user::DirtyRects;
using plat::user::kMaxDirtyRects;

bool held(const DirtyRects& d, Rect r) {
    return std::any_of(d.rects().begin(), d.rects().end(), [r](Rect h) { return h.unite(r) == h; });
}

std::vector<Rect> as_list(const DirtyRects& d) {
    return {d.rects().begin(), d.rects().end()};
}

TEST(DirtyRects, KeepsApartWhatLiesApartAndDropsWhatIsHeld) {
    DirtyRects d;
    d.add({});
    EXPECT_TRUE(d.empty());
    d.add({0, 0, 2, 2});
    d.add({10, 10, 12, 12});
    d.add({1, 1, 2, 2});   // inside the first
    d.add({9, 9, 13, 13}); // holds the second
    d.add({5, 5, 5, 9});   // empty
    EXPECT_EQ(as_list(d), (std::vector<Rect>{{0, 0, 2, 2}, {9, 9, 13, 13}}));
    d.clear();
    EXPECT_TRUE(d.empty());
}

// Past the bound the two nearest merge: the far corner stays a small rectangle of its own.
TEST(DirtyRects, PastTheBoundTheCheapestPairMerges) {
    DirtyRects d;
    for (int i = 0; i < static_cast<int>(kMaxDirtyRects); ++i) {
        d.add({i * 3, 0, i * 3 + 2, 2}); // a row of small squares one pixel apart
    }
    d.add({100, 100, 101, 101});
    EXPECT_EQ(d.rects().size(), kMaxDirtyRects);
    EXPECT_TRUE(held(d, {100, 100, 101, 101}));
    for (Rect r : d.rects()) {
        EXPECT_LE(r.right, 101);
        EXPECT_TRUE(r.bottom <= 2 || r == (Rect{100, 100, 101, 101}));
    }
}

TEST(DirtyRects, EveryRectangleAddedStaysHeldWithinTheBound) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(0, 600);
    std::uniform_int_distribution<int> side(1, 40);
    DirtyRects d;
    std::vector<Rect> added;
    for (int i = 0; i < 500; ++i) {
        const int x = at(random);
        const int y = at(random);
        const Rect r{x, y, x + side(random), y + side(random)};
        d.add(r);
        added.push_back(r);
        ASSERT_LE(d.rects().size(), kMaxDirtyRects);
        for (Rect a : added) {
            ASSERT_TRUE(held(d, a)) << "lost after " << i + 1 << " adds";
        }
    }
}

} // namespace
