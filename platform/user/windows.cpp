// platform/user/windows.cpp: CreateWindow, DestroyWindow, IsWindow and the window tree.
// Implemented:  [x] WS_POPUP top-level windows with a framebuffer and a backend surface
//                   (no decoration: frame = client area; not clamped to the screen)
//               [x] WS_CHILD windows in their parent's client coordinates, the menu as their id
//               [x] WM_CREATE inside CreateWindow (-1 destroys the window, CreateWindow gives 0)
//               [x] DestroyWindow: WM_DESTROY, then the children, timers, focus, surface
//               [x] no memory for the record or the framebuffer: 0, and nothing left behind
// Left out (failure value, reported once):  [ ] overlapped windows with a caption and frame
//               [ ] non-client areas (WS_BORDER is drawn by the window's own procedure)
//               [ ] CREATESTRUCT (WM_CREATE's lParam is 0)  [ ] WM_SIZE / WM_MOVE after creation
//               [ ] positions beyond the 16-bit range, sides beyond kMaxWindowSide (refused)
// Depends on: backend/backend.h (surfaces), user/paint.cpp (invalidation)
#include "platform/diag.h"
#include "platform/user/user_internal.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace plat::user {

WindowRec* lookup_window(Handle handle) {
    return state().windows.lookup(handle);
}
WindowRec* lookup_window(HWND hwnd) {
    return lookup_window(from_api(hwnd));
}

WindowRec* top_level_of(WindowRec* w) {
    while (w && w->parent) {
        w = lookup_window(w->parent);
    }
    return w;
}

bool is_ancestor_or_self(Handle ancestor, Handle handle) {
    for (WindowRec* w = lookup_window(handle); w; w = lookup_window(w->parent)) {
        if (w->self == ancestor) {
            return true;
        }
    }
    return false;
}

Size client_size(const WindowRec& w) {
    return {w.rect.width(), w.rect.height()};
}

Point client_origin(const WindowRec& w) {
    Point p;
    for (const WindowRec* c = &w; c && c->parent; c = lookup_window(c->parent)) {
        p.x += c->rect.left;
        p.y += c->rect.top;
    }
    return p;
}

Rect drawable_clip(const WindowRec& w) {
    Point o = client_origin(w);
    Size s = client_size(w);
    Rect clip{o.x, o.y, o.x + s.w, o.y + s.h};
    // A child shows only within each ancestor's client area, and not at all when hidden.
    for (const WindowRec* c = &w; c && c->parent; c = lookup_window(c->parent)) {
        const WindowRec* p = lookup_window(c->parent);
        if (!c->visible || !p) {
            return {};
        }
        Point po = client_origin(*p);
        Size ps = client_size(*p);
        clip = clip.intersect({po.x, po.y, po.x + ps.w, po.y + ps.h});
    }
    return clip;
}

bool top_level_blocked(const WindowRec& top) {
    UserState& s = state();
    return s.sys_modal && s.sys_modal != top.self && !top.message_box;
}

bool accepts_input(WindowRec* w) {
    WindowRec* top = top_level_of(w);
    if (!top || top->remote || top_level_blocked(*top)) {
        return false;
    }
    for (WindowRec* c = w; c; c = lookup_window(c->parent)) {
        if (!c->enabled || !c->visible || c->destroying) {
            return false;
        }
    }
    return true;
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

namespace {

// A position beyond the 16-bit platform's int cannot come from it, and would overflow the
// edges and offsets worked out from it.
bool valid_frame(int x, int y, int width, int height) {
    return fits_int16(x) && fits_int16(y) && width >= 0 && height >= 0 && width <= kMaxWindowSide &&
           height <= kMaxWindowSide;
}

// The record as CreateWindow fills it before the window exists for anybody.
WindowRec make_record(const ClassRec& c, const NewWindow& n) {
    WindowRec w;
    w.class_name = c.name;
    w.proc = c.proc;
    w.background = c.background;
    w.text_field = c.text_field;
    w.describe = c.describe;
    w.text = n.name ? n.name : "";
    w.style = n.style;
    w.instance = n.instance;
    w.rect = {n.x, n.y, n.x + n.width, n.y + n.height};
    w.visible = (n.style & WS_VISIBLE) != 0;
    w.enabled = (n.style & WS_DISABLED) == 0;
    w.update = {0, 0, n.width, n.height};
    w.erase = true;
    w.message_box = !(n.style & WS_CHILD) && n.message_box;
    return w;
}

bool attach_surface(WindowRec& w) {
    if (!has_backend()) {
        return false;
    }
    Size size = client_size(w);
    w.framebuffer = std::make_shared<Surface>(size.w, size.h);
    w.topmost = w.message_box;
    w.surface = backend().create_surface(w.rect, {w.visible, w.topmost}, w.text);
    if (w.surface != 0) {
        give_program_icon(w.surface);
    }
    return w.surface != 0;
}

// Places the new record in the tree; false (nothing placed) when its parent cannot have it.
bool link_window(Handle handle, HWND parent, HMENU menu) {
    WindowRec* w = lookup_window(handle);
    w->self = handle;
    if (w->style & WS_CHILD) {
        WindowRec* p = lookup_window(parent);
        if (!p || p->remote || p->destroying) {
            return false;
        }
        w->parent = p->self;
        w->id = static_cast<int>(reinterpret_cast<uintptr_t>(menu));
        p->children.push_back(handle);
        return true;
    }
    if (!attach_surface(*w)) {
        return false;
    }
    state().z_order.push_back(handle);
    return true;
}

} // namespace

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) noexcept {
    (void)param;
    return create_window(
        {className, windowName, style, x, y, width, height, parent, menu, instance, false});
}

