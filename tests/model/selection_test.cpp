// The allele-frequency series: known values, and the properties every series has.
#include "model/selection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Checks what RunSelection writes into a series, first against recorded values and then against
// rules that hold for a whole run. The recorded values are compared as text of seven significant
// digits, which this helper prints; %g drops trailing zeros, so 0.6677850 appears as 0.667785. The
// other tests look for the first element at one half, for a constant series at s = 0, and for
// order, upper bound and repeatability over 101 coefficients. The series objects are static and
// are reused from one case to the next, so each run has to overwrite what the last one left.
std::string Digits7(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// The element counts from 0, and element 0 is already one step on: with s = 1 it is 0.5025119,
// while the start frequency is 0.01.
struct Known {
    float s;
    int element;
    const char* value; // seven significant digits
};

TEST(Selection, KnownElementsToTheLastDigit) {
    const Known cases[] = {
        {1.0f, 0, "0.5025119"},    {1.0f, 1, "0.667785"},     {1.0f, 9, "0.9091743"},
        {1.0f, 99, "0.9901"},      {1.0f, 499, "0.998004"},   {1.0f, 999, "0.999001"},
        {0.5f, 0, "0.01960976"},   {0.5f, 1, "0.03775338"},   {0.5f, 9, "0.6170201"},
        {0.5f, 99, "0.9782044"},   {0.5f, 499, "0.9959189"},  {0.5f, 999, "0.9979785"},
        {0.1f, 0, "0.0110866"},    {0.1f, 1, "0.01228833"},   {0.1f, 9, "0.0276558"},
        {0.1f, 99, "0.8127233"},   {0.1f, 499, "0.9768959"},  {0.1f, 999, "0.9891993"},
        {0.01f, 0, "0.01009898"},  {0.01f, 1, "0.01019892"},  {0.01f, 9, "0.01103406"},
        {0.01f, 99, "0.02641336"}, {0.01f, 499, "0.4253319"}, {0.01f, 999, "0.8021168"},
    };
    static FrequencySeries series;
    for (const Known& c : cases) {
        SCOPED_TRACE("s = " + std::to_string(c.s) + ", element " + std::to_string(c.element));
        EXPECT_EQ(RunSelection(series, c.s), kGenerations);
        EXPECT_EQ(Digits7(series[c.element]), c.value);
    }
}

TEST(Selection, FirstElementAtOrAboveOneHalf) {
    const struct {
        float s;
        int first;
    } cases[] = {{1.0f, 0}, {0.5f, 8}, {0.1f, 53}, {0.01f, 555}};
    static FrequencySeries series;
    for (const auto& c : cases) {
        SCOPED_TRACE("s = " + std::to_string(c.s));
        RunSelection(series, c.s);
        int first = 0;
        // The bound is tested before the element is read, so a series that stays below one half
        // ends with first equal to kGenerations, not with a read past the end.
        while (first < kGenerations && series[first] < 0.5f) {
            ++first;
        }
        EXPECT_EQ(first, c.first);
    }
}

TEST(Selection, WithoutSelectionTheFrequencyStays) {
    static FrequencySeries series;
    RunSelection(series, 0.0f);
    for (int i = 0; i < kGenerations; ++i) {
        // The comparison is exact: at s = 0 no step may add even a rounding error to 0.01f.
        ASSERT_EQ(series[i], 0.01f) << "element " << i;
    }
}

// Every coefficient the edit box can spell with two decimals: never decreasing, never above 1,
// and the same series again whatever the series held before.
TEST(Selection, EverySeriesRisesToAtMostOneAndRepeats) {
    static FrequencySeries first;
    static FrequencySeries again;
    for (int hundredths = 0; hundredths <= 100; ++hundredths) {
        // Dividing a whole number gives the float nearest to each hundredth; adding 0.01f step by
        // step would gather rounding errors.
        const float s = static_cast<float>(hundredths) / 100.0f;
        SCOPED_TRACE("s = " + std::to_string(s));
        RunSelection(first, s);
        // 7 lies above the limit of 1, so an element the second run failed to write would differ
        // from the first series.
        for (float& v : again.values) {
            v = 7.0f;
        }
        RunSelection(again, s);
        EXPECT_GE(first[0], kStartFrequency);
        for (int i = 0; i < kGenerations; ++i) {
            ASSERT_LE(first[i], 1.0f) << "element " << i;
            ASSERT_EQ(first[i], again[i]) << "element " << i;
            // Element 0 has no predecessor. Equal neighbours are allowed, as s = 0 gives a
            // constant series.
            if (i > 0) {
                ASSERT_GE(first[i], first[i - 1]) << "element " << i;
            }
        }
    }
}

} // namespace
