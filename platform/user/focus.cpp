// platform/user/focus.cpp: SetFocus, GetFocus, BringWindowToTop, SetSysModalWindow.
// Implemented:  [x] WM_KILLFOCUS to the old focus, then WM_SETFOCUS to the new one
//               [x] BringWindowToTop: a top-level surface raised, a child above its siblings,
//                   another instance's window raised through the instance channel
//               [x] the host's keyboard focus moved with ours between top-level surfaces
//               [x] SetSysModalWindow as a desktop can have it: the window's surface becomes
//                   topmost and keeps the keyboard focus; other top-level windows of ours, but
//                   message boxes, get no input while it exists
// Left out:  [ ] activation messages (WM_ACTIVATE)  [ ] shutting out other programs' windows
// Depends on: backend/backend.h (surfaces), backend/window_manager.h (the host's focus),
//             instance/instance.h (raise_remote)
#include "platform/backend/window_manager.h"
#include "platform/instance/instance.h"
#include "platform/user/user_internal.h"

#include <algorithm>

namespace plat::user {

void drop_focus_of(Handle handle) {
    UserState& s = state();
    if (s.focus == handle) {
        s.focus = 0; // the window is going: nobody is told
    }
    if (s.capture == handle) {
        s.capture = 0;
    }
    if (s.sys_modal == handle) {
        s.sys_modal = 0;
    }
}

void follow_focus_on_host() {
    UserState& s = state();
    WindowRec* top = top_level_of(lookup_window(s.focus));
    WindowManager* wm = has_backend() ? backend().window_manager() : nullptr;
    if (!top || top->remote || top->surface == 0 || top->surface == s.host_focus || !wm) {
        return;
    }
    s.host_focus = top->surface;
    wm->focus_surface(top->surface);
}

void make_topmost(WindowRec& top) {
    if (top.topmost || !has_backend() || top.surface == 0) {
        return;
    }
    backend().set_topmost(top.surface, true);
    top.topmost = true;
    backend().raise_surface(top.surface);
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

namespace {

bool may_take_focus(WindowRec* w) {
    WindowRec* top = top_level_of(w);
    if (!top || top->remote || top_level_blocked(*top)) {
        return false;
    }
    for (WindowRec* c = w; c; c = lookup_window(c->parent)) {
        if (!c->enabled || c->destroying) {
            return false;
        }
    }
    return true;
}

void raise_in_z_order(std::vector<Handle>& order, Handle handle) {
    if (std::erase(order, handle)) {
        order.push_back(handle);
    }
}

} // namespace

HWND SetFocus(HWND hwnd) noexcept {
    UserState& s = state();
    HWND old = s.focus ? to_hwnd(s.focus) : nullptr;
    Handle handle = 0;
    if (hwnd) {
        WindowRec* w = lookup_window(hwnd);
        if (!w || !may_take_focus(w)) {
            return nullptr;
        }
        handle = w->self;
    }
    if (handle == s.focus) {
        return old;
    }
    if (old) {
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    // The old focus's handler may have destroyed the new one.
    if (handle && !IsWindow(hwnd)) {
        s.focus = 0;
        return old;
    }
    s.focus = handle;
    follow_focus_on_host();
    if (handle) {
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() noexcept {
    Handle focus = state().focus;
    return focus && lookup_window(focus) ? to_hwnd(focus) : nullptr;
}

BOOL BringWindowToTop(HWND hwnd) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!w || w->destroying) {
        return FALSE;
    }
    if (w->remote) {
        return instance::raise_remote(w->class_name.c_str()) ? TRUE : FALSE;
    }
    if (WindowRec* p = lookup_window(w->parent)) {
        raise_in_z_order(p->children, w->self);
        invalidate(*w, {0, 0, w->rect.width(), w->rect.height()}, true);
        return TRUE;
    }
    raise_in_z_order(state().z_order, w->self);
    if (has_backend()) {
        backend().raise_surface(w->surface);
    }
    return TRUE;
}

HWND SetSysModalWindow(HWND hwnd) noexcept {
    UserState& s = state();
    HWND previous = s.sys_modal ? to_hwnd(s.sys_modal) : nullptr;
    if (!hwnd) {
        s.sys_modal = 0;
        return previous;
    }
    WindowRec* w = lookup_window(hwnd);
    if (!w || w->remote || w->destroying || w->parent) {
        return nullptr;
    }
    s.sys_modal = w->self;
    make_topmost(*w);
    raise_in_z_order(s.z_order, w->self);
    if (!is_ancestor_or_self(w->self, s.focus)) {
        SetFocus(hwnd);
    }
    return previous;
}
