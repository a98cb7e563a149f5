// model/selection.cpp: RunSelection.
#include "model/selection.h"

#include "model/extended.h"

// The starting q squared is a constant of its own, the single-precision 0.9801, not the square
// of 1 minus the starting frequency (which would differ from the eighth digit on).
constexpr float kStartQSquared = 0.9801f;

int RunSelection(FrequencySeries& series, float s) {
    const Extended coefficient = s;
    Extended p = kStartFrequency;
    Extended q2 = kStartQSquared;
    for (int i = 0; i < kGenerations; ++i) {
        const Extended numerator = (p * coefficient) * q2;
        const Extended denominator = 1.0L - (q2 * coefficient);
        p = (numerator / denominator) + p;
        const Extended q = 1.0L - p;
        q2 = q * q;
        series[i] = static_cast<float>(p);
    }
    return kGenerations;
}
