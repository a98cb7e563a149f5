// platform/user/screen_change.cpp: the top-level windows kept on a screen whose size changed
// (a page's viewport resized or turned, backend.h's ScreenChanged).
// Implemented:  [x] a window centred on an axis stays centred on it, by the same halving
//                   the program placed it with  [x] a window that fits is moved just inside,
//                   one that does not keeps its top left corner on the screen
//               [x] moved as the desktop moves windows: the program is sent no message
// Left out:  [ ] WM_MOVE and WM_DISPLAYCHANGE (Windows 3.1 sends neither for this)
// Depends on: user/user_internal.h, backend/backend.h (move_surface)
#include "platform/user/user_internal.h"

#include <algorithm>
#include <cstdlib>

namespace plat::user {

namespace {

// A program centres its window with halvings of its own (the screen's half less half its
// size, rounded as it rounds), so its middle may lie a few pixels off the screen's.
constexpr int32_t kCentredSlack = 8;

// Where a window's edge at `at`, `size` long, goes on one axis of a screen `from` long that
// became `to` long.
int32_t place_on_axis(int32_t at, int32_t size, int32_t from, int32_t to) {
    if (std::abs(2 * at + size - from) <= 2 * kCentredSlack) {
        at += to / 2 - from / 2;
    }
    return std::max(0, std::min(at, to - size));
}

} // namespace

void fit_to_screen(Size from, Size to) {
    for (Handle handle : state().z_order) {
        WindowRec* w = lookup_window(handle);
        if (!w || w->remote || !w->surface) {
            continue;
        }
        const Rect r = w->rect;
        const int32_t left = place_on_axis(r.left, r.width(), from.w, to.w);
        const int32_t top = place_on_axis(r.top, r.height(), from.h, to.h);
        if (left != r.left || top != r.top) {
            w->rect = r.offset(left - r.left, top - r.top);
            backend().move_surface(w->surface, w->rect);
        }
    }
}

} // namespace plat::user
