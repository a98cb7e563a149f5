// platform/user/timers.cpp: SetTimer, KillTimer and the WM_TIMER messages of the loop.
// Implemented:  [x] window timers keyed by (window, id); the same key replaces a running timer
//                   (new period, due again from now)
//               [x] at most one WM_TIMER per timer at a time: late ticks merge, never made up
//               [x] a timer procedure, called by DispatchMessage (only the one SetTimer was given:
//                   a posted WM_TIMER's lParam is the poster's to choose)
//               [x] deadlines in absolute microseconds of the backend's clock
//               [x] a count of live timers (user.h), for checks
// Left out (failure value, reported once):  [ ] timers without a window (hwnd NULL)
// Depends on: backend/backend.h (now_us)
#include "platform/diag.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

#include <algorithm>
#include <vector>

namespace plat::user {

namespace {

struct TimerRec {
    Handle window = 0;
    UINT id = 0;
    uint64_t period_us = 0;
    uint64_t due_us = 0;
    TIMERPROC proc = nullptr;
};
std::vector<TimerRec> g_timers; // in the order they were set: the first of equal dues wins

// A period of 0 would make a timer due on every pass of the loop.
constexpr uint64_t kMinPeriodUs = 1000;

} // namespace

bool take_due_timer(MSG& msg, uint64_t now_us) {
    auto due =
        std::min_element(g_timers.begin(), g_timers.end(),
                         [](const TimerRec& a, const TimerRec& b) { return a.due_us < b.due_us; });
    if (due == g_timers.end() || due->due_us > now_us) {
        return false;
    }
    // Late ticks merge: a tick taken late is the only one for all the periods it missed.
    uint64_t next = due->due_us + due->period_us;
    due->due_us = next > now_us ? next : now_us + due->period_us;
    msg = {to_hwnd(due->window), WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), 0, {0, 0}};
    return true;
}

bool timer_has_proc(Handle window, UINT id, TIMERPROC proc) {
    return proc && std::any_of(g_timers.begin(), g_timers.end(), [&](const TimerRec& t) {
               return t.window == window && t.id == id && t.proc == proc;
           });
}

uint64_t next_timer_deadline() {
    uint64_t deadline = UINT64_MAX;
    for (const TimerRec& t : g_timers) {
        deadline = std::min(deadline, t.due_us);
    }
    return deadline;
}

size_t live_timers() {
    return g_timers.size();
}

void kill_timers_of(Handle handle) {
    std::erase_if(g_timers, [handle](const TimerRec& t) { return t.window == handle; });
}

void clear_timers() {
    g_timers.clear();
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC proc) noexcept {
    if (!hwnd) {
        unsupported("SetTimer: a timer without a window");
        return 0;
    }
    WindowRec* w = lookup_window(hwnd);
    if (!w || w->remote || w->destroying || !has_backend()) {
        return 0;
    }
    uint64_t period = std::max<uint64_t>(uint64_t{milliseconds} * 1000, kMinPeriodUs);
    TimerRec rec{w->self, id, period, backend().now_us() + period, proc};
    auto same = std::find_if(g_timers.begin(), g_timers.end(), [&](const TimerRec& t) {
        return t.window == rec.window && t.id == id;
    });
    if (same != g_timers.end()) {
        *same = rec;
    } else {
        g_timers.push_back(rec);
    }
    // Nonzero on success, also for id 0.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!w) {
        return FALSE;
    }
    auto n = std::erase_if(g_timers,
                           [&](const TimerRec& t) { return t.window == w->self && t.id == id; });
    return n ? TRUE : FALSE;
}
