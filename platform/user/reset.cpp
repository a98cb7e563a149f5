// platform/user/reset.cpp: a clean slate between tests (plat::user::reset).
// Implemented:  [x] every window destroyed (WM_DESTROY still sent), timers killed, classes but
//                   the predefined ones removed, queue, focus, capture and key state cleared
// Depends on: the other files of user/
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

#include <algorithm>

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
    std::erase_if(s.classes, [](const ClassRec& c) { return !c.predefined; });
    s.focus = 0;
    s.capture = 0;
    s.sys_modal = 0;
}

} // namespace plat::user
