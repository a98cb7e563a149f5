// The point mapping and the plot rectangle of the 256 x 220 panel.
#include "graph/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Pins the conversion from a generation and a frequency to a pixel with worked numbers, inside the
// plot rectangle of the panel. Map fixes that rectangle and the axis limits, so the column and row
// tests vary one coordinate and hold the other. The rectangle itself and the final cut to a 16-bit
// pixel are tested apart from it.
POINT Map(float generation, float frequency) {
    return MapPoint(37, 20, 228, 185, generation, frequency, kGraphXMax, kGraphYMax);
}

TEST(CurveMap, PlotAreaOfThePanel) {
    RECT area = PlotAreaOf({0, 0, 256, 220});
    EXPECT_EQ(area.left, 37);
    EXPECT_EQ(area.top, 20);
    EXPECT_EQ(area.right, 228);
    EXPECT_EQ(area.bottom, 185);
}

// The plot is 191 columns wide, so generation g lands at 37 plus the whole part of 191 * g / 1000:
// 5 gives 0.955 and stays in column 37, 6 gives 1.146 and moves to 38.
TEST(CurveMap, GenerationColumns) {
    const struct {
        int first, last, x;
    } columns[] = {{0, 5, 37}, {6, 10, 38}, {500, 500, 132}, {995, 999, 227}};
    for (const auto& c : columns) {
        for (int i = c.first; i <= c.last; ++i) {
            SCOPED_TRACE("generation " + std::to_string(i));
            EXPECT_EQ(Map(static_cast<float>(i), 0.5f).x, c.x);
        }
    }
    EXPECT_EQ(Map(1000.0f, 0.5f).x, 228); // never plotted: the last point is 999
}

TEST(CurveMap, FrequencyRows) {
    const struct {
        float frequency;
        int y;
    } rows[] = {
        {1.0f, 20},           {0.0f, 185}, {1.0f / 165.0f - 1e-6f, 185},
        {0.0099999998f, 184}, {0.5f, 103}, {0.9979785f, 21},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("frequency " + std::to_string(r.frequency));
        EXPECT_EQ(Map(10.0f, r.frequency).y, r.y);
        // Rows count upward from 185: frequency 0.5 gives 82.5, cut to 82, hence row 103.
        EXPECT_EQ(Map(10.0f, r.frequency).y,
                  185 - static_cast<int>(std::floor(165.0 * r.frequency)));
    }
}

// Written as quotients of integers, which the hardware and the portable type both take exactly.
Extended Quotient(int numerator, int denominator) {
    return Extended(numerator) / Extended(denominator);
}

TEST(CurveMap, TruncationTowardZeroTo16Bits) {
    // Results that do not fit a short become -32768 instead of wrapping: -65539 / 2 is -32769.5,
    // one whole step too low, and 40000 would otherwise wrap to -25536.
    const struct {
        Extended value;
        short pixel;
    } cases[] = {
        {Quotient(999, 1000), 0},      {Quotient(-999, 1000), 0},
        {Quotient(165, 1), 165},       {Quotient(-5, 2), -2},
        {Quotient(327679, 10), 32767}, {Quotient(-65537, 2), -32768},
        {Quotient(-65539, 2), -32768}, {Quotient(40000, 1), -32768},
        {Quotient(0, 0), -32768},  // NaN
        {Quotient(1, 0), -32768},  // infinity
        {Quotient(-1, 0), -32768}, // minus infinity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
        EXPECT_EQ(TruncateToPixel(c.value), c.pixel);
    }
}

} // namespace
