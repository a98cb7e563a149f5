// platform/user/paint.cpp: InvalidateRect, ValidateRect, UpdateWindow, BeginPaint, EndPaint,
// GetDC, ReleaseDC, and what their painting changed.
// Implemented:  [x] the update region as one bounding rectangle, with an erase flag
//               [x] invalidating a window without WS_CLIPCHILDREN invalidates the children
//                   it overlaps, so they repaint after it
//               [x] paints taken parents before children, top-level windows front to back
//               [x] BeginPaint: a DC clipped to the update region, WM_ERASEBKGND when asked
//               [x] GetDC: a DC on the client area with default attributes; ReleaseDC frees it
//               [x] what painting changed, marked dirty for presenting (user/present.cpp):
//                   BeginPaint's update region, what each DC's drawing touched, background
//                   fills  [x] the text drawn through each DC kept for its window, and what a
//                   paint covers taken away (user/drawn_text.cpp)
// Left out (failure value, reported once):  [ ] GetDC(NULL) (the screen)
//               [ ] WS_CLIPCHILDREN clipping of a parent's DC  [ ] brushes other than the
//                   system colours (COLOR_* + 1) as a class background
// Depends on: gdi/gdi.h (device contexts over framebuffers), gdi/raster.h (background fills),
//             user/present.cpp (mark_dirty), user/sys_color.cpp (the system colours)
#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/user/user_internal.h"

#include <map>

namespace plat::user {

namespace {

struct DcUse {
    Handle window = 0;
    Rect clip; // framebuffer coordinates
};
std::map<Handle, DcUse> g_dcs; // the DCs handed out by GetDC and BeginPaint

bool showing(const WindowRec& w) {
    for (const WindowRec* c = &w; c; c = lookup_window(c->parent)) {
        if (!c->visible) {
            return false;
        }
    }
    return true;
}

Rect whole(const WindowRec& w) {
    return {0, 0, w.rect.width(), w.rect.height()};
}

// Pre-order: a parent's paint comes before its children's, siblings bottom to top.
WindowRec* first_to_paint(WindowRec* w) {
    if (!w->visible || w->destroying) {
        return nullptr;
    }
    if (!w->update.empty()) {
        return w;
    }
    for (Handle child : w->children) {
        if (WindowRec* c = lookup_window(child); c && (c = first_to_paint(c))) {
            return c;
        }
    }
    return nullptr;
}

HDC hand_out_dc(WindowRec& w, Rect clip) {
    WindowRec* top = top_level_of(&w);
    if (!top || !top->framebuffer) {
        return nullptr;
    }
    HDC hdc = gdi::create_dc(top->framebuffer, client_origin(w), clip);
    if (hdc) {
        g_dcs[from_api(hdc)] = {w.self, clip};
        gdi::observe_text(hdc, note_drawn_text, w.self);
    }
    return hdc;
}

void note_drawing(Handle window, HDC hdc) {
    if (WindowRec* w = lookup_window(window)) {
        mark_dirty(*w, gdi::take_drawn(hdc));
    }
}

bool give_back_dc(Handle window, HDC hdc) {
    auto it = g_dcs.find(from_api(hdc));
    if (it == g_dcs.end() || it->second.window != window) {
        return false;
    }
    g_dcs.erase(it);
    note_drawing(window, hdc);
    return gdi::delete_dc(hdc);
}

// What is left of r after taking away v, as one rectangle (never less than the truth).
Rect subtract(Rect r, Rect v) {
    Rect cut = r.intersect(v);
    if (cut.empty()) {
        return r;
    }
    if (cut == r) {
        return {};
    }
    bool full_rows = cut.left == r.left && cut.right == r.right;
    bool full_cols = cut.top == r.top && cut.bottom == r.bottom;
    if (full_rows && cut.top == r.top) {
        r.top = cut.bottom;
    } else if (full_rows && cut.bottom == r.bottom) {
        r.bottom = cut.top;
    } else if (full_cols && cut.left == r.left) {
        r.left = cut.right;
    } else if (full_cols && cut.right == r.right) {
        r.right = cut.left;
    }
    return r;
}

} // namespace

void invalidate(WindowRec& w, Rect client, bool erase) {
    Rect r = client.intersect(whole(w));
    if (r.empty()) {
        return;
    }
    w.update = w.update.unite(r);
    w.erase = w.erase || erase;
    if (w.style & kClipChildren) {
        return;
    }
    for (Handle child : w.children) {
        if (WindowRec* c = lookup_window(child); c && c->visible) {
            invalidate(*c, r.offset(-c->rect.left, -c->rect.top), erase);
        }
    }
}

bool take_paint(MSG& msg) {
    const std::vector<Handle>& z = state().z_order;
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        WindowRec* top = lookup_window(*it);
        if (WindowRec* w = top ? first_to_paint(top) : nullptr) {
            msg = {to_hwnd(w->self), WM_PAINT, 0, 0, 0, {0, 0}};
            return true;
        }
    }
    return false;
}

