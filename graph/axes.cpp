// graph/axes.cpp: DrawAxes.
#include "graph/axes.h"

#include "graph/axes_layout.h"

#include <cstdint>
#include <cstring>

// lfEscapement of the y title: 270 degrees counterclockwise, so the text runs downward.
constexpr int kDownward = 2700;

static void SetLabelFont(LOGFONT* lf, int fontHeight, int escapement) {
    lf->lfHeight = static_cast<int16_t>(-fontHeight);
    lf->lfWeight = FW_NORMAL;
    std::strcpy(lf->lfFaceName, "Arial");
    lf->lfEscapement = static_cast<int16_t>(escapement);
}

// Justification is cleared before every measurement so that no extra spacing enters a width.
static DWORD MeasureText(HDC hdc, const char* text) {
    SetTextJustification(hdc, 0, 0);
    return GetTextExtent(hdc, text, static_cast<int>(std::strlen(text)));
}

static void PutText(HDC hdc, POINT at, const char* text) {
    TextOut(hdc, at.x, at.y, text, static_cast<int>(std::strlen(text)));
}

static void DrawXTicks(HDC hdc, int left, int right, int bottom, int ticks, float max,
                       const char* format, int fontHeight) {
    char label[kTickLabelSize];
    for (int i = 0; i <= ticks; ++i) {
        int x = XTickPosition(left, right, i, ticks);
        MoveTo(hdc, x, bottom);
        LineTo(hdc, x, bottom + kTickLength);
        FormatTickLabel(label, format, XTickValue(max, ticks, i));
        PutText(hdc, XLabelPlace(x, bottom, fontHeight), label);
    }
}

static void DrawYTicks(HDC hdc, int left, int top, int bottom, int ticks, float max,
                       const char* format, int fontHeight) {
    char label[kTickLabelSize];
    for (int i = 0; i <= ticks; ++i) {
        int y = YTickPosition(top, bottom, i, ticks);
        MoveTo(hdc, left, y);
        LineTo(hdc, left - kTickLength, y);
        FormatTickLabel(label, format, YTickValue(max, ticks, i));
        int width = LOWORD(MeasureText(hdc, label));
        PutText(hdc, YLabelPlace(left, y, fontHeight, width), label);
    }
}

void DrawAxes(HDC hdc, int labelBand, int left, int top, int right, int bottom, int xTicks,
              float xMax, const char* xFormat, const char* xTitle, int yTicks, float yMax,
              const char* yFormat, const char* yTitle) {
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    MoveTo(hdc, left, top);
    LineTo(hdc, left, bottom);
    LineTo(hdc, right, bottom);

    int fontHeight = LabelFontHeight(labelBand);
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    SetLabelFont(&lf, fontHeight, kDownward);
    // A font that cannot be made is not selected (SelectObject of 0 selects nothing and gives
    // 0): its texts come out in the font the DC already has, and the kept font is the one that
    // the first font actually made replaced.
    HFONT hRotated = CreateFontIndirect(&lf);
    HGDIOBJ hOldFont = SelectObject(hdc, hRotated);
    int cellHeight = HIWORD(MeasureText(hdc, yTitle));
    PutText(hdc, YTitlePlace(top, labelBand, cellHeight), yTitle);

    SetLabelFont(&lf, fontHeight, 0);
    HFONT hUpright = CreateFontIndirect(&lf);
    HGDIOBJ hReplaced = hUpright ? SelectObject(hdc, hUpright) : 0;
    if (hOldFont == 0) {
        hOldFont = hReplaced;
    } else if (hUpright == 0) {
        SelectObject(hdc, hOldFont);
    }
    DeleteObject(hRotated);

    int width = LOWORD(MeasureText(hdc, xTitle));
    PutText(hdc, XTitlePlace(right, bottom, labelBand, fontHeight, width), xTitle);
    DrawXTicks(hdc, left, right, bottom, xTicks, xMax, xFormat, fontHeight);
    DrawYTicks(hdc, left, top, bottom, yTicks, yMax, yFormat, fontHeight);

    SelectObject(hdc, hOldPen);
    if (hOldFont != 0) {
        SelectObject(hdc, hOldFont);
    }
    DeleteObject(hUpright);
}
