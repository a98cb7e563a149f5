// platform/controls/window_style.cpp: a control's style bits, which WM_CREATE does not carry
// and the interface has no call for (no GetWindowLong).
// Implemented:  [x] the style given to CreateWindow
// Left out:  [ ] styles changed after creation (nothing changes them)
// Depends on: user/user_internal.h (the window record)
#include "platform/controls/controls_internal.h"
#include "platform/user/user_internal.h"

namespace plat::controls {

DWORD window_style(HWND hwnd) {
    const user::WindowRec* w = user::lookup_window(hwnd);
    return w ? w->style : 0;
}

} // namespace plat::controls
