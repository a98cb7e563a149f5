// platform/win32/win16_only.cpp: the program's Windows 3.1 calls that Win32 has no longer.
// Implemented:  [x] MoveTo, GetTextExtent (their results packed in a DWORD, as Win16 did)
//               [x] SetSysModalWindow as a topmost window
// Left out:  [ ] a system-modal window's hold on all input: Win32 has none
// Depends on: <windows.h>
#include "platform/win32/win16.h"

DWORD MoveTo(HDC hdc, int x, int y) noexcept {
    POINT old = {0, 0};
    MoveToEx(hdc, x, y, &old);
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) noexcept {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(hdc, text, count, &size);
    return static_cast<DWORD>(MAKELONG(size.cx, size.cy));
}

// Win32 has no system-modal window, only topmost ones.
HWND SetSysModalWindow(HWND hwnd) noexcept {
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return NULL;
}
