// tests/platform/surface_test.cpp: the layer's rectangles (half-open; empty or inverted ones hold
// nothing) and the 16-bit range the interface's coordinates are held to.
#include "platform/surface.h"
#include "tests/support/int16_edges.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using plat::Point;
using plat::Rect;

// Checks plat::Rect and plat::fits_int16 with tables of cases. A rectangle holds its left and top
// edges but not its right and bottom ones, and one without width or height, or inverted, counts as
// empty. Intersecting and uniting must respect that and give the same result in either order.
TEST(Rect, EmptyAndInvertedRectanglesHoldNothing) {
    struct Case {
        const char* name;
        Rect r;
        bool empty;
    };
    const Case kCases[] = {
        {"the zero rectangle", {}, true},        {"one pixel", {2, 3, 3, 4}, false},
        {"no width", {2, 3, 2, 9}, true},        {"no height", {2, 3, 9, 3}, true},
        {"inverted across", {5, 3, 2, 9}, true}, {"inverted down", {2, 9, 5, 3}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.r.empty(), c.empty);
        EXPECT_EQ(c.r.contains({c.r.left, c.r.top}), !c.empty);
        // An empty rectangle does not come back as it was: {2, 3, 2, 9} with itself gives the zero
        // rectangle.
        EXPECT_EQ(c.r.intersect(c.r), c.empty ? Rect{} : c.r);
    }
}

TEST(Rect, ContainsTheLeftAndTopEdgesNotTheRightAndBottom) {
    // Holds x from 2 to 4 and y from 3 to 6.
    const Rect r{2, 3, 5, 7};
    struct Case {
        Point p;
        bool inside;
    };
    const Case kCases[] = {
        {{2, 3}, true},  {{4, 6}, true},  {{5, 3}, false},
        {{2, 7}, false}, {{1, 3}, false}, {{2, 2}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(r.contains(c.p), c.inside);
    }
}

TEST(Rect, IntersectAndUniteEitherWayRound) {
    struct Case {
        const char* name;
        Rect a, b;
        Rect both, either; // intersect, unite
    };
    // In the first case the intersection takes the larger left and top, 2 and 1, and the smaller
    // right and bottom, 4 and 4. Uniting skips an empty operand: if {50, 50, 50, 60} counted, the
    // result would stretch to 50 and 60 instead of staying {1, 1, 3, 3}.
    const Case kCases[] = {
        {"overlapping", {0, 0, 4, 4}, {2, 1, 6, 5}, {2, 1, 4, 4}, {0, 0, 6, 5}},
        {"one inside the other", {0, 0, 8, 8}, {2, 2, 3, 3}, {2, 2, 3, 3}, {0, 0, 8, 8}},
        {"edges touching share nothing", {0, 0, 4, 4}, {4, 0, 8, 4}, {}, {0, 0, 8, 4}},
        {"apart", {0, 0, 2, 2}, {5, 5, 6, 6}, {}, {0, 0, 6, 6}},
        {"with the zero rectangle", {1, 1, 3, 3}, {}, {}, {1, 1, 3, 3}},
        {"with an empty one far away", {1, 1, 3, 3}, {50, 50, 50, 60}, {}, {1, 1, 3, 3}},
        {"with an inverted one", {1, 1, 3, 3}, {9, 9, 0, 0}, {}, {1, 1, 3, 3}},
        {"both empty", {5, 5, 5, 5}, {7, 7, 1, 1}, {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.intersect(c.b), c.both);
        EXPECT_EQ(c.b.intersect(c.a), c.both);
        EXPECT_EQ(c.a.unite(c.b), c.either);
        EXPECT_EQ(c.b.unite(c.a), c.either);
    }
}

TEST(Int16, TheEdgesFitAndOneBeyondDoesNot) {
    for (const morvane::test::Int16Edge& e : morvane::test::kInt16Edges) {
        SCOPED_TRACE(e.value);
        EXPECT_EQ(plat::fits_int16(e.value), e.fits);
    }
    // Both would pass if the value were narrowed first: the low 16 bits of INT_MIN are 0 and those
    // of LLONG_MAX are -1.
    EXPECT_FALSE(plat::fits_int16(INT_MIN));
    EXPECT_FALSE(plat::fits_int16(LLONG_MAX));
}

} // namespace
