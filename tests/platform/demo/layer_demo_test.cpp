// The layer demo, WinMain and all, on the headless backend through run_program.
#include "platform/backend/headless.h"
#include "platform/entry.h"
#include "platform/start.h"
#include "platform/user/user.h"
#include "tools/layer-demo/layer_demo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using plat::HeadlessBackend;

// Runs the demo's entry function inside the test process on a headless backend and checks its
// window, its output and its exit code. run_demo hands control to one step each time the demo goes
// idle, so input is fed between stretches of the demo's own work. What a step reads from the live
// window is kept in the test's locals and compared after the program has ended. Clicks need screen
// points, so client rectangles are moved by the corner of kFrame.
plat::Point centre_on_screen(RECT client) {
    return {layer_demo::kFrame.left + (client.left + client.right) / 2,
            layer_demo::kFrame.top + (client.top + client.bottom) / 2};
}

// Runs the demo; each step runs when the demo waits with nothing to do.
int run_demo(std::vector<std::function<void(HeadlessBackend&)>> steps, HeadlessBackend** seen) {
    plat::user::reset();
    auto owned = std::make_unique<HeadlessBackend>(plat::Size{640, 480});
    // Ownership moves into run_program below, so the steps and the caller reach the backend
    // through this reference and *seen.
    HeadlessBackend& hb = *owned;
    *seen = &hb;
    size_t next = 0;
    hb.set_idle_handler([&] {
        if (next == steps.size()) {
            return false;
        }
        // The index advances before the step runs, so a step that lets the demo go idle again gets
        // the following step, not itself.
        steps[next++](hb);
        return true;
    });
    char arg0[] = "layer-demo";
    char* argv[] = {arg0, nullptr};
    plat::EntryOptions options;
    options.instance_channel = false;
    int rc = plat::run_program(layer_demo::DemoMain, std::move(owned), 1, argv, options);
    // The handler refers to steps and next, which end with this call, while the caller goes on
    // using the backend.
    hb.set_idle_handler(nullptr);
    return rc;
}

TEST(LayerDemo, OpensItsWindowTakesTextAndQuits) {
    HeadlessBackend* hb = nullptr;
    plat::Rect frame;
    uint32_t panel = 0;
    uint32_t face = 0;
    char text[32] = "";
    ::testing::internal::CaptureStdout();
    int rc =
        run_demo({
                     [&](HeadlessBackend& b) {
                         std::vector<plat::SurfaceId> surfaces = b.surfaces_bottom_to_top();
                         // A failed ASSERT leaves only this step; the next one still clicks Quit,
                         // so the demo can end.
                         ASSERT_EQ(surfaces.size(), 1u);
                         frame = b.frame_of(surfaces[0]).value_or(plat::Rect{});
                         plat::Surface screen = b.screen();
                         plat::Point p = centre_on_screen(layer_demo::kPanelRect);
                         panel = screen.at(p.x, p.y);
                         face = screen.at(layer_demo::kFrame.left + 5, layer_demo::kFrame.top + 5);
                         b.type_text("0.5");
                         b.click(centre_on_screen(layer_demo::kShowRect));
                     },
                     [&](HeadlessBackend& b) {
                         // The text has to be read before the click, because the window is gone
                         // once the demo has quit.
                         GetWindowText(GetDlgItem(layer_demo::MainWindow(), layer_demo::kIdEdit),
                                       text, sizeof text);
                         b.click(centre_on_screen(layer_demo::kQuitRect));
                     },
                 },
                 &hb);
    std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(rc, 0);
    EXPECT_EQ(frame, (plat::Rect{40, 30, 360, 230}));
    EXPECT_EQ(panel, 0xFFFFFFu);
    EXPECT_EQ(face, layer_demo::kBackground);
    EXPECT_STREQ(text, "0.5");
    EXPECT_EQ(out, "text: 0.5\n");
    EXPECT_EQ(layer_demo::MainWindow(), nullptr);
    EXPECT_TRUE(hb->surfaces_bottom_to_top().empty());
    plat::user::reset();
}

TEST(LayerDemo, SecondStartRaisesTheFirstAndEnds) {
    plat::user::reset();
    plat::start_layer();
    plat::set_backend(std::make_unique<HeadlessBackend>());
    ::testing::internal::CaptureStdout();
    // A non-null previous instance marks a second start; with no first window to raise, the demo
    // reports that it is alone.
    int rc = layer_demo::DemoMain(nullptr, reinterpret_cast<HINSTANCE>(uintptr_t{2}), nullptr, 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "second start: alone\n");
    EXPECT_EQ(rc, 0);
}

} // namespace
