// The series' text: the fewest digits that read back as the same float, never an exponent.
#include "tools/morvane-series/csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(ShortestDecimal, WritesTheFewestDigitsThatReadBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.01f, "0.01"}, // %.9g: 0.00999999978
        {0.0f, "0"},
        {1.0f, "1"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {std::nextafter(0.1f, 1.0f), "0.10000001"},
        {std::nextafter(1.0f, 0.0f), "0.99999994"},
        {0.019609764f, "0.019609764"},
        {1e-6f, "0.000001"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::denorm_min(),
         "0.000000000000000000000000000000000000000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortestDecimal(c.value), c.text);
    }
}

TEST(SeriesCsv, HeaderStartAndOneLinePerGeneration) {
    // The braces zero the whole series, which is why generations 2 and 999 print as 0.
    FrequencySeries series{};
    series[0] = 0.25f;
    series[kGenerations - 1] = 1.0f;
    const std::string csv = SeriesCsv(series);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Index 0 holds generation 1: the 0.25 follows a starting line of 0.01 that is not in the
    // series.
    EXPECT_EQ(csv.rfind("generation,frequency\n0,0.01\n1,0.25\n2,0\n", 0), 0u);
    EXPECT_TRUE(csv.ends_with("\n999,0\n1000,1\n"));
}

} // namespace
