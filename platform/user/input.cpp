// platform/user/input.cpp: the backend's input events made into messages for our windows.
// Implemented:  [x] mouse messages to the deepest visible window under the point, client
//                   coordinates in lParam, MK_* in wParam; a disabled or shut-out target drops it
//               [x] implicit capture while the left button is held
//               [x] keys and characters to the focus window
//               [x] Expose: the whole top-level window and its children repaint, and all of
//                   it is presented
//               [x] Close: WM_CLOSE posted to the top-level window (not while it is disabled)
//               [x] FdReady handed to the single-instance channel
//               [x] ScreenChanged: the top-level windows kept on the screen
//                   (user/screen_change.cpp)
// Left out:  [ ] right and middle buttons, double clicks, wheel  [ ] WM_SETCURSOR, hit tests
// Depends on: instance/instance.h, user/queue.cpp, user/paint.cpp, user/screen_change.cpp
#include "platform/instance/instance.h"
#include "platform/user/user_internal.h"

namespace plat::user {

namespace {

WindowRec* top_level_for(SurfaceId surface) {
    if (surface == 0) {
        return nullptr;
    }
    for (Handle handle : state().z_order) {
        WindowRec* w = lookup_window(handle);
        if (w && w->surface == surface) {
            return w;
        }
    }
    return nullptr;
}

// p is in w's client coordinates; later children lie above earlier ones.
WindowRec* deepest_at(WindowRec* w, Point p) {
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        WindowRec* c = lookup_window(*it);
        if (c && c->visible && !c->destroying && c->rect.contains(p)) {
            return deepest_at(c, {p.x - c->rect.left, p.y - c->rect.top});
        }
    }
    return w;
}

Point screen_origin(const WindowRec& w) {
    Point o = client_origin(w);
    WindowRec* top = top_level_of(const_cast<WindowRec*>(&w));
    return {o.x + top->rect.left, o.y + top->rect.top};
}

void queue_for(const WindowRec& w, UINT message, WPARAM wParam, LPARAM lParam,
               const InputEvent& ev) {
    Queued q;
    q.msg = {to_hwnd(w.self), message, wParam, lParam, 0, {0, 0}};
    q.input = true;
    q.shift = ev.shift;
    q.ctrl = ev.ctrl;
    q.ch = ev.ch;
    queue_message(q);
}

void queue_mouse(WindowRec& target, const WindowRec& top, UINT message, bool held,
                 const InputEvent& ev) {
    Point o = screen_origin(target);
    int x = top.rect.left + ev.pos.x - o.x;
    int y = top.rect.top + ev.pos.y - o.y;
    WPARAM keys = (held ? MK_LBUTTON : 0) | (ev.shift ? MK_SHIFT : 0) | (ev.ctrl ? MK_CONTROL : 0);
    queue_for(target, message, keys, MAKELPARAM(x, y), ev);
}

void route_mouse(const InputEvent& ev) {
    WindowRec* top = top_level_for(ev.surface);
    if (!top) {
        return;
    }
    UserState& s = state();
    WindowRec* captured = lookup_window(s.capture);
    WindowRec* target = captured ? captured : deepest_at(top, ev.pos);
    if (!captured && !accepts_input(target)) {
        return;
    }
    switch (ev.kind) {
    case InputKind::MouseDown:
        s.capture = target->self;
        queue_mouse(*target, *top, WM_LBUTTONDOWN, true, ev);
        break;
    case InputKind::MouseUp:
        s.capture = 0;
        queue_mouse(*target, *top, WM_LBUTTONUP, false, ev);
        break;
    default:
        queue_mouse(*target, *top, WM_MOUSEMOVE, captured != nullptr, ev);
    }
}

// The character a message box's closing key stroke typed is dropped, once.
bool swallowed(const InputEvent& ev) {
    UserState& s = state();
    if (ev.kind == InputKind::KeyUp) {
        return false;
    }
    bool drop = ev.kind == InputKind::Char && ev.ch == s.swallow_char && ev.ch != 0;
    s.swallow_char = 0;
    return drop;
}

void route_key(const InputEvent& ev) {
    if (swallowed(ev)) {
        return;
    }
    WindowRec* focus = lookup_window(state().focus);
    if (!focus || !accepts_input(focus)) {
        return;
    }
    switch (ev.kind) {
    case InputKind::KeyDown:
        queue_for(*focus, WM_KEYDOWN, static_cast<WPARAM>(ev.key), 1, ev);
        break;
    case InputKind::KeyUp:
        queue_for(*focus, WM_KEYUP, static_cast<WPARAM>(ev.key), 1, ev);
        break;
    default:
        queue_for(*focus, WM_CHAR, ev.ch, 1, ev);
    }
}

void invalidate_tree(WindowRec& w) {
    invalidate(w, {0, 0, w.rect.width(), w.rect.height()}, true);
    std::vector<Handle> children = w.children;
    for (Handle child : children) {
        if (WindowRec* c = lookup_window(child)) {
            invalidate_tree(*c);
        }
    }
}

void route_close(const InputEvent& ev) {
    WindowRec* top = top_level_for(ev.surface);
    if (top && top->enabled && !top_level_blocked(*top)) {
        PostMessage(to_hwnd(top->self), WM_CLOSE, 0, 0);
    }
}

} // namespace

void queue_input(const InputEvent& ev) {
    switch (ev.kind) {
    case InputKind::MouseMove:
    case InputKind::MouseDown:
    case InputKind::MouseUp:
        route_mouse(ev);
        break;
    case InputKind::KeyDown:
    case InputKind::KeyUp:
    case InputKind::Char:
        route_key(ev);
        break;
    case InputKind::Expose:
        if (WindowRec* top = top_level_for(ev.surface)) {
            invalidate_tree(*top);
            present_whole(*top);
        }
        break;
    case InputKind::Close:
        route_close(ev);
        break;
    case InputKind::FdReady:
        instance::handle_ready(ev.fd);
        break;
    case InputKind::ScreenChanged:
        fit_to_screen(ev.screen_from, ev.screen_to);
        break;
    case InputKind::None:
        break;
    }
}

} // namespace plat::user
