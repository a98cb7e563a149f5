// graph/axes_layout.h: the numbers of the graph's frame: label font size, tick places, label
// values and texts, and where every text goes once its measurement is known.
//
// Pure computation (MulDiv, which rounds the tick places, is the platform's arithmetic and draws
// nothing), so the whole layout is tested as data.
#pragma once

#include "platform/win16.h"

// At most 5 characters and the terminating NUL; longer labels are cut.
constexpr int kTickLabelSize = 6;
// Ticks reach this far outside the plot rectangle; texts keep clear of their ends.
constexpr int kTickLength = 5;

// Character height of the label font: (labelBand - 8) / 3, truncated toward zero.
int LabelFontHeight(int labelBand);

// The distance between two labels' values: the quotient in extended precision, kept as a float.
float AxisStep(float max, int ticks);

// Tick i of `ticks` intervals: x ticks left to right from `left`, y ticks bottom to top from
// `bottom`, rounded to the nearest pixel by MulDiv; the first and last lie on the rectangle's
// corners.
int XTickPosition(int left, int right, int i, int ticks);
int YTickPosition(int top, int bottom, int i, int ticks);

// max - (ticks - i) * step in extended precision, handed on as a double. The y axis takes an
// exact 0.0 at i = 0, where the float step leaves a value just below zero that would print with
// a minus sign.
double XTickValue(float max, int ticks, int i);
double YTickValue(float max, int ticks, int i);

// The label text of one value; returns `text`.
char* FormatTickLabel(char text[kTickLabelSize], const char* format, double value);

// Top-left corners of the texts, given the measurements they depend on.
// The y title runs downward; its cell lies left of the point, in the column 2 .. cellHeight + 1.
POINT YTitlePlace(int top, int labelBand, int cellHeight);
POINT XTitlePlace(int right, int bottom, int labelBand, int fontHeight, int width);
POINT XLabelPlace(int tickX, int bottom, int fontHeight);
POINT YLabelPlace(int left, int tickY, int fontHeight, int width);
