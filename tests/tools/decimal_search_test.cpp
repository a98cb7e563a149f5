// The page's shortest decimals, found by trying, are to_chars' shortest, digit for digit: over
// every series a two-decimal coefficient gives, a sweep of the floats from 0 to 1, and the
// powers of two with their neighbours.
#include "tools/morvane-series/csv.h"
#include "tools/morvane-series/decimal_search.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(ShortestDecimalBySearch, GivesToCharsDigitsForEverySeriesValue) {
    static FrequencySeries series;
    int differing = 0;
    for (int hundredths = 0; hundredths <= 100; ++hundredths) {
        const float s = static_cast<float>(hundredths) / 100.0f;
        RunSelection(series, s);
        for (int i = 0; i < kGenerations; ++i) {
            if (ShortestDecimalBySearch(series[i]) != ShortestDecimal(series[i]) &&
                differing++ < 5) {
                ADD_FAILURE() << "s " << s << " generation " << i + 1 << ": "
                              << ShortestDecimalBySearch(series[i]) << ", want "
                              << ShortestDecimal(series[i]);
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(ShortestDecimalBySearch, GivesToCharsDigitsFromZeroToOneAndAtTheEnds) {
    int differing = 0;
    const uint32_t one = std::bit_cast<uint32_t>(1.0f);
    auto check = [&differing](float value) {
        if (ShortestDecimalBySearch(value) != ShortestDecimal(value) && differing++ < 5) {
            ADD_FAILURE() << ShortestDecimalBySearch(value) << ", want " << ShortestDecimal(value);
        }
    };
    for (uint32_t bits = 0; bits <= one; bits += 9973) {
        check(std::bit_cast<float>(bits));
    }
    for (float value : {1.0f, 16777216.0f, std::numeric_limits<float>::denorm_min(), 0.01f}) {
        check(value);
    }
    // Powers of two, whose neighbour below is nearer than the one above, and those neighbours.
    for (int exponent = -149; exponent <= 24; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        check(power);
        check(std::nextafter(power, 0.0f));
        check(std::nextafter(power, 2.0f * power));
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
