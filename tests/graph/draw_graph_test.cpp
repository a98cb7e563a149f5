// DrawGraph on the program's panel: both modes, the state they leave, and nothing leaked.
#include "graph/curve.h"

#include "graph/graph_state.h"
#include "model/selection.h"
#include "panel_fixture.h"
#include "platform/gdi/gdi.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace morvane::test {
namespace {

// Drives DrawGraph through its two modes and checks the panel's pixels, the recorded GDI calls and
// the shared curve state. RunSelection fills g_frequencies, and g_generation is the index of the
// next point to plot. A typical test sets it to 1, redraws with TRUE to show the axes and record
// point 0, then steps with FALSE; each step draws one segment from g_lastPoint and raises
// g_generation. The fixture resets these globals before each test.
constexpr uint32_t kWhite = 0xFFFFFF;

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

// Both surfaces must have the same size, since the bounds come from a alone and b is read at the
// same places.
int DifferingPixels(plat::Surface& a, plat::Surface& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.at(x, y) != b.at(x, y);
        }
    }
    return count;
}

// Ink over the panel's own pixels, for checking that a redraw wipes it.
void Scribble(HWND panel) {
    HDC hdc = GetDC(panel);
    MoveTo(hdc, 0, 0);
    LineTo(hdc, 255, 219);
    ReleaseDC(panel, hdc);
}

using DrawGraphTest = PanelTest;

// The state starts at values a fresh graph would not have, so a reset to zero would show up as
// well as an advance.
TEST_F(DrawGraphTest, ZeroHandleDoesNothing) {
    g_generation = 7;
    g_lastPoint = {40, 50};
    plat::gdi::start_recording();
    DrawGraph(0, TRUE);
    DrawGraph(0, FALSE);
    EXPECT_TRUE(plat::gdi::stop_recording().empty());
    EXPECT_EQ(g_generation, 7);
    EXPECT_EQ(g_lastPoint.x, 40);
    EXPECT_EQ(g_lastPoint.y, 50);
}

TEST_F(DrawGraphTest, FullRedrawBeforeAnyPlotLeavesThePanelWhite) {
    Scribble(m_panel);
    // Proves that the scribble reached the panel; otherwise the white check after the redraw would
    // pass without any wiping.
    ASSERT_FALSE(AllWhite(Panel()));
    DrawGraph(m_panel, TRUE);
    EXPECT_TRUE(AllWhite(Panel()));
    EXPECT_EQ(g_generation, 0);
}

TEST_F(DrawGraphTest, FullRedrawAtGenerationOneShowsTheAxesAndRecordsPointZero) {
    RunSelection(g_frequencies, 0.5f);
    g_generation = 1;
    // A point unlike point 0, so the checks below can tell that the redraw recorded a new one.
    g_lastPoint = {200, 30};
    Scribble(m_panel);
    DrawGraph(m_panel, TRUE);
    EXPECT_EQ(g_generation, 1);
    EXPECT_EQ(g_lastPoint.x, 37);
    // The row is worked out apart from MapPoint: a frequency of 0.01 would give 1.65, floored to
    // 1, hence row 184.
    EXPECT_EQ(g_lastPoint.y, 185 - static_cast<int>(std::floor(165.0 * g_frequencies[0])));
    plat::PixelsView panel = Panel();
    EXPECT_EQ(panel.at(37, 100), 0x000000u);  // the y axis
    EXPECT_EQ(panel.at(150, 185), 0x000000u); // the x axis
    EXPECT_EQ(panel.at(200, 50), kWhite);     // the scribble is gone
    for (int y = 0; y < panel.h; ++y) {
        for (int x = 0; x < panel.w; ++x) {
            // ASSERT ends the test at the first red pixel, so a stray curve does not report every
            // pixel it covers.
            ASSERT_NE(panel.at(x, y), 0xFF0000u) << "no segment yet, red at " << x << ", " << y;
        }
    }
}

TEST_F(DrawGraphTest, IncrementalStepDrawsOneSegmentAndAdvances) {
    RunSelection(g_frequencies, 0.5f);
    g_generation = 1;
    DrawGraph(m_panel, TRUE);
    // After the redraw this is point 0, where the next segment has to start.
    POINT from = g_lastPoint;
    plat::gdi::start_recording();
    DrawGraph(m_panel, FALSE);
    std::vector<plat::gdi::Call> calls = plat::gdi::stop_recording();
    EXPECT_EQ(g_generation, 2);
    // The step plots the point whose index g_generation held before the call, here 1, and only
    // then counts on to 2.
    POINT to = MapPoint(37, 20, 228, 185, 1.0f, g_frequencies[1], kGraphXMax, kGraphYMax);
    EXPECT_EQ(g_lastPoint.x, to.x);
    EXPECT_EQ(g_lastPoint.y, to.y);
    std::vector<std::string> names;
    for (const plat::gdi::Call& call : calls) {
        names.push_back(call.name);
        if (call.name == "MoveTo") {
            EXPECT_EQ(call.args.at(1), from.x);
            EXPECT_EQ(call.args.at(2), from.y);
        } else if (call.name == "LineTo") {
            EXPECT_EQ(call.args.at(1), to.x);
            EXPECT_EQ(call.args.at(2), to.y);
        } else if (call.name == "CreatePen") {
            // A COLORREF keeps red in its low byte, so 255 is the pure red that the framebuffer
            // shows as 0xFF0000.
            EXPECT_EQ(call.args, (std::vector<long long>{PS_SOLID, 2, 255}));
        }
    }
    // The whole list is compared, so an incremental step may neither clear the panel nor draw the
    // axes again.
    const std::vector<std::string> expected = {"SetMapMode",  "CreatePen", "SelectObject",
                                               "MoveTo",      "LineTo",    "SelectObject",
                                               "DeleteObject"};
    EXPECT_EQ(names, expected);
}

