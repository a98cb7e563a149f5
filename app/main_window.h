// app/main_window.h: the program's one top-level window, its globals and its procedures.
#pragma once

#include "platform/win16.h"

// Control ids of the main window's children.
constexpr int IDC_PLOT = 1;
constexpr int IDC_CLOSE = 2;
constexpr int IDC_COEFFICIENT = 1000;
constexpr int IDC_GRAPH = 1002;

// The animation timer: the main window's only timer.
constexpr UINT kAnimationTimer = 0;
constexpr UINT kAnimationPeriodMs = 6;

// A path of 259 characters, the longest Windows gives a program file, at up to three bytes each
// in UTF-8, with its terminating zero, and one byte more, so that a path that fills the buffer
// is known to be cut short. The picture's name may be longer than the program's ("morvane").
constexpr int kBitmapPathSize = 3 * 259 + 2;

extern HINSTANCE g_hInstance;
extern HWND g_hwndMain;
extern char g_bitmapPath[kBitmapPathSize];
extern HPALETTE g_palette;
extern float g_coefficient;

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MAINDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void PaintMainWindow(HWND hwnd);
void ShowPleaseWait(HWND hwndPanel);
int ShowRangeError(HWND hwndOwner);
