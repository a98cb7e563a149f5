// graph/curve.cpp: the point mapping and PlotPoint.
#include "graph/curve.h"

// PS_SOLID, 2 pixels wide, pure red.
constexpr int kCurveWidth = 2;
constexpr COLORREF kCurveColor = RGB(255, 0, 0);

RECT PlotAreaOf(const RECT& client) {
    return {client.left + kPlotInsetLeft, client.top + kPlotInsetTop,
            client.right - kPlotInsetRight, client.bottom - kPlotInsetBottom};
}

short TruncateToPixel(Extended value) {
    // Whatever truncates into the 16 bits lies strictly between these; a NaN lies nowhere.
    if (!(value > -32769 && value < 32768)) {
        return -32768;
    }
    return static_cast<short>(static_cast<int>(value));
}

POINT MapPoint(int left, int top, int right, int bottom, float x, float y, float xMax, float yMax) {
    Extended across = static_cast<Extended>(right - left) / xMax * x;
    Extended up = static_cast<Extended>(bottom - top) / yMax * y;
    POINT point;
    point.x = static_cast<short>(left + TruncateToPixel(across));
    point.y = static_cast<short>(bottom - TruncateToPixel(up));
    return point;
}

void PlotPoint(HDC hdc, POINT* last, int left, int top, int right, int bottom, float x, float y,
               float xMax, float yMax) {
    // The first point of a curve (x = 0) is only recorded: it starts the first segment.
    BOOL draw = x > 0.0f;
    HPEN hPen = 0;
    HGDIOBJ hOldPen = 0;
    if (draw) {
        hPen = CreatePen(PS_SOLID, kCurveWidth, kCurveColor);
        hOldPen = SelectObject(hdc, hPen);
        MoveTo(hdc, last->x, last->y);
    }
    *last = MapPoint(left, top, right, bottom, x, y, xMax, yMax);
    if (draw) {
        LineTo(hdc, last->x, last->y);
        SelectObject(hdc, hOldPen);
        DeleteObject(hPen);
    }
}
