// model/selection.h: the allele-frequency series under selection against the recessive
// homozygote.
#pragma once

constexpr int kGenerations = 1000;

// Element i: the favoured allele's frequency after generation i + 1.
struct FrequencySeries {
    float values[kGenerations];

    float& operator[](int i) { return values[i]; }
    const float& operator[](int i) const { return values[i]; }
};

// Fills all kGenerations elements for the coefficient s (0 <= s <= 1); returns kGenerations.
int RunSelection(FrequencySeries& series, float s);

// The starting frequency, which the series does not hold.
constexpr float kStartFrequency = 0.01f;
