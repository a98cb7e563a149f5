// tests/platform/user/timers_test.cpp: SetTimer and KillTimer on the virtual clock.
#include "tests/platform/user/user_fixture.h"

namespace morvane::test {
namespace {

using Timers = UserTest;

// Runs SetTimer and KillTimer against a clock that moves only by waiting, so tick times can be
// compared exactly. Periods are given in milliseconds, while run_until takes an absolute time in
// microseconds and the log stamps messages in the same unit. This helper picks the stamps of the
// WM_TIMER entries in log order; other tests count handler or procedure calls instead.
std::vector<uint64_t> tick_times(const std::vector<Logged>& log) {
    std::vector<uint64_t> out;
    for (const Logged& l : log) {
        if (l.message == WM_TIMER) {
            out.push_back(l.at_us);
        }
    }
    return out;
}

TEST_F(Timers, AThousandTicksOfSixMillisecondsTakeSixSecondsAndOneWaitEach) {
    HWND w = popup({0, 0, 2, 2});
    int ticks = 0;
    on[WM_TIMER] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        // Tick 1000 falls at 1000 * 6 ms, exactly the end of the run, so no further wait is needed
        // to reach it and the count stays at one a tick.
        if (++ticks == 1000) {
            KillTimer(hwnd, 0);
        }
        return 0;
    };
    ASSERT_NE(SetTimer(w, 0, 6, nullptr), 0u);
    plat::user::dispatch_pending(); // the first paint, before the clock runs
    uint64_t waits = hb().waits();
    EXPECT_TRUE(plat::user::run_until(6'000'000));
    EXPECT_EQ(ticks, 1000);
    EXPECT_EQ(hb().now_us(), 6'000'000u);
    EXPECT_EQ(hb().waits() - waits, 1000u);
}

TEST_F(Timers, SettingTheSameTimerAgainReplacesIt) {
    HWND w = popup({0, 0, 2, 2});
    SetTimer(w, 0, 10, nullptr);
    hb().advance_by(4000);
    plat::user::run_until(4000);
    SetTimer(w, 0, 10, nullptr); // due again from now, not doubled
    EXPECT_EQ(plat::user::live_timers(), 1u);
    log.clear();
    plat::user::run_until(40'000);
    // Set again at 4 ms, the timer is due at 14 ms. Had the first setting survived, there would be
    // a tick at 10 ms; the one at 44 ms lies past the end.
    EXPECT_EQ(tick_times(log), (std::vector<uint64_t>{14'000, 24'000, 34'000}));
}

TEST_F(Timers, LateTicksMergeAndAreNotMadeUp) {
    HWND w = popup({0, 0, 2, 2});
    bool slow = true;
    on[WM_TIMER] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        if (slow) { // one handler that takes 50 ms
            slow = false;
            plat::InputEvent ignored;
            // Waits on the backend, not through the loop, so the clock goes from 6 to 56 ms while
            // no tick can be taken. Those due at 12, 18 and so on up to 54 ms become a single late
            // one.
            plat::backend().wait_input(plat::backend().now_us() + 50'000, ignored);
        }
        return 0;
    };
    SetTimer(w, 3, 6, nullptr);
    plat::user::run_until(70'000);
    // Taken at 6 ms and (late) at 56 ms; the next is due a period after that, at 62 ms.
    EXPECT_EQ(tick_times(log), (std::vector<uint64_t>{6'000, 56'000, 62'000, 68'000}));
}

TEST_F(Timers, KillTimerStopsOnlyThatTimer) {
    HWND w = popup({0, 0, 2, 2});
    SetTimer(w, 1, 10, nullptr);
    SetTimer(w, 2, 10, nullptr);
    EXPECT_EQ(plat::user::live_timers(), 2u);
    EXPECT_TRUE(KillTimer(w, 1));
    // The first call has already removed the timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(w, 1));
    EXPECT_EQ(plat::user::live_timers(), 1u);
    plat::user::run_until(25'000);
    std::vector<WPARAM> ids;
    for (const Logged& l : log) {
        if (l.message == WM_TIMER) {
            ids.push_back(l.wParam);
        }
    }
    // Within 25 ms the surviving timer ticks at 10 and 20 ms.
    EXPECT_EQ(ids, (std::vector<WPARAM>{2, 2}));
}

TEST_F(Timers, ATimerProcedureIsCalledByDispatchMessage) {
    // A lambda that captures nothing is needed to convert to a plain function pointer, so the
    // counter is static and must be zeroed for each run of the test.
    static int calls;
    calls = 0;
    HWND w = popup({0, 0, 2, 2});
    SetTimer(w, 9, 5,
             [](HWND, UINT message, UINT id, DWORD) { calls += message == WM_TIMER && id == 9; });
    plat::user::run_until(10'000);
    // Ticks at 5 and 10 ms: one due exactly at the end of the run still counts.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(count(w, WM_TIMER), 0u);
}

TEST_F(Timers, AStaleOrMissingWindowGetsNoTimer) {
    HWND w = popup({0, 0, 2, 2});
    DestroyWindow(w);
    EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
    EXPECT_FALSE(KillTimer(w, 1));
    EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), 0u); // a thread timer: not offered
}

TEST_F(Timers, DispatchMessageCallsOnlyATimerProcedureSetTimerWasGiven) {
    static int calls;
    calls = 0;
    HWND w = popup({0, 0, 2, 2});
    TIMERPROC proc = [](HWND, UINT, UINT, DWORD) { ++calls; };
    // The loop is never run in this test, so calls can come only from the messages built by hand
    // below.
    SetTimer(w, 4, 5, proc);
    // A posted WM_TIMER's lParam is whatever the poster put there: no procedure to call.
    struct Case {
        const char* name;
        UINT id;
        LPARAM lParam;
    };
    // Each case gets one half of the pair wrong: the right id with a foreign address, or the right
    // address with an id that has no timer.
    const Case kCases[] = {
        {"an address that is no procedure", 4, 0x1234},
        {"the procedure under another id", 5, reinterpret_cast<LPARAM>(proc)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MSG forged{w, WM_TIMER, c.id, c.lParam, 0, {0, 0}};
        EXPECT_EQ(DispatchMessage(&forged), 0);
    }
    EXPECT_EQ(calls, 0);
    MSG real{w, WM_TIMER, 4, reinterpret_cast<LPARAM>(proc), 0, {0, 0}};
    DispatchMessage(&real);
    EXPECT_EQ(calls, 1);
    // With the timer gone, the id and address in `real` match nothing any more, so the same
    // message that called the procedure before now does not.
    KillTimer(w, 4);
    DispatchMessage(&real); // taken before KillTimer, dispatched after
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace morvane::test
