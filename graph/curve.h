// graph/curve.h: the frequency curve and the redraw of the graph panel.
#pragma once

#include "model/extended.h"
#include "platform/win16.h"

// The graph's fixed parameters: generations 0 to 1000 across, frequencies 0 to 1 up.
constexpr float kGraphXMax = 1000.0f;
constexpr float kGraphYMax = 1.0f;
constexpr int kGraphTicks = 5;
constexpr int kGraphLabelBand = 35;

// PlotArea: the panel's client rectangle inset by these; the bottom inset is the label band.
constexpr int kPlotInsetLeft = 37;
constexpr int kPlotInsetTop = 20;
constexpr int kPlotInsetRight = 28;
constexpr int kPlotInsetBottom = kGraphLabelBand;

RECT PlotAreaOf(const RECT& client);

// Truncation toward zero to a 16-bit pixel. A NaN or a value beyond 16 bits gives -32768, the
// integer the coprocessor's 16-bit store gives for them.
short TruncateToPixel(Extended value);

// The pixel of the value pair (x, y): the integer extent divided by the float maximum, then
// times the float value, in extended precision, truncated; y grows upward from `bottom`.
POINT MapPoint(int left, int top, int right, int bottom, float x, float y, float xMax, float yMax);

// Stores the point of (x, y) in *last and, when x > 0 (a NaN is not), draws the segment from the
// old *last to it with a red pen 2 pixels wide that lives for this one segment.
void PlotPoint(HDC hdc, POINT* last, int left, int top, int right, int bottom, float x, float y,
               float xMax, float yMax);

// full: erase the panel and, once a Plot has started the curve, draw the axes and replay points
// 0 to g_generation - 1. Otherwise one more segment, to point g_generation, which then rises by
// one; the caller keeps g_generation below kGenerations. A zero panel handle does nothing.
void DrawGraph(HWND hwndPanel, BOOL full);
