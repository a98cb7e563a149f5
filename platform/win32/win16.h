// platform/win32/win16.h: the Windows 3.1 interface as the program sees it on Windows itself.
//
// The Windows build's program folders see this file at platform/win16.h (cmake/Windows.cmake),
// in place of the layer: <windows.h>, and what Win32 dropped or changed given back. Where the
// program and Win32 disagree otherwise, Win32 wins (WM_COMMAND's id is LOWORD(wParam), as the
// program reads it). The names that do not mean Win32's own call, each with its reason:
//   SetTimer, KillTimer (macros for Win16SetTimer, Win16KillTimer; tick_timer.cpp): Win32's
//       SetTimer never ticks faster than every 10 ms (USER_TIMER_MINIMUM), and the curve's 1000
//       ticks of 6 ms would take 10 s, so a window's timer runs on a timer queue with the system
//       clock at 1 ms. Macros because <windows.h> declares both names as USER32's functions:
//       only the preprocessor can give the program's unchanged call another meaning.
//   BringWindowToTop (a macro for Win16BringWindowToTop; bring_to_top.cpp): Win32 brings
//       another process's window forward only through SetForegroundWindow, and leaves a
//       minimised one minimised; a second start raises the first copy's window so. A macro for
//       the same reason.
//   WinMain (the program's own, under its own name): Win32 always passes hPrevInstance NULL, so
//       entry.cpp's main(), which MinGW-w64's start-up code calls in place of its library's,
//       calls WinMain with a nonzero one while another copy runs in the user's session.
//   MoveTo, GetTextExtent (functions; win16_only.cpp): Win16 calls that Win32 dropped, over
//       MoveToEx and GetTextExtentPoint32A, their results packed in a DWORD as Win16 did.
//   SetSysModalWindow (a function; win16_only.cpp): MinGW-w64's <windows.h> defines the name as
//       a macro that does nothing; here it makes the window topmost.
// Left out:  [ ] a system-modal window's hold on all input: Win32 has none
//            [ ] a second timer at once and timer procedures: those go to Win32's SetTimer
// Depends on: <windows.h>, platform/win16/dib_rule.h, winmm (tick_timer.cpp)
#pragma once

#include <windows.h>

#include "platform/win16/dib_rule.h" // needs <windows.h>'s DWORD and BOOL

// The old position, x in the low and y in the high word.
DWORD MoveTo(HDC hdc, int x, int y) noexcept;
// Width of the text in the low word, height of its cell in the high word, as if unrotated.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) noexcept;
#undef SetSysModalWindow
// Always NULL: no window was system-modal before.
HWND SetSysModalWindow(HWND hwnd) noexcept;

// Nonzero on success, as Win32's SetTimer for a window.
UINT_PTR Win16SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc) noexcept;
BOOL Win16KillTimer(HWND hwnd, UINT_PTR id) noexcept;
BOOL Win16BringWindowToTop(HWND hwnd) noexcept;

// Last, so that the declarations above keep Win32's names.
#define SetTimer Win16SetTimer
#define KillTimer Win16KillTimer
#define BringWindowToTop Win16BringWindowToTop
