// The page's link, natively: its arguments as steps, and those steps carried out by the steps'
// interpreter on the page's screen, the real program over the browser backend and the tests'
// fake page. What the page is then asked to draw is morvane-snapshot's picture after the same
// steps.
#include "web/link.h"

#include "tests/app/fresh_program.h"
#include "tests/app/snapshot_run.h"
#include "tests/platform/backend/fake_page.h"
#include "tests/web/program_on_page.h"
#include "tools/steps/step_runner.h"
#include "web/page_screen.h"

#include "platform/backend/web_backend.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using morvane::test::fake_page;

std::vector<std::string> LinkStepTexts(std::vector<std::string> args) {
    std::vector<char*> argv = {const_cast<char*>("morvane")};
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    std::vector<std::string> texts;
    for (const Step& step : ParseLinkArguments(static_cast<int>(argv.size()), argv.data())) {
        texts.push_back(step.text);
    }
    return texts;
}

TEST(Link, ItsArgumentsAreStepsTypingFirst) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> want;
    } cases[] = {
        {{}, {}},
        {{"--type", "0.25", "--plot"}, {"type:0.25", "click:plot"}},
        {{"--plot", "--type", "0.5"}, {"type:0.5", "click:plot"}},
        {{"--plot"}, {"click:plot"}},
        {{"--type", "0,5\xC3\xA9\xE4\xB8\xAD"}, {"type:0,5\xE9"}}, // UTF-8 to the 8-bit set
        {{"--type", "a:b"}, {"type:a:b"}},
        {{"--type"}, {}},
        {{"--steps", "click:close", "--plot=1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(LinkStepTexts(c.args), c.want);
    }
}

// The differing pixels' count and the first one, or "" when the two are the same.
std::string Difference(const plat::Surface& got, plat::png::Image& want) {
    if (got.width() != want.w || got.height() != want.h) {
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height());
    }
    int count = 0;
    std::string first;
    for (int32_t y = 0; y < want.h; ++y) {
        for (int32_t x = 0; x < want.w; ++x) {
            if (got.at(x, y) != want.view().at(x, y) && count++ == 0) {
                char line[96];
                std::snprintf(line, sizeof line, "first (%d, %d): got 0x%08X want 0x%06X", x, y,
                              got.at(x, y), want.view().at(x, y));
                first = line;
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ; " + first;
}

TEST(Link, OnThePageItShowsWhatTheSnapshotOfItsStepsShows) {
    const std::string file = morvane::test::TempFile("link.png");
    const morvane::test::SnapshotRun snapshot =
        morvane::test::RunSnapshot({"type:0.25", "click:plot", "wait:6100", "screen:" + file});
    ASSERT_EQ(snapshot.exit_code, 0) << snapshot.err;
    std::optional<plat::png::Image> want = morvane::test::ReadShot(file);
    ASSERT_TRUE(want);

    morvane::test::ResetProgram();
    auto owned = morvane::test::open_page({1024, 768});
    plat::web::WebBackend& page = *owned;
    plat::set_backend(std::move(owned));
    PageScreen screen(page);
    char program[] = "morvane", type[] = "--type", text[] = "0.25", plot[] = "--plot";
    char* argv[] = {program, type, text, plot};
    StepRunner link(screen, ParseLinkArguments(4, argv), StepRunner::AtTheEnd::LeaveRunning);
    page.set_idle_handler([&link] { return IsWindow(g_hwndMain) && link.OnIdle(); });

    // Once the curve is drawn: the picture.
    std::optional<plat::Surface> shown;
    const auto look = [&shown] { shown = fake_page().screen(); };
    EXPECT_EQ(morvane::test::RunUntilRestThenClose(page, look), 0);

    EXPECT_EQ(link.Failure(), "");
    EXPECT_EQ(link.Pending(), nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Difference(*shown, *want), "");
    EXPECT_EQ(fake_page().title, "Morvane");
    // The page was given the model to mirror: the window and its field at the start, the
    // field's typed value later.
    const std::vector<std::string>& reports = fake_page().accessibility;
    ASSERT_FALSE(reports.empty());
    for (const char* part : {R"("role":"window","name":"Morvane")",
                             R"("role":"textfield","name":"Type the selection coefficient and )"
                             R"(click the Plot button.","description":"","value":"")",
                             R"("role":"button","name":"Plot")"}) {
        EXPECT_NE(reports.front().find(part), std::string::npos) << part;
    }
    EXPECT_NE(reports.back().find(R"("value":"0.25")"), std::string::npos) << reports.back();
}

} // namespace
