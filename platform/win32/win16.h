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
//   GetModuleFileName, _lopen, GetFileAttributes, MessageBox (macros for Win16GetModuleFileName,
//       Win16_lopen, Win16GetFileAttributes, Win16MessageBox; wide_path.cpp): the program's
//       strings are UTF-8, and these carry a path or a text that names one. The manifest makes
//       UTF-8 the ANSI code page where Windows knows the setting (10 1903 and later, and Wine
//       8); before that, the ANSI calls would lose every letter outside the machine's code
//       page, so these go through Win32's wide calls whatever the code page. Macros because
//       <windows.h> declares or defines the names.
//   RegisterClass (a macro for Win16RegisterClass; class_icon.cpp): a class registered
//       without an icon shows the system's default in its windows' title bars; here it takes
//       the program's own (resource 1), as the program file shows in Explorer.
// Left out:  [ ] a system-modal window's hold on all input: Win32 has none
//            [ ] a second timer at once and timer procedures: those go to Win32's SetTimer
// Depends on: <windows.h>, platform/win16/dib_rule.h, winmm (tick_timer.cpp), the program's
//             resources (its icon and manifest, cmake/Windows.cmake)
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

// UTF-8 paths and texts, as the ANSI calls take them under the UTF-8 code page.
DWORD Win16GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) noexcept;
HFILE Win16_lopen(LPCSTR path, int mode) noexcept;
DWORD Win16GetFileAttributes(LPCSTR path) noexcept;
int Win16MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) noexcept;
ATOM Win16RegisterClass(const WNDCLASSA* wc) noexcept;

// Last, so that the declarations above keep Win32's names.
#define SetTimer Win16SetTimer
#define KillTimer Win16KillTimer
#define BringWindowToTop Win16BringWindowToTop
#undef GetModuleFileName
#define GetModuleFileName Win16GetModuleFileName
#define _lopen Win16_lopen
#undef GetFileAttributes
#define GetFileAttributes Win16GetFileAttributes
#undef MessageBox
#define MessageBox Win16MessageBox
#undef RegisterClass
#define RegisterClass Win16RegisterClass