// A repaint in the middle of the animation shows the same picture as the animation alone.
TEST_F(DrawGraphTest, FullRedrawThenStepsEqualsStepsAlone) {
    RunSelection(g_frequencies, 0.1f);
    g_generation = 1;
    DrawGraph(m_panel, TRUE);
    while (g_generation < 400) {
        DrawGraph(m_panel, FALSE);
    }
    plat::Surface stepsAlone = Snapshot();

    g_generation = 1;
    DrawGraph(m_panel, TRUE);
    while (g_generation < 250) {
        DrawGraph(m_panel, FALSE);
    }
    Scribble(m_panel);
    // The redraw has to restore points 0 to 249 and leave g_lastPoint on point 249; with any other
    // point the next step would start its segment in the wrong place and the pictures would
    // differ.
    DrawGraph(m_panel, TRUE);
    EXPECT_EQ(g_generation, 250);
    while (g_generation < 400) {
        DrawGraph(m_panel, FALSE);
    }
    plat::Surface withRepaint = Snapshot();
    EXPECT_EQ(DifferingPixels(stepsAlone, withRepaint), 0);
}

TEST_F(DrawGraphTest, EveryPenFontAndDcIsGoneAfterEachCall) {
    RunSelection(g_frequencies, 0.5f);
    size_t objects = plat::gdi::live_objects();
    size_t dcs = plat::gdi::live_dcs();
    g_generation = 1;
    DrawGraph(m_panel, TRUE);
    EXPECT_EQ(plat::gdi::live_objects(), objects);
    EXPECT_EQ(plat::gdi::live_dcs(), dcs);
    DrawGraph(m_panel, FALSE);
    EXPECT_EQ(plat::gdi::live_objects(), objects);
    EXPECT_EQ(plat::gdi::live_dcs(), dcs);
    // A redraw this late replays 600 points, so a pen leaked per segment would show in the count.
    g_generation = 600;
    DrawGraph(m_panel, TRUE);
    EXPECT_EQ(plat::gdi::live_objects(), objects);
    EXPECT_EQ(plat::gdi::live_dcs(), dcs);
}

// The finished animation: axes, labels, titles and the whole red curve.
void FinishGraph(HWND panel, float s) {
    RunSelection(g_frequencies, s);
    g_generation = 1;
    DrawGraph(panel, TRUE);
    // Starting from 1, the loop makes 999 steps and draws points 1 to 999; each step must raise
    // g_generation or the loop would not end.
    while (g_generation < kGenerations) {
        DrawGraph(panel, FALSE);
    }
}

TEST_F(DrawGraphTest, FinishedGraphForOneHalf) {
    FinishGraph(m_panel, 0.5f);
    EXPECT_EQ(g_generation, 1000);
    // Point 999 is the last one: 191 * 999 / 1000 is 190.8, cut to 190, so the curve stops one
    // column before the plot's right edge at 228.
    EXPECT_EQ(g_lastPoint.x, 227);
    EXPECT_TRUE(matches_golden(Panel(), "graph_finished_s0_5"));
}

// Panels drawn from the same calls by another implementation of the platform's GDI: the same
// pixels but inside the two titles' boxes, whose glyphs come from other font files.
TEST_F(DrawGraphTest, FinishedGraphsMatchTheReferencePanels) {
    const struct {
        float s;
        const char* name;
    } panels[] = {{0.1f, "reference/panel_s0.1"},     {0.25f, "reference/panel_s0.25"},
                  {0.5f, "reference/panel_s0.5"},     {0.75f, "reference/panel_s0.75"},
                  {0.999f, "reference/panel_s0.999"}, {1.0f, "reference/panel_s1"}};
    // The boxes are left, top, right, bottom, and enclose the title cells: the y title starts at
    // row 55, and the x title ends at column 228 with its top at row 207.
    const plat::Rect yTitle{0, 50, 14, 110};
    const plat::Rect xTitle{180, 204, 232, kPanelH};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        // Clears the previous panel's curve, so that no frequency of it can end up in this one.
        g_frequencies = {};
        FinishGraph(m_panel, p.s);
        EXPECT_TRUE(matches_reference(Panel(), p.name, {yTitle, xTitle}));
    }
}

} // namespace
} // namespace morvane::test
