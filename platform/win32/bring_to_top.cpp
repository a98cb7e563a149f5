// platform/win32/bring_to_top.cpp: BringWindowToTop of another process's window, as a second
// start asks it of the first copy's main window.
// Implemented:  [x] a minimised window restored  [x] brought forward with the input focus
// Depends on: <windows.h>; the copy the user has just started, which may set the foreground
#include "platform/win32/win16.h"

// This file is what the program's BringWindowToTop means; here it is USER32's own.
#undef BringWindowToTop

// Another process's window comes forward only through SetForegroundWindow, which the copy the
// user has just started may call.
BOOL Win16BringWindowToTop(HWND hwnd) noexcept {
    if (IsIconic(hwnd)) {
        ShowWindow(hwnd, SW_RESTORE);
    }
    SetForegroundWindow(hwnd);
    return BringWindowToTop(hwnd);
}
