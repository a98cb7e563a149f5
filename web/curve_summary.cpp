// web/curve_summary.cpp: FirstGenerationAbove, CurveSummary.
#include "web/curve_summary.h"

#include "tools/morvane-series/csv.h"

#include <cstdio>

namespace {

// Said of one threshold: "0.5 at generation 140", or "" when the curve never passes it.
std::string Passing(const FrequencySeries& series, float threshold, const char* name) {
    const int generation = FirstGenerationAbove(series, threshold);
    if (generation == 0) {
        return "";
    }
    return std::string(name) + " at generation " + std::to_string(generation);
}

} // namespace

int FirstGenerationAbove(const FrequencySeries& series, float threshold) {
    for (int i = 0; i < kGenerations; ++i) {
        if (series[i] > threshold) {
            return i + 1;
        }
    }
    return 0;
}

std::string CurveSummary(float coefficient, const FrequencySeries& series) {
    // Three decimals are what a listener can take in; the CSV holds every digit.
    char end[32];
    std::snprintf(end, sizeof end, "%.3f", static_cast<double>(series[kGenerations - 1]));
    std::string text = "Curve for s = " + ShortestDecimal(coefficient) +
                       ": the frequency at generation " + std::to_string(kGenerations) + " is " +
                       end + ".";
    const std::string half = Passing(series, 0.5f, "0.5");
    const std::string most = Passing(series, 0.99f, "0.99");
    if (half.empty()) {
        text += " It never passes 0.5 or 0.99.";
    } else if (most.empty()) {
        text += " It passes " + half + ", and never passes 0.99.";
    } else {
        text += " It passes " + half + " and " + most + ".";
    }
    return text;
}
