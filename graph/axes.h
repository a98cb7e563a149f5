// graph/axes.h: the frame of the frequency graph.
#pragma once

#include "platform/win16.h"

// Draws both axes along the left and bottom edges of the plot rectangle, xTicks + 1 and
// yTicks + 1 ticks with labels formatted from their values (as doubles, into at most 5
// characters), and the two titles in a label band of labelBand pixels. The DC must be in
// MM_TEXT; xTicks and yTicks at least 1. The DC keeps its pen and font; every font made here is
// deleted before the call returns.
void DrawAxes(HDC hdc, int labelBand, int left, int top, int right, int bottom, int xTicks,
              float xMax, const char* xFormat, const char* xTitle, int yTicks, float yMax,
              const char* yFormat, const char* yTitle);
