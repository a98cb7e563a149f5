// tests/platform/user/input_test.cpp: mouse and key routing, capture, focus and the
// system-modal window.
#include "tests/platform/user/user_fixture.h"

namespace morvane::test {
namespace {

using Input = UserTest;
using P = std::pair<HWND, UINT>;

// Scripts mouse and key events on the headless backend, runs the message loop, and checks from the
// fixture's log which window got which message and at what point. Tests settle their windows and
// clear the log before the input under test, so that messages from the setup are not counted.
class InputRun : public UserTest {
protected:
    // Moves the script on by a millisecond and runs the loop for one, so a test can script and run
    // several times in turn.
    void run_script() {
        hb().advance_by(1000);
        plat::user::run_until(hb().now_us() + 1000);
    }
    // The mouse messages' (x, y) from lParam, in order.
    std::vector<std::pair<int, int>> mouse_points(HWND hwnd) const {
        std::vector<std::pair<int, int>> out;
        for (const Logged& l : log) {
            // The range takes in moves, left presses and left releases, whose message numbers are
            // adjacent.
            if (l.hwnd == hwnd && l.message >= WM_MOUSEMOVE && l.message <= WM_LBUTTONUP) {
                // The halves of lParam are signed. While the mouse is held by a window, a point
                // above or left of it is negative, and without the cast -5 would read as 65531.
                out.emplace_back(static_cast<int16_t>(LOWORD(l.lParam)),
                                 static_cast<int16_t>(HIWORD(l.lParam)));
            }
        }
        return out;
    }
};

TEST_F(InputRun, AClickGoesToTheDeepestWindowInItsClientCoordinates) {
    HWND top = popup({100, 100, 200, 200});
    HWND kid = child(top, 1, {10, 10, 60, 60});
    HWND grandkid = child(kid, 2, {5, 5, 15, 15});
    plat::user::dispatch_pending();
    log.clear();
    // The sums spell out the nesting: the origins of top, kid and grandkid, then the point (3, 4)
    // inside the last.
    hb().click({100 + 10 + 5 + 3, 100 + 10 + 5 + 4});
    // (50, 50) in top is (40, 40) in kid, past the grandkid's edge at 15. The next click, at (1,
    // 2), lies outside kid too.
    hb().click({100 + 50, 100 + 50});
    hb().click({100 + 1, 100 + 2});
    run_script();
    EXPECT_EQ(
        seen({WM_LBUTTONDOWN}),
        (std::vector<P>{{grandkid, WM_LBUTTONDOWN}, {kid, WM_LBUTTONDOWN}, {top, WM_LBUTTONDOWN}}));
    // The point appears twice because a click is a press and a release.
    EXPECT_EQ(mouse_points(grandkid), (std::vector<std::pair<int, int>>{{3, 4}, {3, 4}}));
    for (const Logged& l : log) {
        if (l.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(l.wParam, static_cast<WPARAM>(MK_LBUTTON));
        }
    }
}

TEST_F(InputRun, WhileTheButtonIsHeldTheMouseStaysWithItsWindow) {
    HWND top = popup({0, 0, 100, 100});
    HWND kid = child(top, 1, {10, 10, 20, 20});
    plat::user::dispatch_pending();
    log.clear();
    hb().mouse_down({12, 12});
    hb().mouse_move({50, 5});
    // Released outside the kid, yet the release is still the kid's; the move after it goes to the
    // window under the mouse.
    hb().mouse_up({50, 5});
    hb().mouse_move({50, 6});
    run_script();
    EXPECT_EQ(
        seen({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}),
        (std::vector<P>{
            {kid, WM_LBUTTONDOWN}, {kid, WM_MOUSEMOVE}, {kid, WM_LBUTTONUP}, {top, WM_MOUSEMOVE}}));
    // The kid starts at (10, 10), so (50, 5) on the screen is (40, -5) for it.
    EXPECT_EQ(mouse_points(kid), (std::vector<std::pair<int, int>>{{2, 2}, {40, -5}, {40, -5}}));
}

TEST_F(InputRun, ClicksOnDisabledWindowsAreDropped) {
    HWND top = popup({0, 0, 100, 100});
    HWND kid = child(top, 1, {10, 10, 20, 20}, WS_VISIBLE | WS_DISABLED);
    plat::user::dispatch_pending();
    log.clear();
    hb().click({12, 12});
    run_script();
    // Asked of every window in the log: the click is not handed to the enabled parent instead.
    EXPECT_TRUE(seen({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    // Now the other way round: the kid is enabled itself and its parent is not.
    EnableWindow(kid, TRUE);
    EnableWindow(top, FALSE);
    hb().click({12, 12});
    run_script();
    EXPECT_TRUE(seen({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty()) << "a disabled ancestor too";
}

TEST_F(InputRun, KeysGoToTheFocusWindow) {
    HWND top = popup({0, 0, 100, 100});
    HWND a = child(top, 1, {0, 0, 10, 10});
    HWND b = child(top, 2, {20, 0, 30, 10});
    SetFocus(a);
    log.clear();
    // Returns the window that had the focus. Both messages are in the log without a dispatch, the
    // loser's first.
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(seen({WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<P>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    EXPECT_EQ(GetFocus(), b);
    hb().key(VK_RETURN);
    run_script();
    EXPECT_EQ(count(b, WM_KEYDOWN), 1u);
    EXPECT_EQ(count(b, WM_KEYUP), 1u);
    EXPECT_EQ(count(a, WM_KEYDOWN), 0u);
}

TEST_F(InputRun, TheSystemModalWindowIsTopmostAndTheOnlyOneTakingInput) {
    HWND other = popup({0, 0, 50, 50});
    HWND modal = popup({200, 0, 250, 50});
    HWND other_kid = child(other, 1, {0, 0, 10, 10});
    SetFocus(other_kid);
    EXPECT_EQ(SetSysModalWindow(modal), nullptr);
    EXPECT_TRUE(hb().is_topmost(plat::user::surface_of(modal)));
    EXPECT_EQ(GetFocus(), modal) << "the keyboard focus goes with it";
    // Refused while another window is system-modal: the result is null and the focus stays where
    // it was.
    EXPECT_EQ(SetFocus(other_kid), nullptr);
    EXPECT_EQ(GetFocus(), modal);
    plat::user::dispatch_pending();
    log.clear();
    // One click on the blocked kid, one on the modal window, and a close request for the blocked
    // window; just the second may arrive.
    hb().click({5, 5});
    hb().click({205, 5});
    hb().close(plat::user::surface_of(other));
    run_script();
    EXPECT_EQ(seen({WM_LBUTTONDOWN, WM_CLOSE}), (std::vector<P>{{modal, WM_LBUTTONDOWN}}));
    // Destroying the modal window ends the mode without a further call.
    DestroyWindow(modal);
    hb().click({5, 5});
    run_script();
    EXPECT_EQ(count(other_kid, WM_LBUTTONDOWN), 1u) << "the others take input again";
}

TEST_F(Input, BringWindowToTopRaisesTheSurface) {
    HWND a = popup({0, 0, 10, 10});
    // Made later at the same place, so it starts out above the first.
    HWND b = popup({0, 0, 10, 10});
    ASSERT_TRUE(BringWindowToTop(a));
    std::vector<plat::SurfaceId> order = hb().surfaces_bottom_to_top();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back(), plat::user::surface_of(a));
    EXPECT_EQ(order.front(), plat::user::surface_of(b));
}

} // namespace
} // namespace morvane::test
