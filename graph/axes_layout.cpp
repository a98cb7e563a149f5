// graph/axes_layout.cpp: the arithmetic of the graph's frame.
#include "graph/axes_layout.h"

#include "model/extended.h"

#include <cstdio>

int LabelFontHeight(int labelBand) {
    return (labelBand - 8) / 3;
}

float AxisStep(float max, int ticks) {
    return static_cast<float>(static_cast<Extended>(max) / static_cast<Extended>(ticks));
}

int XTickPosition(int left, int right, int i, int ticks) {
    return left + MulDiv(right - left, i, ticks);
}

int YTickPosition(int top, int bottom, int i, int ticks) {
    return bottom - MulDiv(bottom - top, i, ticks);
}

// The integer count of steps times the float step, subtracted from the maximum.
static double TickValue(float max, int ticks, int i) {
    const Extended step = AxisStep(max, ticks);
    return static_cast<double>(static_cast<Extended>(max) -
                               static_cast<Extended>(ticks - i) * step);
}

double XTickValue(float max, int ticks, int i) {
    return TickValue(max, ticks, i);
}

double YTickValue(float max, int ticks, int i) {
    return i == 0 ? 0.0 : TickValue(max, ticks, i);
}

char* FormatTickLabel(char text[kTickLabelSize], const char* format, double value) {
    std::snprintf(text, kTickLabelSize, format, value);
    return text;
}

POINT YTitlePlace(int top, int labelBand, int cellHeight) {
    return {cellHeight + 2, top + labelBand};
}

// Low in the label band, its right edge on the plot rectangle's.
POINT XTitlePlace(int right, int bottom, int labelBand, int fontHeight, int width) {
    return {right - width, bottom + labelBand - fontHeight - fontHeight / 2};
}

// Not centred on the tick and not measured: half a character left of it, just below its end.
POINT XLabelPlace(int tickX, int bottom, int fontHeight) {
    return {tickX - fontHeight / 2, bottom + kTickLength + 1};
}

// Right edge two pixels beyond the tick's end, top half a character above the tick.
POINT YLabelPlace(int left, int tickY, int fontHeight, int width) {
    return {left - width - kTickLength - 2, tickY - fontHeight / 2};
}
