// graph/draw_graph.cpp: DrawGraph, the full and the incremental redraw of the graph panel.
#include "graph/axes.h"
#include "graph/curve.h"
#include "graph/graph_state.h"

static void ReplayCurve(HDC hdc, const RECT& area) {
    for (int i = 0; i < g_generation; ++i) {
        PlotPoint(hdc, &g_lastPoint, area.left, area.top, area.right, area.bottom,
                  static_cast<float>(i), g_frequencies[i], kGraphXMax, kGraphYMax);
    }
}

void DrawGraph(HWND hwndPanel, BOOL full) {
    if (hwndPanel == 0) {
        return;
    }
    if (full) {
        // The static control repaints itself white at once: the drawing starts on a blank panel.
        InvalidateRect(hwndPanel, NULL, TRUE);
        UpdateWindow(hwndPanel);
    }
    HDC hdc = GetDC(hwndPanel);
    SetMapMode(hdc, MM_TEXT);
    RECT client = {0, 0, 0, 0};
    GetClientRect(hwndPanel, &client);
    RECT area = PlotAreaOf(client);
    if (!full) {
        PlotPoint(hdc, &g_lastPoint, area.left, area.top, area.right, area.bottom,
                  static_cast<float>(g_generation), g_frequencies[g_generation], kGraphXMax,
                  kGraphYMax);
        ++g_generation;
    } else if (g_generation != 0) {
        DrawAxes(hdc, kGraphLabelBand, area.left, area.top, area.right, area.bottom, kGraphTicks,
                 kGraphXMax, "%1.0f", "Generation", kGraphTicks, kGraphYMax, "%1.1f", "Frequency");
        ReplayCurve(hdc, area);
    }
    ReleaseDC(hwndPanel, hdc);
}