void collect_dc_drawing() {
    for (const auto& [hdc, use] : g_dcs) {
        note_drawing(use.window, to_api<HDC>(hdc));
    }
}

bool brush_pixel(HBRUSH brush, uint32_t& pixel) {
    uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value == 0) {
        return false;
    }
    if (value <= COLOR_BTNHIGHLIGHT + 1) {
        pixel = gdi::to_pixel(GetSysColor(static_cast<int>(value - 1)));
        return true;
    }
    unsupported("class background brush %#lx (only COLOR_* + 1)",
                static_cast<unsigned long>(value));
    return false;
}

void fill_client(WindowRec& w, Rect client, uint32_t pixel) {
    WindowRec* top = top_level_of(&w);
    if (!top || !top->framebuffer) {
        return;
    }
    Point o = client_origin(w);
    const Rect clip = drawable_clip(w);
    const Rect area = client.offset(o.x, o.y);
    gdi::fill_rect(top->framebuffer->view(), clip, area, pixel);
    mark_dirty(*top, area.intersect(clip));
}

LRESULT erase_background(WindowRec& w, HDC hdc) {
    uint32_t pixel;
    if (!brush_pixel(w.background, pixel)) {
        return 0;
    }
    auto it = g_dcs.find(from_api(hdc));
    Point o = client_origin(w);
    Rect area = it != g_dcs.end() ? it->second.clip.offset(-o.x, -o.y) : whole(w);
    fill_client(w, area, pixel);
    return 1;
}

void release_dcs_of(Handle handle) {
    for (auto it = g_dcs.begin(); it != g_dcs.end();) {
        if (it->second.window == handle) {
            gdi::delete_dc(to_api<HDC>(it->first));
            it = g_dcs.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

namespace {

WindowRec* paintable(HWND hwnd) {
    WindowRec* w = lookup_window(hwnd);
    return w && !w->remote && !w->destroying ? w : nullptr;
}

} // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) noexcept {
    WindowRec* w = paintable(hwnd);
    if (!w) {
        return FALSE;
    }
    Rect r = rect ? Rect{rect->left, rect->top, rect->right, rect->bottom} : whole(*w);
    invalidate(*w, r, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) noexcept {
    WindowRec* w = paintable(hwnd);
    if (!w) {
        return FALSE;
    }
    w->update =
        rect ? subtract(w->update, {rect->left, rect->top, rect->right, rect->bottom}) : Rect{};
    if (w->update.empty()) {
        w->erase = false;
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) noexcept {
    WindowRec* w = paintable(hwnd);
    if (!w) {
        return FALSE;
    }
    if (!w->update.empty() && showing(*w)) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
    }
    // Then the children, whose update regions the window's own paint may have added to.
    if ((w = paintable(hwnd))) {
        std::vector<Handle> children = w->children;
        for (Handle child : children) {
            UpdateWindow(to_hwnd(child));
        }
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) noexcept {
    WindowRec* w = paintable(hwnd);
    if (!w || !paint) {
        return nullptr;
    }
    Rect update = w->update.intersect(whole(*w));
    bool erase = w->erase;
    Point o = client_origin(*w);
    const Rect clip = drawable_clip(*w).intersect(update.offset(o.x, o.y));
    HDC hdc = hand_out_dc(*w, clip);
    if (!hdc) {
        return nullptr;
    }
    mark_dirty(*w, clip); // the update region is painted anew
    begin_repainting_text(*w, update);
    w->update = {};
    w->erase = false;
    *paint = {};
    paint->hdc = hdc;
    paint->rcPaint = {update.left, update.top, update.right, update.bottom};
    if (erase) {
        paint->fErase =
            SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    }
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!w || !paint || !give_back_dc(w->self, paint->hdc)) {
        return FALSE;
    }
    end_repainting_text(*w);
    return TRUE;
}

HDC GetDC(HWND hwnd) noexcept {
    if (!hwnd) {
        unsupported("GetDC(NULL): the screen");
        return nullptr;
    }
    WindowRec* w = paintable(hwnd);
    return w ? hand_out_dc(*w, drawable_clip(*w)) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC hdc) noexcept {
    WindowRec* w = lookup_window(hwnd);
    return w && give_back_dc(w->self, hdc) ? 1 : 0;
}
