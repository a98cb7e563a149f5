// The portable extended type gives the x87's series, bit for bit, from the typed text on.
#include "model/coefficient_scan.h"
#include "model/portable_extended.h"
#include "model/selection_recursion.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// Coefficients across the range, the top one and those where double precision departs.
template <typename Check>
void ForEachSweptCoefficient(Check check) {
    for (int millionths = 0; millionths <= 1000000; millionths += 997) {
        check(SixDecimals(millionths));
    }
    check(SixDecimals(1000000));
    for (int millionths : kWhereDoubleDeparts) {
        check(SixDecimals(millionths));
    }
}

TEST(SelectionAgreement, PortableSeriesEqualsTheX87Series) {
    if (!kHaveX87) {
        GTEST_SKIP() << "no x87 long double to compare with";
    }
    std::string disagreeing;
    ForEachSweptCoefficient([&](const std::string& text) {
        if (!SameBits(SeriesOf<PortableExtended>(text), SeriesOf<long double>(text))) {
            disagreeing += " " + text;
        }
    });
    EXPECT_EQ(disagreeing, "");
}

// FNV-1a over the series' bits.
uint64_t Digest(uint64_t digest, const FrequencySeries& series) {
    unsigned char bytes[sizeof series.values];
    std::memcpy(bytes, series.values, sizeof bytes);
    for (unsigned char byte : bytes) {
        digest = (digest ^ byte) * 0x100000001B3u;
    }
    return digest;
}
constexpr uint64_t kDigestStart = 0xCBF29CE484222325u;

// The x87's series of the swept coefficients, as a digest: where no x87 is at hand
// (WebAssembly, ARM64) the portable series is held to the x87's all the same. Where one is,
// the x87 vouches for the recorded digest.
constexpr uint64_t kX87SweptSeriesDigest = 0x2BD0A33A0D8C1CDAu;

TEST(SelectionAgreement, PortableSeriesHaveTheX87sRecordedDigest) {
    uint64_t portable = kDigestStart;
    uint64_t x87 = kDigestStart;
    ForEachSweptCoefficient([&](const std::string& text) {
        portable = Digest(portable, SeriesOf<PortableExtended>(text));
        if (kHaveX87) {
            x87 = Digest(x87, SeriesOf<long double>(text));
        }
    });
    if (kHaveX87) {
        EXPECT_EQ(x87, kX87SweptSeriesDigest) << "the recorded digest is not the x87's";
    }
    EXPECT_EQ(portable, kX87SweptSeriesDigest);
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
