// platform/user/window_info.cpp: what a window shows and tells: ShowWindow, EnableWindow,
// the rectangles, parent and child ids, and the window text.
// Implemented:  [x] ShowWindow (SW_HIDE hides; every other command shows, at the same size)
//               [x] GetClientRect, GetWindowRect (screen), GetParent, GetDlgItem, GetDlgCtrlID
//               [x] Get/SetWindowText(Length) through WM_GETTEXT / WM_SETTEXT /
//                   WM_GETTEXTLENGTH, so a control can answer for itself
//               [x] EnableWindow (WM_ENABLE; a disabled window loses the focus), IsWindowEnabled
// Left out:  [ ] minimised and maximised states (shown as normal)
// Depends on: user/paint.cpp (invalidation), user/focus.cpp, backend/backend.h
#include "platform/diag.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

using namespace plat;
using namespace plat::user;

namespace {

bool usable(WindowRec* w) {
    return w && !w->remote && !w->destroying;
}

void show_changed(WindowRec& w) {
    if (!w.parent) {
        if (has_backend()) {
            backend().show_surface(w.surface, w.visible);
        }
        if (w.visible) {
            invalidate(w, {0, 0, w.rect.width(), w.rect.height()}, true);
            present_whole(w);
        }
        return;
    }
    if (w.visible) {
        invalidate(w, {0, 0, w.rect.width(), w.rect.height()}, true);
    } else if (WindowRec* p = lookup_window(w.parent)) {
        invalidate(*p, w.rect, true); // what the child covered shows again
    }
}

} // namespace

BOOL ShowWindow(HWND hwnd, int command) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!usable(w)) {
        return FALSE;
    }
    bool was_visible = w->visible;
    bool visible = command != SW_HIDE;
    if (visible != was_visible) {
        w->visible = visible;
        show_changed(*w);
        SendMessage(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    }
    return was_visible ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!usable(w)) {
        return FALSE;
    }
    bool was_disabled = !w->enabled;
    if (was_disabled == !enable) {
        return was_disabled ? TRUE : FALSE;
    }
    w->enabled = enable != FALSE;
    if (!enable && is_ancestor_or_self(w->self, state().capture)) {
        state().capture = 0;
    }
    if (!enable && is_ancestor_or_self(w->self, state().focus)) {
        SetFocus(nullptr);
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) noexcept {
    WindowRec* w = lookup_window(hwnd);
    return usable(w) && w->enabled ? TRUE : FALSE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!usable(w) || !rect) {
        return FALSE;
    }
    *rect = {0, 0, w->rect.width(), w->rect.height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) noexcept {
    WindowRec* w = lookup_window(hwnd);
    WindowRec* top = top_level_of(w);
    if (!usable(w) || !top || !rect) {
        return FALSE;
    }
    Point o = client_origin(*w);
    o.x += top->rect.left;
    o.y += top->rect.top;
    *rect = {o.x, o.y, o.x + w->rect.width(), o.y + w->rect.height()};
    return TRUE;
}

HWND GetParent(HWND hwnd) noexcept {
    WindowRec* w = lookup_window(hwnd);
    return usable(w) && w->parent ? to_hwnd(w->parent) : nullptr;
}

HWND GetDlgItem(HWND parent, int id) noexcept {
    WindowRec* p = lookup_window(parent);
    if (!usable(p)) {
        return nullptr;
    }
    for (Handle child : p->children) {
        WindowRec* c = lookup_window(child);
        if (c && !c->destroying && c->id == id) {
            return to_hwnd(child);
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) noexcept {
    WindowRec* w = lookup_window(hwnd);
    return usable(w) && w->parent ? w->id : 0;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int count) noexcept {
    if (!buffer || count <= 0) {
        return 0;
    }
    // Always terminated, also for a bad window: callers scan the buffer whatever happened.
    buffer[0] = '\0';
    if (!IsWindow(hwnd)) {
        return 0;
    }
    LRESULT n =
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buffer));
    // A control's own answer is held to the same bounds as ours.
    if (n < 0 || n >= count) {
        n = n < 0 ? 0 : count - 1;
    }
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetWindowTextLength(HWND hwnd) noexcept {
    if (!IsWindow(hwnd)) {
        return 0;
    }
    LRESULT n = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
    return n < 0 ? 0 : static_cast<int>(n);
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) noexcept {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

namespace plat::user {

DWORD window_style(HWND hwnd) {
    const WindowRec* w = lookup_window(hwnd);
    return w ? w->style : 0;
}

std::shared_ptr<Surface> framebuffer_of(HWND hwnd) {
    WindowRec* w = lookup_window(hwnd);
    return w && !w->parent ? w->framebuffer : nullptr;
}

SurfaceId surface_of(HWND hwnd) {
    WindowRec* w = lookup_window(hwnd);
    return w && !w->parent ? w->surface : 0;
}

} // namespace plat::user
