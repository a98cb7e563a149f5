// platform/win32/class_icon.cpp: RegisterClass with the program's own icon.
//
// A class registered without an icon shows the system's default one in its windows' title
// bars and the taskbar, while Explorer shows the program file's. Here such a class takes the
// program's icon (resource 1, scripts/make-icon's 16 to 64 pixel images) in the sizes Windows
// asks for: the large for Alt+Tab, the small for the title bar.
// Implemented:  [x] hIcon NULL or the system's IDI_APPLICATION: the program's icon, both sizes
//               [x] a program without the resource keeps the default
// Depends on: <windows.h>; the program's resources (cmake/Windows.cmake)
#include "platform/win32/win16.h"

namespace {

HICON ProgramIcon(HINSTANCE instance, int side_metric) {
    const int side = GetSystemMetrics(side_metric);
    return static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
}

} // namespace

ATOM Win16RegisterClass(const WNDCLASSA* wc) noexcept {
    if (wc == NULL) {
        return RegisterClassA(wc);
    }
    WNDCLASSEXA ex = {};
    ex.cbSize = sizeof ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    if (ex.hIcon == NULL || ex.hIcon == LoadIconA(NULL, IDI_APPLICATION)) {
        if (HICON large = ProgramIcon(wc->hInstance, SM_CXICON)) {
            ex.hIcon = large;
            ex.hIconSm = ProgramIcon(wc->hInstance, SM_CXSMICON);
        }
    }
    return RegisterClassExA(&ex);
}
