// The frame's arithmetic for the panel's call: texts, tick places and the places of all texts.
#include "graph/axes_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The plot rectangle of the 256 x 220 panel and the arguments DrawGraph passes.
constexpr int kLeft = 37, kTop = 20, kRight = 228, kBottom = 185;
constexpr int kBand = 35, kTicks = 5;

std::string Label(const char* format, double value) {
    char text[kTickLabelSize];
    return FormatTickLabel(text, format, value);
}

TEST(AxesLayout, LabelFontHeightAndHalf) {
    EXPECT_EQ(LabelFontHeight(kBand), 9);
    EXPECT_EQ(LabelFontHeight(kBand) / 2, 4);
    EXPECT_EQ(LabelFontHeight(8), 0);
    EXPECT_EQ(LabelFontHeight(5), -1); // truncated toward zero, not floored
}

TEST(AxesLayout, StepsAreSinglePrecision) {
    EXPECT_EQ(AxisStep(1000.0f, 5), 200.0f);
    EXPECT_EQ(static_cast<double>(AxisStep(1.0f, 5)), 0.20000000298023224);
}

TEST(AxesLayout, XTicks) {
    const struct {
        const char* text;
        int x;
        POINT label;
    } ticks[] = {
        {"0", 37, {33, 191}},     {"200", 75, {71, 191}},   {"400", 113, {109, 191}},
        {"600", 152, {148, 191}}, {"800", 190, {186, 191}}, {"1000", 228, {224, 191}},
    };
    for (int i = 0; i <= kTicks; ++i) {
        SCOPED_TRACE("x tick " + std::to_string(i));
        int x = XTickPosition(kLeft, kRight, i, kTicks);
        EXPECT_EQ(x, ticks[i].x);
        EXPECT_EQ(Label("%1.0f", XTickValue(1000.0f, kTicks, i)), ticks[i].text);
        POINT label = XLabelPlace(x, kBottom, 9);
        EXPECT_EQ(label.x, ticks[i].label.x);
        EXPECT_EQ(label.y, ticks[i].label.y);
    }
    EXPECT_EQ(XTickValue(1000.0f, kTicks, 0), 0.0);
}

// The labels' right edge is 30 whatever their measured width.
TEST(AxesLayout, YTicks) {
    const struct {
        const char* text;
        int y;
        int labelTop;
    } ticks[] = {
        {"0.0", 185, 181}, {"0.2", 152, 148}, {"0.4", 119, 115},
        {"0.6", 86, 82},   {"0.8", 53, 49},   {"1.0", 20, 16},
    };
    for (int i = 0; i <= kTicks; ++i) {
        SCOPED_TRACE("y tick " + std::to_string(i));
        int y = YTickPosition(kTop, kBottom, i, kTicks);
        EXPECT_EQ(y, ticks[i].y);
        EXPECT_EQ(Label("%1.1f", YTickValue(1.0f, kTicks, i)), ticks[i].text);
        for (int width : {1, 13, 17}) {
            POINT label = YLabelPlace(kLeft, y, 9, width);
            EXPECT_EQ(label.x + width, 30);
            EXPECT_EQ(label.y, ticks[i].labelTop);
        }
    }
}

// The shortest texts that read back as these doubles: equal to the last digit.
TEST(AxesLayout, YValuesToTheLastDigit) {
    const double values[] = {
        0.0, 0.19999998807907104, 0.3999999910593033, 0.5999999940395355, 0.7999999970197678, 1.0};
    for (int i = 0; i <= kTicks; ++i) {
        SCOPED_TRACE("y tick " + std::to_string(i));
        EXPECT_EQ(YTickValue(1.0f, kTicks, i), values[i]);
    }
}

// The general formula lands just below zero at the bottom, which would print as "-0.0".
TEST(AxesLayout, LowestYLabelHasNoSign) {
    EXPECT_EQ(YTickValue(1.0f, kTicks, 0), 0.0);
    EXPECT_FALSE(std::signbit(YTickValue(1.0f, kTicks, 0)));
    EXPECT_EQ(XTickValue(1.0f, kTicks, 0), -1.4901161193847656e-8);
    EXPECT_EQ(Label("%1.1f", XTickValue(1.0f, kTicks, 0)), "-0.0");
    EXPECT_EQ(Label("%1.1f", YTickValue(1.0f, kTicks, 0)), "0.0");
}

TEST(AxesLayout, TicksAreRoundedNotTruncated) {
    EXPECT_EQ(XTickPosition(kLeft, kRight, 3, kTicks) - kLeft, 115); // 114.6
    EXPECT_EQ(XTickPosition(kLeft, kRight, 4, kTicks) - kLeft, 153); // 152.8
    EXPECT_EQ(XTickPosition(kLeft, kRight, 3, kTicks), 152);
    EXPECT_EQ(XTickPosition(kLeft, kRight, 4, kTicks), 190);
}

TEST(AxesLayout, TitlePlaces) {
    POINT x = XTitlePlace(kRight, kBottom, kBand, 9, 50);
    EXPECT_EQ(x.x + 50, 228);
    EXPECT_EQ(x.y, 207);
    // Only the cell height and top + labelBand place the y title, never the plot's left edge.
    POINT y = YTitlePlace(kTop, kBand, 11);
    EXPECT_EQ(y.x, 13);
    EXPECT_EQ(y.y, 55);
}

TEST(AxesLayout, LabelsAreCutToFiveCharacters) {
    EXPECT_EQ(Label("%1.0f", 123456.0), "12345");
}

} // namespace
