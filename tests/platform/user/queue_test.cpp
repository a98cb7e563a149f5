// tests/platform/user/queue_test.cpp: what GetMessage takes, in which order, and the loop's
// helpers.
#include "tests/platform/user/user_fixture.h"

namespace morvane::test {
namespace {

using Queue = UserTest;

// Checks which message the loop takes next when several kinds are waiting: posted ones, then
// paints, then timers, with quit and keyboard input fitted in between. Tests either call
// GetMessage themselves or let dispatch_pending and run_until pump, then read the fixture's log.
// Time is the backend's virtual clock in microseconds, which moves when something waits on it.
// Presenting belongs to the same order, since a frame goes to the host once no message is left.
TEST_F(Queue, PostedBeforePaintBeforeTimer) {
    HWND w = popup({0, 0, 4, 4});
    ASSERT_TRUE(w);
    ASSERT_TRUE(SetTimer(w, 7, 1, nullptr));
    plat::InputEvent ignored;
    // Waiting on the backend directly moves the clock to 5 ms, past the 1 ms timer, without the
    // loop taking anything. The messages posted next are therefore the newest work and still come
    // out first.
    hb().wait_input(5000, ignored); // the timer is overdue, the window unpainted
    ASSERT_TRUE(PostMessage(w, WM_USER, 1, 0));
    ASSERT_TRUE(PostMessage(w, WM_USER, 2, 0));
    log.clear();
    EXPECT_TRUE(plat::user::dispatch_pending());
    using P = std::pair<HWND, UINT>;
    EXPECT_EQ(seen({WM_USER, WM_PAINT, WM_TIMER}),
              (std::vector<P>{{w, WM_USER}, {w, WM_USER}, {w, WM_PAINT}, {w, WM_TIMER}}));
    // Posted messages lead the log, so its first two entries show that they keep the order of
    // posting.
    EXPECT_EQ(log[0].wParam, 1u);
    EXPECT_EQ(log[1].wParam, 2u);
}

TEST_F(Queue, ParentsPaintBeforeChildrenAndFrontWindowsFirst) {
    HWND back = popup({0, 0, 10, 10});
    // Created later, so it is in front of `back`; the two do not overlap, which leaves stacking
    // alone to decide who paints first.
    HWND front = popup({20, 0, 30, 10});
    HWND kid = child(back, 1, {1, 1, 4, 4});
    HWND grandkid = child(kid, 2, {0, 0, 2, 2});
    HWND sibling = child(back, 3, {5, 5, 8, 8});
    log.clear();
    plat::user::dispatch_pending();
    using P = std::pair<HWND, UINT>;
    // The walk goes depth first: the grandchild is painted before its parent's sibling, not after
    // all direct children.
    EXPECT_EQ(seen({WM_PAINT}), (std::vector<P>{{front, WM_PAINT},
                                                {back, WM_PAINT},
                                                {kid, WM_PAINT},
                                                {grandkid, WM_PAINT},
                                                {sibling, WM_PAINT}}));
}

TEST_F(Queue, QuitEndsGetMessageWithItsCode) {
    HWND w = popup({0, 0, 4, 4});
    PostMessage(w, WM_USER, 0, 0);
    PostQuitMessage(42);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    // The window has not been painted yet, so the quit also comes ahead of a pending WM_PAINT,
    // though after the message posted before it.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 42u);
}

TEST_F(Queue, RunUntilStopsAtQuitAndKeepsItsCode) {
    HWND w = popup({0, 0, 4, 4});
    on[WM_TIMER] = [](HWND, WPARAM, LPARAM) -> LRESULT {
        PostQuitMessage(5);
        return 0;
    };
    SetTimer(w, 0, 10, nullptr);
    // FALSE means the run ended by quitting. The clock stays at the timer's 10 ms instead of going
    // on to the one second limit.
    EXPECT_FALSE(plat::user::run_until(1'000'000));
    EXPECT_EQ(plat::user::quit_code(), 5);
    EXPECT_EQ(hb().now_us(), 10'000u);
}

TEST_F(Queue, TranslateMessageMakesTheCharacterComeBeforeTheKeyUp) {
    HWND w = popup({0, 0, 4, 4});
    ASSERT_EQ(SetFocus(w), nullptr);
    // The second argument holds Shift, hence the character 'A' below; without it the same key
    // would give 'a'.
    hb().key('A', true);
    hb().advance_by(1000);
    short shift_during_key = 0;
    on[WM_KEYDOWN] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        // Read inside the handler, as the state belongs to the message being processed. A key that
        // is down sets the top bit, which makes the short negative.
        shift_during_key = GetKeyState(VK_SHIFT);
        return 0;
    };
    log.clear();
    plat::user::run_until(1000);
    using P = std::pair<HWND, UINT>;
    EXPECT_EQ(seen({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<P>{{w, WM_KEYDOWN}, {w, WM_CHAR}, {w, WM_KEYUP}}));
    ASSERT_EQ(count(w, WM_CHAR), 1u);
    for (const Logged& l : log) {
        if (l.message == WM_CHAR) {
            EXPECT_EQ(l.wParam, static_cast<WPARAM>('A'));
        }
        if (l.message == WM_KEYDOWN) {
            EXPECT_EQ(l.wParam, static_cast<WPARAM>('A'));
        }
    }
    EXPECT_LT(shift_during_key, 0) << "shift is down while the key is processed";
}

TEST_F(Queue, SendMessageCallsTheProcedureAtOnce) {
    HWND w = popup({0, 0, 4, 4});
    on[WM_USER] = [](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        return static_cast<LRESULT>(wParam) * 2;
    };
    // No loop runs here: the handler's 21 * 2 comes straight back as the return value.
    EXPECT_EQ(SendMessage(w, WM_USER, 21, 0), 42);
}

TEST_F(Queue, TheIdleLoopPresentsOnceAndWaitsOnce) {
    HWND w = popup({0, 0, 3, 2});
    on[WM_PAINT] = paint_with(RGB(0, 0, 0));
    uint64_t waits = hb().waits();
    EXPECT_TRUE(plat::user::run_until(50'000));
    // Paint and present are done before the loop waits, so a single wait covers the time up to 50
    // ms.
    EXPECT_EQ(hb().waits(), waits + 1);
    plat::Surface shown = presented(w);
    EXPECT_TRUE(expect_art(shown.view(), "###"
                                         "###"));
}

TEST_F(Queue, AFrameIsPresentedOnlyWhenTheQueueIsIdle) {
    HWND w = popup({0, 0, 2, 1});
    ValidateRect(w, nullptr);
    // Starts as true so that the test fails if the second message never reaches the handler.
    bool presented_between = true;
    on[WM_USER] = [&](HWND hwnd, WPARAM wParam, LPARAM) -> LRESULT {
        HDC hdc = GetDC(hwnd);
        RECT r{static_cast<LONG>(wParam), 0, static_cast<LONG>(wParam) + 1, 1};
        ink(hdc, r, RGB(0, 0, 0));
        ReleaseDC(hwnd, hdc);
        if (wParam == 1) {
            // By now the first message has drawn its pixel; a null result means the host has been
            // given no frame yet.
            presented_between = hb().presented(plat::user::surface_of(hwnd)) != nullptr;
        }
        return 0;
    };
    PostMessage(w, WM_USER, 0, 0);
    PostMessage(w, WM_USER, 1, 0);
    plat::user::dispatch_pending();
    EXPECT_FALSE(presented_between);
    plat::Surface shown = presented(w);
    EXPECT_TRUE(expect_art(shown.view(), "##"));
}

// A refusal ends a `while (GetMessage(...))` loop instead of spinning it.
TEST_F(Queue, FilteredGetMessageIsRefusedAndEndsTheLoop) {
    HWND w = popup({0, 0, 2, 2});
    PostMessage(w, WM_USER, 1, 0);
    MSG msg;
    // Filtering by window is refused even though a matching message waits. WM_QUIT is written to
    // msg, so a caller looking there sees an end too.
    EXPECT_EQ(GetMessage(&msg, w, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), FALSE);
    // The two refused calls add just one to the count between them.
    EXPECT_EQ(unsupported_since_setup(), 1u);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE); // the posted message is still there
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
}

} // namespace
} // namespace morvane::test