HWND plat::user::create_window(const NewWindow& n) {
    const DWORD style = n.style;
    const ClassRec* c = find_class(n.class_name);
    if (!c || !valid_frame(n.x, n.y, n.width, n.height)) {
        return nullptr;
    }
    if (!(style & (WS_CHILD | WS_POPUP)) || (style & WS_CHILD && style & WS_POPUP)) {
        unsupported("CreateWindow: style 0x%08lx (overlapped windows)",
                    static_cast<unsigned long>(style));
        return nullptr;
    }
    if (n.parent && !(style & WS_CHILD)) {
        unsupported("CreateWindow: owned pop-up windows");
        return nullptr;
    }
    Handle handle = 0;
    bool linked = false;
    try {
        handle = state().windows.add(make_record(*c, n));
        linked = handle != 0 && link_window(handle, n.parent, n.menu);
    } catch (const std::bad_alloc&) {
        // No memory for the record, the framebuffer (up to 256 MiB) or a list: the call fails
        // as for a size it refuses. Each step either happened whole or not at all.
    }
    if (handle == 0) {
        return nullptr;
    }
    if (!linked) {
        WindowRec* w = lookup_window(handle);
        if (w->surface) {
            backend().destroy_surface(w->surface);
        }
        state().windows.remove(handle);
        return nullptr;
    }
    HWND hwnd = to_hwnd(handle);
    if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

namespace {

void unlink_window(WindowRec& w) {
    UserState& s = state();
    if (WindowRec* p = lookup_window(w.parent)) {
        std::erase(p->children, w.self);
        // The parent shows again where the child was (unless the parent is going too).
        if (w.visible && !p->destroying) {
            invalidate(*p, w.rect, true);
        }
    }
    std::erase(s.z_order, w.self);
    if (w.surface && has_backend()) {
        backend().destroy_surface(w.surface);
        // The host's focus went with the surface; without a window manager it goes nowhere.
        if (s.host_focus == w.surface) {
            s.host_focus = 0;
            follow_focus_on_host();
        }
    }
}

} // namespace

BOOL DestroyWindow(HWND hwnd) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!w || w->destroying) {
        return FALSE;
    }
    if (w->remote) {
        return FALSE; // another instance's window is not ours to destroy
    }
    Handle handle = w->self;
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // The children list may change while they are destroyed: take them one at a time.
    for (;;) {
        w = lookup_window(handle);
        if (!w || w->children.empty()) {
            break;
        }
        Handle child = w->children.back();
        if (!DestroyWindow(to_hwnd(child))) {
            std::erase(w->children, child); // a child already on its way out
        }
    }
    kill_timers_of(handle);
    drop_focus_of(handle);
    release_dcs_of(handle);
    purge_messages_of(handle);
    if ((w = lookup_window(handle))) {
        unlink_window(*w);
    }
    state().windows.remove(handle);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) noexcept {
    WindowRec* w = lookup_window(hwnd);
    return w && !w->destroying ? TRUE : FALSE;
}
