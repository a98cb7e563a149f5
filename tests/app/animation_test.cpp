// The program end to end, headless: the panel before a Plot, the animation, refused texts,
// restarts and repaints, by the pixels of the main window.
#include "tests/app/snapshot_run.h"

namespace morvane::test {
namespace {

using Image = plat::png::Image;

// Runs the steps, then saves the main window; the run must succeed.
std::optional<Image> ShotAfter(std::vector<std::string> steps) {
    const std::string shot = TempFile("shot.png");
    steps.push_back("shot:" + shot);
    const SnapshotRun run = RunSnapshot(steps);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::optional<Image> image = ReadShot(shot);
    EXPECT_TRUE(image.has_value());
    if (image) {
        EXPECT_EQ(image->w, 622);
        EXPECT_EQ(image->h, 321);
    }
    return image;
}

TEST(Animation, ThePanelIsBlankBeforeTheFirstPlotAlsoAfterRepaints) {
    const int panel_pixels = kPanel.width() * kPanel.height();
    for (auto steps : {std::vector<std::string>{}, std::vector<std::string>{"expose", "expose"},
                       std::vector<std::string>{"type:abc", "click:plot", "click:ok", "expose"}}) {
        std::optional<Image> image = ShotAfter(steps);
        ASSERT_TRUE(image);
        EXPECT_EQ(CountPixels(*image, kPanel, 0xFFFFFF), panel_pixels);
    }
}

// 6 ms a tick: after 600 ms of animation points 0 to 100 are drawn; point 100 lies at
// x = 37 + 191 * 100 / 1000 = 56; the 2-pixel pen paints the end point and the column left of it.
TEST(Animation, TheCurveGrowsOnePointPerTickAndStopsAtPoint999) {
    std::optional<Image> early = ShotAfter({"type:0.5", "click:plot", "wait:600"});
    std::optional<Image> done = ShotAfter({"type:0.5", "click:plot", "wait:6100"});
    ASSERT_TRUE(early && done);
    EXPECT_EQ(RightmostRed(*early), 56);
    EXPECT_EQ(RightmostRed(*done), 227); // point 999 at x = 227
}

TEST(Animation, ARefusedTextChangesNothingWhileTheCurveGrowsBehindTheBox) {
    const std::string screen = TempFile("screen.png");
    const SnapshotRun run = RunSnapshot({"type:0.5", "click:plot", "wait:300", "type:1.5",
                                         "click:plot", "wait:300", "screen:" + screen});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::optional<Image> box = ReadShot(screen);
    ASSERT_TRUE(box);
    // The box lies centred on the 1024 x 768 screen, over the window at (202, 228).
    EXPECT_NE(box->view().at(512, 384), 0x008080u);
    // Behind it the curve went on: 600 ms in all, as without the box.
    Image window{622, 321, {}};
    for (int y = 0; y < 321; ++y) {
        for (int x = 0; x < 622; ++x) {
            window.px.push_back(box->view().at(202 + x, 228 + y));
        }
    }
    std::optional<Image> plain = ShotAfter({"type:0.5", "click:plot", "wait:600"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(RightmostRed(window), RightmostRed(*plain));

    // After OK the coefficient is still 0.5: the finished curve is the one of 0.5.
    std::optional<Image> after = ShotAfter(
        {"type:0.5", "click:plot", "wait:300", "type:1.5", "click:plot", "click:ok", "wait:6100"});
    std::optional<Image> finished = ShotAfter({"type:0.5", "click:plot", "wait:6100"});
    ASSERT_TRUE(after && finished);
    EXPECT_EQ(Pixels(*after, kPanel), Pixels(*finished, kPanel));
}

// A second Plot wipes the curve and starts again with the timer replaced, not doubled: the
// same time after it, the same points are drawn as after a first Plot.
TEST(Animation, PlotDuringOrAfterAnAnimationStartsTheCurveAgain) {
    std::optional<Image> once = ShotAfter({"type:0.1", "click:plot", "wait:600"});
    std::optional<Image> during =
        ShotAfter({"type:0.9", "click:plot", "wait:1200", "type:0.1", "click:plot", "wait:600"});
    std::optional<Image> after =
        ShotAfter({"type:0.9", "click:plot", "wait:6100", "type:0.1", "click:plot", "wait:600"});
    ASSERT_TRUE(once && during && after);
    EXPECT_EQ(Pixels(*during, kPanel), Pixels(*once, kPanel));
    EXPECT_EQ(Pixels(*after, kPanel), Pixels(*once, kPanel));
}

TEST(Animation, ARepaintInTheMiddleShowsExactlyThePointsSoFarAndGoesOn) {
    std::optional<Image> plain = ShotAfter({"type:0.5", "click:plot", "wait:600"});
    std::optional<Image> exposed =
        ShotAfter({"type:0.5", "click:plot", "wait:300", "expose", "wait:300"});
    std::optional<Image> at_once = ShotAfter({"type:0.5", "click:plot", "wait:600", "expose"});
    ASSERT_TRUE(plain && exposed && at_once);
    EXPECT_EQ(Pixels(*exposed, kPanel), Pixels(*plain, kPanel));
    EXPECT_EQ(Pixels(*at_once, kPanel), Pixels(*plain, kPanel));
}

} // namespace
} // namespace morvane::test
