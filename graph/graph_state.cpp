// graph/graph_state.cpp: the curve's globals.
#include "graph/graph_state.h"

short g_generation = 0;
POINT g_lastPoint = {0, 0};
FrequencySeries g_frequencies = {};
