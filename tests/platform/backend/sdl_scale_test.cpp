// The scale factor from the desktop's hints: which hint wins, how fractions round, and what is
// refused.
#include "platform/backend/sdl_scale.h"

#include <gtest/gtest.h>

namespace plat::sdl {
namespace {

// Runs choose_scale over tables of desktop hints and checks the whole scale it picks. The first
// usable hint decides, in the order morvane_scale, gdk_scale, qt_scale_factor, xft_dpi,
// display_dpi. An unusable desktop hint gives way to the next one, but a bad morvane_scale stops
// the choice with 0 and an error text.
TEST(SdlScale, TheFirstHintGivenDecides) {
    struct Case {
        const char* name;
        ScaleHints hints;
        int scale;
    };
    // A DPI is divided by 96 and then rounded, halves down: 144 gives 1.5 and so 1, 145 gives
    // about 1.51 and so 2. 960 would give 10 and is cut to 4.
    const Case kCases[] = {
        {"nothing said", {}, 1},
        {"96 DPI", {.display_dpi = 96}, 1},
        {"192 DPI", {.display_dpi = 192}, 2},
        {"a half step rounds down", {.display_dpi = 144}, 1},
        {"past the half step", {.display_dpi = 145}, 2},
        {"a 4K screen's 163 DPI", {.display_dpi = 163}, 2},
        {"at most 4", {.display_dpi = 960}, 4},
        {"low DPI is still 1", {.display_dpi = 40}, 1},
        {"Xft.dpi before the display's", {.xft_dpi = 192, .display_dpi = 96}, 2},
        {"QT_SCALE_FACTOR before Xft.dpi", {.qt_scale_factor = "3", .xft_dpi = 192}, 3},
        {"QT_SCALE_FACTOR 1.5 rounds down", {.qt_scale_factor = "1.5"}, 1},
        {"QT_SCALE_FACTOR 1.75", {.qt_scale_factor = "1.75"}, 2},
        {"GDK_SCALE first", {.gdk_scale = "2", .qt_scale_factor = "3", .xft_dpi = 288}, 2},
        {"a GDK_SCALE that is no whole number is passed over",
         {.gdk_scale = "1.5", .xft_dpi = 288},
         3},
        {"junk is passed over", {.gdk_scale = "two", .qt_scale_factor = "", .xft_dpi = 192}, 2},
        {"zero and below are passed over", {.gdk_scale = "0", .qt_scale_factor = "-2"}, 1},
        {"MORVANE_SCALE over everything", {.morvane_scale = "3", .gdk_scale = "2"}, 3},
        {"MORVANE_SCALE 1 on a dense screen", {.morvane_scale = "1", .display_dpi = 400}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(choose_scale(c.hints, error), c.scale);
        // Passing over a bad desktop hint is no error, so the text stays empty in those cases too.
        EXPECT_EQ(error, "");
    }
}

TEST(SdlScale, AMorvaneScaleOutsideOneToFourIsRefused) {
    // Just a single digit from 1 to 4 is taken: "2.0", " 2" and "2x" are refused although a
    // lenient number parser would read 2 from them.
    for (const char* bad : {"0", "5", "2.0", " 2", "2x", "", "-1", "22"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_EQ(choose_scale({.morvane_scale = bad}, error), 0);
        EXPECT_EQ(error, "MORVANE_SCALE must be 1, 2, 3 or 4");
    }
}

} // namespace
} // namespace plat::sdl
