// platform/win32/win16_on_win32.h: the program's Windows 3.1 calls on Windows itself.
//
// In the MinGW-w64 build platform/win16.h includes this instead of the layer: <windows.h>, and
// in a line or two each what Win32 dropped or changed. Where the program and Win32 disagree,
// Win32 wins (WM_COMMAND's id is LOWORD(wParam), as the program reads it).
// Implemented:  [x] MoveTo, GetTextExtent (their results packed in a DWORD, as Win16 did)
//               [x] SetSysModalWindow as a topmost window
//               [x] BringWindowToTop of another process's window (a second start's request)
//               [x] WinMain's hPrevInstance (entry.cpp), SetTimer's 6 ms (tick_timer.h)
// Left out:  [ ] a system-modal window's hold on all input: Win32 has none
// Depends on: <windows.h>, tick_timer.h, entry.cpp (the real WinMain)
#pragma once

#include "platform/win32/tick_timer.h"

#include <windows.h>

#include "platform/win16/dib_rule.h" // needs <windows.h>'s DWORD and BOOL

// The old position, x in the low and y in the high word.
inline DWORD MoveTo(HDC hdc, int x, int y) noexcept {
    POINT old = {0, 0};
    MoveToEx(hdc, x, y, &old);
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

// Width of the text in the low word, height of its cell in the high word, as if unrotated.
inline DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) noexcept {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(hdc, text, count, &size);
    return static_cast<DWORD>(MAKELONG(size.cx, size.cy));
}

// No window was system-modal before: Win32 has no such window, only topmost ones. (MinGW's
// <windows.h> defines the name as a macro that does nothing.)
#undef SetSysModalWindow
inline HWND SetSysModalWindow(HWND hwnd) noexcept {
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return NULL;
}

// Another process's window comes forward only through SetForegroundWindow, which the copy the
// user has just started may call; a minimised one is restored first.
inline BOOL Win16BringWindowToTop(HWND hwnd) noexcept {
    if (IsIconic(hwnd)) {
        ShowWindow(hwnd, SW_RESTORE);
    }
    SetForegroundWindow(hwnd);
    return BringWindowToTop(hwnd);
}
#define BringWindowToTop Win16BringWindowToTop

// The program's WinMain under another name: entry.cpp's WinMain calls it with the nonzero
// hPrevInstance that Win32 never gives while another copy runs.
#define WinMain Win16WinMain
int PASCAL WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);

#define SetTimer Win16SetTimer
#define KillTimer Win16KillTimer
