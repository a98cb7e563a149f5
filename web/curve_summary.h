// web/curve_summary.h: what the page says of a finished curve, in words, for those who cannot
// see it: the coefficient, where the frequency ends, and when it passes one half and 0.99.
#pragma once

#include "model/selection.h"

#include <string>

// The first generation (1 to kGenerations) whose frequency is above `threshold`; 0 when none
// is. Generation g's frequency is series[g - 1], as morvane-series numbers them.
int FirstGenerationAbove(const FrequencySeries& series, float threshold);

// One sentence or two, e.g. "Curve for s = 0.5: the frequency at generation 1000 is 0.998. It
// passes 0.5 at generation 140 and 0.99 at generation 785." The coefficient and the frequency
// in ASCII, for a live region and a description alike.
std::string CurveSummary(float coefficient, const FrequencySeries& series);
