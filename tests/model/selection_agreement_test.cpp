// The portable extended type gives the x87's series, bit for bit, from the typed text on.
#include "model/coefficient_scan.h"
#include "model/portable_extended.h"
#include "model/selection_recursion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr bool kHaveX87 = std::numeric_limits<long double>::digits == 64;

// The coefficients where the series in double precision departs from the x87's.
constexpr int kWhereDoubleDeparts[] = {395041, 737379, 787774};

std::string SixDecimals(int millionths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%06d", millionths / 1000000, millionths % 1000000);
    return text;
}

template <typename Number>
FrequencySeries SeriesOf(const std::string& text) {
    float s = -1.0f;
    EXPECT_TRUE(ScanCoefficientIn<Number>(text.c_str(), &s));
    FrequencySeries series;
    RunSelectionIn<Number>(series, s);
    return series;
}

bool SameBits(const FrequencySeries& a, const FrequencySeries& b) {
    return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

TEST(SelectionAgreement, PortableSeriesEqualsTheX87Series) {
    if (!kHaveX87) {
        GTEST_SKIP() << "no x87 long double to compare with";
    }
    std::string disagreeing;
    auto check = [&](int millionths) {
        const std::string text = SixDecimals(millionths);
        if (!SameBits(SeriesOf<PortableExtended>(text), SeriesOf<long double>(text))) {
            disagreeing += " " + text;
        }
    };
    for (int millionths = 0; millionths <= 1000000; millionths += 997) {
        check(millionths);
    }
    check(1000000);
    for (int millionths : kWhereDoubleDeparts) {
        check(millionths);
    }
    EXPECT_EQ(disagreeing, "");
}

// What the portable type is for: double precision alone is not enough.
TEST(SelectionAgreement, DoublePrecisionDepartsWhereExpected) {
    if (!kHaveX87) {
        GTEST_SKIP() << "no x87 long double to compare with";
    }
    for (int millionths : kWhereDoubleDeparts) {
        const std::string text = SixDecimals(millionths);
        SCOPED_TRACE(text);
        const FrequencySeries x87 = SeriesOf<long double>(text);
        const FrequencySeries inDouble = SeriesOf<double>(text);
        int departures = 0;
        for (int i = 0; i < kGenerations; ++i) {
            departures += x87[i] != inDouble[i] ? 1 : 0;
        }
        EXPECT_EQ(departures, 1);
    }
}

} // namespace
