// platform/user/defproc.cpp: DefWindowProc, what a window does with a message it leaves alone.
// Implemented:  [x] WM_CLOSE destroys the window
//               [x] WM_GETTEXT / WM_SETTEXT / WM_GETTEXTLENGTH on the window's own text
//               [x] WM_ERASEBKGND fills with the class brush (none: nothing, result 0)
//               [x] WM_PAINT validates, so a window that does not paint is not asked again
//               [x] every other message: 0
// Left out:  [ ] non-client messages, system commands, WM_SETCURSOR
// Depends on: user/paint.cpp (erase_background)
#include "platform/user/user_internal.h"

#include <algorithm>
#include <cstring>

using namespace plat;
using namespace plat::user;

namespace {

// Copies at most wParam - 1 characters and always the terminating zero.
LRESULT get_text(const WindowRec& w, WPARAM capacity, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || capacity == 0) {
        return 0;
    }
    size_t n = std::min<size_t>(w.text.size(), capacity - 1);
    std::memcpy(out, w.text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

} // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    WindowRec* w = lookup_window(hwnd);
    if (!w || w->remote) {
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_GETTEXT:
        return get_text(*w, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->text = text ? text : "";
        if (!w->parent && w->surface && has_backend()) {
            backend().set_title(w->surface, w->text); // a top-level window's text is its title
        }
        return TRUE;
    }
    case WM_ERASEBKGND:
        return erase_background(*w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps)) {
            EndPaint(hwnd, &ps);
        }
        return 0;
    }
    default:
        return 0;
    }
}
