// PlotPoint on a memory DC of the panel's size: the red 2-pixel curve where the mapping puts it,
// the first point only recorded, and the calls of one segment.
#include "graph/curve.h"

#include "graph_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace morvane::test {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

void Plot(HDC hdc, POINT* last, float generation, float frequency) {
    PlotPoint(hdc, last, 37, 20, 228, 185, generation, frequency, kGraphXMax, kGraphYMax);
}

// The rows of column x that hold red, as [first, last]; {-1, -1} when none.
std::pair<int, int> RedRows(plat::PixelsView view, int x) {
    int first = -1, last = -1;
    for (int y = 0; y < view.h; ++y) {
        if (view.at(x, y) == kRed) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

bool AllWhite(plat::PixelsView view) {
    for (int y = 0; y < view.h; ++y) {
        for (int x = 0; x < view.w; ++x) {
            if (view.at(x, y) != kWhite) {
                return false;
            }
        }
    }
    return true;
}

TEST(PlotPoint, AtGenerationZeroOnlyRecords) {
    PanelDc dc;
    size_t objects = plat::gdi::live_objects();
    POINT last = {100, 100};
    plat::gdi::start_recording();
    Plot(dc.hdc, &last, 0.0f, 0.5f);
    EXPECT_TRUE(plat::gdi::stop_recording().empty());
    EXPECT_EQ(last.x, 37);
    EXPECT_EQ(last.y, 103);
    EXPECT_TRUE(AllWhite(dc.view()));
    EXPECT_EQ(plat::gdi::live_objects(), objects);
}

TEST(PlotPoint, NaNGenerationOnlyRecords) {
    PanelDc dc;
    POINT last = {100, 100};
    Plot(dc.hdc, &last, std::numeric_limits<float>::quiet_NaN(), 0.5f);
    EXPECT_TRUE(AllWhite(dc.view()));
    EXPECT_EQ(last.y, 103);
}

// Points 0 to 5 share the column of the y axis; frequency 1.0 lies on the plot's top row. The
// 2-pixel pen's band covers the column left of the points too, and the square cap of the top
// point reaches the row above it.
TEST(PlotPoint, FirstGenerationsRiseInTheAxisColumn) {
    PanelDc dc;
    POINT last = {0, 0};
    const float frequencies[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i <= 5; ++i) {
        Plot(dc.hdc, &last, static_cast<float>(i), frequencies[i]);
    }
    EXPECT_EQ(last.x, 37);
    EXPECT_EQ(last.y, 20);
    EXPECT_EQ(RedRows(dc.view(), 37), std::make_pair(19, 185));
    EXPECT_EQ(RedRows(dc.view(), 36), std::make_pair(19, 185));
    EXPECT_EQ(RedRows(dc.view(), 35), std::make_pair(-1, -1));
    EXPECT_EQ(RedRows(dc.view(), 38), std::make_pair(-1, -1));
}

TEST(PlotPoint, LastGenerationReachesColumn227) {
    PanelDc dc;
    POINT last = {226, 185}; // generation 994 at frequency 0
    Plot(dc.hdc, &last, 999.0f, 1.0f);
    EXPECT_EQ(last.x, 227);
    EXPECT_EQ(last.y, 20);
    EXPECT_EQ(RedRows(dc.view(), 227).first, 19); // the end point is painted, with its cap
    EXPECT_EQ(RedRows(dc.view(), 228), std::make_pair(-1, -1));
    EXPECT_EQ(RedRows(dc.view(), 224), std::make_pair(-1, -1));
}

long long Value(const void* handle) {
    return static_cast<long long>(reinterpret_cast<uintptr_t>(handle));
}

// One segment: its own pen, made, used from the old point to the new one, and deleted.
TEST(PlotPoint, CallsOfOneSegment) {
    PanelDc dc;
    size_t objects = plat::gdi::live_objects();
    HGDIOBJ oldPen = SelectObject(dc.hdc, GetStockObject(BLACK_PEN));
    POINT last = {37, 184};
    plat::gdi::start_recording();
    Plot(dc.hdc, &last, 6.0f, 0.5f);
    std::vector<plat::gdi::Call> calls = plat::gdi::stop_recording();
    ASSERT_EQ(calls.size(), 6u);
    const long long hdc = Value(dc.hdc);
    const long long pen = calls[1].args.at(1);
    const struct {
        const char* name;
        std::vector<long long> args;
    } expected[] = {
        {"CreatePen", {PS_SOLID, 2, 255}},
        {"SelectObject", {hdc, pen}},
        {"MoveTo", {hdc, 37, 184}},
        {"LineTo", {hdc, 38, 103}},
        {"SelectObject", {hdc, Value(GetStockObject(BLACK_PEN))}},
        {"DeleteObject", {pen}},
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(calls[i].name, expected[i].name);
        EXPECT_EQ(calls[i].args, expected[i].args);
    }
    EXPECT_EQ(plat::gdi::live_objects(), objects);
    SelectObject(dc.hdc, oldPen);
}

} // namespace
} // namespace morvane::test
