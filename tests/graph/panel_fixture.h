// tests/graph/panel_fixture.h: the graph panel as the program has it: a "static" SS_WHITERECT
// child of 256 x 220 in a popup window, on the headless backend, with a fresh curve state.
#pragma once

#include "graph/graph_state.h"
#include "platform/backend/headless.h"
#include "platform/diag.h"
#include "platform/start.h"
#include "platform/surface.h"
#include "platform/user/user.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace morvane::test {

class PanelTest : public ::testing::Test {
protected:
    static constexpr int kPanelX = 10;
    static constexpr int kPanelY = 12;
    static constexpr int kPanelW = 256;
    static constexpr int kPanelH = 220;

    void SetUp() override {
        plat::user::reset();
        plat::start_layer();
        plat::set_backend(std::make_unique<plat::HeadlessBackend>());
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "GraphTestHost";
        ASSERT_TRUE(RegisterClass(&wc));
        m_host = CreateWindow("GraphTestHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 260, 0, 0, 0,
                              nullptr);
        ASSERT_NE(m_host, nullptr);
        m_panel = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_WHITERECT, kPanelX, kPanelY,
                               kPanelW, kPanelH, m_host, reinterpret_cast<HMENU>(1002), 0, nullptr);
        ASSERT_NE(m_panel, nullptr);
        UpdateWindow(m_host);
        g_generation = 0;
        g_lastPoint = {0, 0};
        g_frequencies = {};
        m_unsupported = plat::unsupported_count();
    }

    // Nothing the graph asked for is a form of a call the layer leaves out.
    void TearDown() override {
        EXPECT_EQ(plat::unsupported_count(), m_unsupported);
        DestroyWindow(m_host);
        plat::user::reset();
    }

    // The panel's pixels in the popup's framebuffer.
    plat::PixelsView Panel() {
        plat::PixelsView all = plat::user::framebuffer_of(m_host)->view();
        return {all.row(kPanelY) + kPanelX, kPanelW, kPanelH, all.stride};
    }

    // A copy, to compare two states of the panel.
    plat::Surface Snapshot() {
        plat::Surface copy(kPanelW, kPanelH);
        plat::PixelsView from = Panel(), to = copy.view();
        for (int y = 0; y < kPanelH; ++y) {
            for (int x = 0; x < kPanelW; ++x) {
                to.row(y)[x] = from.at(x, y);
            }
        }
        return copy;
    }

    HWND m_host = nullptr;
    HWND m_panel = nullptr;
    size_t m_unsupported = 0;
};

} // namespace morvane::test
