// platform/win32/tick_timer.cpp: SetTimer and KillTimer at the program's own period on Win32.
//
// Win32's SetTimer never ticks faster than every 10 ms (USER_TIMER_MINIMUM), and the curve's
// 1000 ticks of 6 ms would take 10 s. The program's timer runs on a timer queue instead, with
// the system clock at 1 ms while it runs, and its ticks are posted WM_TIMER messages.
// Implemented:  [x] one window timer at any period from 1 ms, due first one period after it is set
//               [x] at most one WM_TIMER pending: late ticks merge, never made up
//               [x] the same window and id replace the running timer (due again from now)
//               [x] KillTimer stops it; a tick already posted still arrives, as on Win32
// Left out:  [ ] a second timer at once and timer procedures: those go to Win32's SetTimer
// Depends on: <windows.h> (timer queues, a message hook), winmm (timeBeginPeriod)
#include "platform/win32/win16.h"

// After <windows.h>, which it needs.
#include <mmsystem.h>

// This file is what the program's SetTimer and KillTimer mean; here they are USER32's own.
#undef SetTimer
#undef KillTimer

namespace {

struct TickTimer {
    HWND window = NULL;
    UINT_PTR id = 0;
    HANDLE timer = NULL;       // the timer-queue timer; NULL while stopped
    volatile LONG pending = 0; // 1 from the post of a tick until a message loop takes it
    HHOOK hook = NULL;
};
TickTimer g_tick;

// On the timer queue's thread; a tick that finds one pending merges into it.
void CALLBACK post_tick(void* context, BOOLEAN) {
    TickTimer* tick = static_cast<TickTimer*>(context);
    if (InterlockedExchange(&tick->pending, 1) == 0 &&
        !PostMessageA(tick->window, WM_TIMER, tick->id, 0)) {
        InterlockedExchange(&tick->pending, 0);
    }
}

// Sees every message that a loop of this thread takes, the message box's own loop included.
LRESULT CALLBACK note_tick_taken(int code, WPARAM removal, LPARAM message) {
    const MSG* m = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removal == PM_REMOVE && m->message == WM_TIMER &&
        m->hwnd == g_tick.window && m->wParam == g_tick.id) {
        InterlockedExchange(&g_tick.pending, 0);
    }
    return CallNextHookEx(NULL, code, removal, message);
}

void stop_tick() {
    if (g_tick.timer != NULL) {
        // Waits for a post under way, so that none comes after.
        DeleteTimerQueueTimer(NULL, g_tick.timer, INVALID_HANDLE_VALUE);
        g_tick.timer = NULL;
        timeEndPeriod(1);
    }
}

bool start_tick(HWND hwnd, UINT_PTR id, UINT milliseconds) {
    if (g_tick.hook == NULL) {
        g_tick.hook = SetWindowsHookExA(WH_GETMESSAGE, note_tick_taken, NULL, GetCurrentThreadId());
        if (g_tick.hook == NULL) {
            return false;
        }
    }
    stop_tick();
    if (g_tick.window != hwnd || g_tick.id != id) {
        g_tick.pending = 0; // a tick still queued for another timer is no longer ours to watch
    }
    g_tick.window = hwnd;
    g_tick.id = id;
    const DWORD period = milliseconds > 0 ? milliseconds : 1;
    timeBeginPeriod(1);
    if (!CreateTimerQueueTimer(&g_tick.timer, NULL, post_tick, &g_tick, period, period,
                               WT_EXECUTEINTIMERTHREAD)) {
        g_tick.timer = NULL;
        timeEndPeriod(1);
        return false;
    }
    return true;
}

} // namespace

UINT_PTR Win16SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc) noexcept {
    const bool free = g_tick.timer == NULL || (g_tick.window == hwnd && g_tick.id == id);
    if (hwnd == NULL || proc != NULL || !free) {
        return SetTimer(hwnd, id, milliseconds, proc);
    }
    return start_tick(hwnd, id, milliseconds) ? 1 : 0;
}

BOOL Win16KillTimer(HWND hwnd, UINT_PTR id) noexcept {
    if (g_tick.timer == NULL || g_tick.window != hwnd || g_tick.id != id) {
        return KillTimer(hwnd, id);
    }
    stop_tick();
    return TRUE;
}
