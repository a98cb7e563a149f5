// model/selection_recursion.h: the recursion of RunSelection over a chosen number type.
//
// RunSelection runs it in Extended. It is a template so that the hardware and the portable
// extended types can be run side by side and held to the same bits.
#pragma once

#include "model/selection.h"

// The starting q squared is a constant of its own, the single-precision 0.9801, not the square
// of 1 minus the starting frequency (which would differ from the eighth digit on).
constexpr float kStartQSquared = 0.9801f;

template <typename Number>
int RunSelectionIn(FrequencySeries& series, float s) {
    const Number one = 1;
    const Number coefficient = s;
    Number p = kStartFrequency;
    Number q2 = kStartQSquared;
    for (int i = 0; i < kGenerations; ++i) {
        const Number numerator = (p * coefficient) * q2;
        const Number denominator = one - (q2 * coefficient);
        p = (numerator / denominator) + p;
        const Number q = one - p;
        q2 = q * q;
        series[i] = static_cast<float>(p);
    }
    return kGenerations;
}
