// tests/platform/user/reset_test.cpp: a reset leaves nothing of the session before it.
#include "tests/platform/user/user_fixture.h"

namespace morvane::test {
namespace {

using Reset = UserTest;

plat::InputEvent typed(uint8_t ch) {
    plat::InputEvent ev;
    ev.kind = plat::InputKind::Char;
    ev.ch = ch;
    return ev;
}

// A session leaves the focus (ours and the host's), capture, a system-modal window, a timer, a
// posted message, a quit code, a key held and the character of a message box's closing key
// still to come; the next one, after a reset on a new backend, sees none of it.
TEST_F(Reset, LeavesNoStateBehind) {
    HWND top = popup({0, 0, 100, 60});
    HWND edit = child(top, 1000, {10, 10, 50, 30});
    SetFocus(edit);
    SetSysModalWindow(top);
    SetTimer(top, 1, 5, nullptr);
    hb().mouse_down({20, 20});
    plat::user::run_until(hb().now_us() + 1000);
    // Shift+Enter ends the box; a host that reports the '\r' apart from the key has not yet.
    hb().key(VK_RETURN, true);
    EXPECT_EQ(MessageBox(top, "Text", "Caption", MB_OK), IDOK);
    PostMessage(top, WM_USER, 0, 0);
    PostQuitMessage(3);
    plat::user::dispatch_pending();
    ASSERT_EQ(plat::user::quit_code(), 3);
    ASSERT_LT(GetKeyState(VK_SHIFT), 0);

    SetUp(); // as the next test starts: a reset, a new backend, the probe classes again
    log.clear();
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(plat::user::quit_code(), std::nullopt);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    HWND next = popup({0, 0, 100, 60});
    HWND next_edit = child(next, 1000, {10, 10, 50, 30});
    SetFocus(next_edit);
    EXPECT_EQ(hb().keyboard_focus(), plat::user::surface_of(next));
    hb().push(typed('\r'));
    hb().click({60, 20});
    plat::user::run_until(hb().now_us() + 10'000);
    EXPECT_EQ(count(next_edit, WM_CHAR), 1u) << "the old box's character is not swallowed now";
    EXPECT_EQ(count(next, WM_LBUTTONDOWN), 1u) << "no capture, no system-modal window";
    EXPECT_EQ(count(next, WM_TIMER) + count(next, WM_USER), 0u);
}

} // namespace
} // namespace morvane::test
