// app/main_dlg_proc.cpp: MAINDLGPROC: painting, the Plot and Close commands, the animation.
#include "app/main_window.h"
#include "graph/curve.h"
#include "graph/graph_state.h"
#include "model/coefficient.h"
#include "model/selection.h"

float g_coefficient = 0.0f;

namespace {

BOOL OnPaint(HWND hwnd) {
    PaintMainWindow(hwnd);
    DrawGraph(GetDlgItem(hwnd, IDC_GRAPH), TRUE);
    return TRUE;
}

// A refused text changes nothing: the coefficient, the series, the curve and the timer stay.
BOOL OnPlot(HWND hwnd) {
    if (!ParseCoefficient(GetDlgItem(hwnd, IDC_COEFFICIENT), &g_coefficient)) {
        ShowRangeError(hwnd);
        return TRUE;
    }
    ShowPleaseWait(GetDlgItem(hwnd, IDC_GRAPH));
    RunSelection(g_frequencies, g_coefficient);
    g_generation = 1;
    DrawGraph(GetDlgItem(hwnd, IDC_GRAPH), TRUE);
    // The same window and id replace a running timer.
    SetTimer(hwnd, kAnimationTimer, kAnimationPeriodMs, NULL);
    return TRUE;
}

BOOL OnCommand(HWND hwnd, WORD id) {
    switch (id) {
    case IDC_PLOT:
        return OnPlot(hwnd);
    case IDC_CLOSE:
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

// One generation per tick; the tick after the last point stops the timer.
BOOL OnTimer(HWND hwnd) {
    if (g_generation >= kGenerations) {
        KillTimer(hwnd, kAnimationTimer);
        return TRUE;
    }
    DrawGraph(GetDlgItem(hwnd, IDC_GRAPH), FALSE);
    return TRUE;
}

} // namespace

BOOL MAINDLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_PAINT:
        return OnPaint(hwnd);
    case WM_COMMAND:
        return OnCommand(hwnd, LOWORD(wParam));
    case WM_TIMER:
        return OnTimer(hwnd);
    default:
        return FALSE;
    }
}
