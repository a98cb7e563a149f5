// graph/graph_state.h: the state of the curve shared by the graph and the window's handling.
#pragma once

#include "model/selection.h"
#include "platform/win16.h"

// Points 0 to g_generation - 1 are on the panel; g_generation is also the next point's index.
// 0 before the first Plot, never above kGenerations.
extern short g_generation;
// The curve point PlotPoint computed last, drawn or not: where the next segment starts.
extern POINT g_lastPoint;
// All zeros until the first accepted Plot; element i is plotted at generation i.
extern FrequencySeries g_frequencies;
