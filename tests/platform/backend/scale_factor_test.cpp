// The scale factor every backend rounds a density to, and the page's cut to what fits.
#include "platform/backend/scale_factor.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(ScaleFactor, ADensityRoundsToTheNearestWholeFactorHalvesDown) {
    struct Case {
        double density;
        int factor;
    };
    const Case kCases[] = {{1, 1},     {1.25, 1}, {1.5, 1}, {1.75, 2}, {2, 2}, {2.5, 2},
                           {2.625, 3}, {3, 3},    {0.5, 1}, {7, 4},    {0, 0}, {-1, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.density);
        EXPECT_EQ(whole_scale_factor(c.density), c.factor);
    }
}

// The 622 x 321 window on the shapes the page is tried on, in device pixels.
TEST(ScaleFactor, TheFactorIsCutUntilTheWindowFits) {
    struct Case {
        const char* name;
        int preferred;
        Size device;
        int factor;
    };
    const Case kCases[] = {
        {"390x844@3", 3, {1170, 2532}, 1},
        {"360x640@2", 2, {720, 1280}, 1},
        {"412x915@2.625", 3, {1082, 2402}, 1},
        {"844x390@3", 3, {2532, 1170}, 3},
        {"768x1024@2", 2, {1536, 2048}, 2},
        {"1024x768@2", 2, {2048, 1536}, 2},
        {"just wide enough at 2", 2, {1244, 642}, 2},
        {"a pixel short", 2, {1243, 642}, 1},
        {"a pixel short in height", 2, {1244, 641}, 1},
        {"too small at any factor", 3, {300, 200}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitting_scale_factor(c.preferred, c.device, {622, 321}), c.factor);
    }
}

} // namespace
} // namespace plat
