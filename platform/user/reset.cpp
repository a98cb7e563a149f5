// platform/user/reset.cpp: a clean slate between tests (plat::user::reset).
// Implemented:  [x] every window destroyed (WM_DESTROY still sent), timers killed, every class
//                   removed (the predefined ones too: the next start-up registers them), queue
//                   and key state cleared
//               [x] every other field of the USER state made afresh (focus, capture, the
//                   system-modal window, the host's focus, a character still to be swallowed)
// Depends on: the other files of user/
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

#include <algorithm>
#include <utility>

namespace plat::user {

void reset() {
    UserState& s = state();
    while (!s.z_order.empty()) {
        Handle top = s.z_order.back();
        if (!DestroyWindow(to_hwnd(top))) {
            std::erase(s.z_order, top);
        }
    }
    forget_proxies();
    clear_timers();
    clear_queue();
    clear_key_state();
    forget_accessible_reports();
    // A fresh state, field by field, so that none added later is forgotten here. The window
    // table carries over: its generations must go on so that a handle from before stays stale.
    UserState fresh;
    fresh.windows = std::move(s.windows);
    s = std::move(fresh);
}

} // namespace plat::user
