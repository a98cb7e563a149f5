// platform/controls/static.cpp: the "static" class, the plain white rectangle.
// Implemented:  [x] SS_WHITERECT: the client area in the window colour (white) at every
//               WM_PAINT and WM_ERASEBKGND  [x] for the accessibility model: a text static as
//               text, any other as a graphic
// Left out (creation fails, reported):  [ ] text statics (SS_LEFT, SS_CENTER, SS_RIGHT)
//               [ ] the other rectangles and frames  [ ] icons
// Depends on: controls/controls_internal.h, user/user.h (window_style)
#include "platform/controls/controls_internal.h"
#include "platform/diag.h"
#include "platform/user/user.h"

#include <algorithm>
#include <iterator>

namespace plat::controls {

namespace {

constexpr DWORD kStaticTypeMask = 0x001F;
// The types that show their window text: SS_LEFT, SS_CENTER, SS_RIGHT, SS_SIMPLE and
// SS_LEFTNOWORDWRAP. The rest are pictures: icons, rectangles and frames.
constexpr DWORD kTextTypes[] = {0x0, 0x1, 0x2, 0xB, 0xC};

LRESULT on_create(HWND hwnd) {
    DWORD type = user::window_style(hwnd) & kStaticTypeMask;
    if (type != SS_WHITERECT) {
        unsupported("static: type %lu", static_cast<unsigned long>(type));
        return -1;
    }
    return 0;
}

void fill_client(HWND hwnd, HDC hdc) {
    RECT client;
    GetClientRect(hwnd, &client);
    fill_rect(hdc, client, GetSysColor(COLOR_WINDOW));
}

void on_paint(HWND hwnd) {
    PAINTSTRUCT ps;
    if (HDC hdc = BeginPaint(hwnd, &ps)) {
        fill_client(hwnd, hdc);
        EndPaint(hwnd, &ps);
    }
}

} // namespace

bool describe_static(HWND hwnd, user::ControlFacts& facts) noexcept {
    const DWORD type = user::window_style(hwnd) & kStaticTypeMask;
    const bool text =
        std::find(std::begin(kTextTypes), std::end(kTextTypes), type) != std::end(kTextTypes);
    facts.role = text ? AccessibleRole::StaticText : AccessibleRole::Graphic;
    return true;
}

LRESULT CALLBACK static_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_CREATE:
        return on_create(hwnd);
    case WM_PAINT:
        on_paint(hwnd);
        return 0;
    case WM_ERASEBKGND: {
        EraseDc dc(hwnd, wParam);
        if (!dc.get()) {
            return 0;
        }
        fill_client(hwnd, dc.get());
        return 1;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace plat::controls
