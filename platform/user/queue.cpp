// platform/user/queue.cpp: the message queue and the loop: GetMessage, PostMessage,
// PostQuitMessage, SendMessage, TranslateMessage, DispatchMessage, GetKeyState.
// Implemented:  [x] one next_message() for GetMessage and every modal loop: posted and input
//                   messages in arrival order, then paints, then due timers; with nothing to
//                   do it presents and blocks until the next input, timer deadline or
//                   present held back by the frame interval
//               [x] WM_CHAR from TranslateMessage for the control character a key stroke
//                   carries (a printable one comes from the host's text input, as a Char
//                   event of its own: never a second WM_CHAR for one stroke)
//               [x] GetKeyState: shift and control from the input being processed
// Left out (failure value, reported once):  [ ] GetMessage with a window or message filter
//               [ ] PeekMessage, message hooks
// Depends on: user/input.cpp (events into messages), user/present.cpp, user/timers.cpp,
//             backend/backend.h (wait_input, now_us)
#include "platform/diag.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

#include <bitset>
#include <deque>

namespace plat::user {

namespace {

std::deque<Queued> g_queue;
std::optional<int> g_quit_code;

struct KeyState {
    bool shift = false;
    bool ctrl = false;
    std::bitset<256> down;
    // The WM_KEYDOWN last taken from the queue, so TranslateMessage finds its control
    // character.
    MSG key_msg{};
    uint8_t key_ch = 0;
};
KeyState g_keys;

void note_input(const Queued& q) {
    g_keys.shift = q.shift;
    g_keys.ctrl = q.ctrl;
    WPARAM vk = q.msg.wParam & 0xFF;
    if (q.msg.message == WM_KEYDOWN) {
        g_keys.down.set(vk);
        g_keys.key_msg = q.msg;
        g_keys.key_ch = q.ch;
    } else if (q.msg.message == WM_KEYUP) {
        g_keys.down.reset(vk);
    }
}

bool take_queued(MSG& msg) {
    if (g_queue.empty()) {
        return false;
    }
    Queued q = g_queue.front();
    g_queue.pop_front();
    if (q.input) {
        note_input(q);
    }
    msg = q.msg;
    return true;
}

DWORD now_ms() {
    return static_cast<DWORD>(backend().now_us() / 1000);
}

} // namespace

void queue_message(const Queued& q) {
    g_queue.push_back(q);
}

void purge_messages_of(Handle handle) {
    HWND hwnd = to_hwnd(handle);
    std::erase_if(g_queue, [hwnd](const Queued& q) { return q.msg.hwnd == hwnd; });
}

void clear_queue() {
    g_queue.clear();
    g_quit_code.reset();
}

void clear_key_state() {
    g_keys = {};
}

bool take_ready_message(MSG& msg) {
    if (take_queued(msg) || take_paint(msg) || take_due_timer(msg, backend().now_us())) {
        msg.time = now_ms();
        return true;
    }
    return false;
}

bool next_message_until(MSG& msg, uint64_t deadline_us) {
    for (;;) {
        if (take_ready_message(msg)) {
            return true;
        }
        present_dirty_surfaces(); // only now: never a half-painted frame
        if (deadline_us != UINT64_MAX && backend().now_us() >= deadline_us) {
            return false;
        }
        uint64_t wake = std::min(next_timer_deadline(), deadline_us);
        wake = std::min(wake, next_present_deadline(wake));
        if (InputEvent ev; backend().wait_input(wake, ev)) {
            queue_input(ev);
        }
    }
}

void next_message(MSG& msg) {
    while (!next_message_until(msg, UINT64_MAX)) {
    }
}

bool dispatch_pending() {
    bool any = false;
    MSG msg;
    while (take_ready_message(msg)) {
        any = true;
        if (msg.message == WM_QUIT) {
            g_quit_code = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    present_dirty_surfaces();
    return any;
}

bool run_until(uint64_t t_us) {
    MSG msg;
    while (next_message_until(msg, t_us)) {
        if (msg.message == WM_QUIT) {
            g_quit_code = static_cast<int>(msg.wParam);
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

std::optional<int> quit_code() {
    return g_quit_code;
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

// A call it cannot serve ends the caller's loop (FALSE) rather than spin it: the 16-bit
// interface knows no error result, and `while (GetMessage(...))` must not run for ever.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) noexcept {
    if (!msg) {
        return FALSE;
    }
    if (!has_backend() || hwnd || first || last) {
        if (hwnd || first || last) {
            unsupported("GetMessage: a window or message filter");
        }
        *msg = MSG{};
        msg->message = WM_QUIT;
        return FALSE;
    }
    next_message(*msg);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (hwnd) {
        WindowRec* w = lookup_window(hwnd);
        if (!w || w->remote || w->destroying) {
            return FALSE;
        }
    }
    Queued q;
    q.msg = {hwnd, message, wParam, lParam, 0, {0, 0}};
    queue_message(q);
    return TRUE;
}

void PostQuitMessage(int exitCode) noexcept {
    PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!w || w->remote || !w->proc) {
        return 0;
    }
    return w->proc(hwnd, message, wParam, lParam);
}

BOOL TranslateMessage(const MSG* msg) noexcept {
    if (!msg || msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    const MSG& k = g_keys.key_msg;
    if (k.hwnd != msg->hwnd || k.wParam != msg->wParam || g_keys.key_ch == 0) {
        return FALSE;
    }
    // The character comes next, before any later input (a key's WM_KEYUP follows it).
    Queued q;
    q.msg = {msg->hwnd, WM_CHAR, g_keys.key_ch, 1, msg->time, {0, 0}};
    q.input = true;
    q.shift = g_keys.shift;
    q.ctrl = g_keys.ctrl;
    g_queue.push_front(q);
    g_keys.key_ch = 0;
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) noexcept {
    if (!msg) {
        return 0;
    }
    if (msg->message == WM_TIMER && msg->lParam) {
        // Anyone can post a WM_TIMER with any lParam: only a procedure of a live timer is called.
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        WindowRec* w = lookup_window(msg->hwnd);
        if (w && IsWindow(msg->hwnd) &&
            timer_has_proc(w->self, static_cast<UINT>(msg->wParam), proc)) {
            proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), msg->time);
        }
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

short GetKeyState(int virtualKey) noexcept {
    bool down;
    switch (virtualKey) {
    case VK_SHIFT:
        down = g_keys.shift;
        break;
    case VK_CONTROL:
        down = g_keys.ctrl;
        break;
    default:
        down = virtualKey >= 0 && virtualKey < 256 && g_keys.down.test(virtualKey);
    }
    return down ? static_cast<short>(0x8000) : 0;
}
