// What the page's entry says of a finished curve: the summary for a few coefficients, and, with
// the real program over the browser backend and the tests' fake page, the summary, the graph's
// description and the CSV once the curve is whole, the CSV byte for byte morvane-series'.
#include "web/curve_summary.h"
#include "web/curve_watch.h"

#include "tests/app/fresh_program.h"
#include "tests/app/snapshot_run.h"
#include "tests/platform/backend/fake_page.h"
#include "tests/web/program_on_page.h"
#include "tools/steps/step_runner.h"
#include "web/page_screen.h"

#include "platform/backend/web_backend.h"
#include "platform/user/accessible.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(CurveSummary, SaysWhereTheCurveEndsAndWhenItPassesOneHalfAnd099) {
    const struct {
        float s;
        // In both columns 0 stands for a level that is never passed, as with s = 0.01, which
        // passes 0.5 at 556 but never 0.99.
        int half;
        int most;
        const char* want;
    } cases[] = {
        {0.5f, 9, 210,
         "Curve for s = 0.5: the frequency at generation 1000 is 0.998. It passes 0.5 at "
         "generation 9 and 0.99 at generation 210."},
        {0.0f, 0, 0,
         "Curve for s = 0: the frequency at generation 1000 is 0.010. It never passes 0.5 or "
         "0.99."},
        {1.0f, 1, 99,
         "Curve for s = 1: the frequency at generation 1000 is 0.999. It passes 0.5 at "
         "generation 1 and 0.99 at generation 99."},
        {0.01f, 556, 0,
         "Curve for s = 0.01: the frequency at generation 1000 is 0.802. It passes 0.5 at "
         "generation 556, and never passes 0.99."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        // One array serves all the cases, so each expectation rests on RunSelection filling it
        // afresh.
        static FrequencySeries series;
        RunSelection(series, c.s);
        EXPECT_EQ(FirstGenerationAbove(series, 0.5f), c.half);
        EXPECT_EQ(FirstGenerationAbove(series, 0.99f), c.most);
        EXPECT_EQ(CurveSummary(c.s, series), c.want);
    }
}

// Runs the real tool through the shell and returns what it writes to standard output. A pipe that
// cannot be opened gives an empty text, which the caller must rule out before comparing.
std::string SeriesPrinted(const std::string& coefficient) {
    const std::string command = std::string(MORVANE_SERIES_PATH) + " " + coefficient;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "";
    }
    std::string text = morvane::test::ReadAll(pipe);
    pclose(pipe);
    return text;
}

TEST(CurveWatch, AFinishedCurveIsToldOnceWithMorvaneSeriesCsvAndDescribesTheGraph) {
    morvane::test::ResetProgram();
    auto owned = morvane::test::open_page({1024, 768});
    // The reference is taken before ownership passes to set_backend, because the test still needs
    // the page for its screen, its idle handler and the run.
    plat::web::WebBackend& page = *owned;
    plat::set_backend(std::move(owned));
    PageScreen screen(page);
    std::vector<Step> steps;
    std::string why;
    for (const char* text : {"type:0.5", "click:plot"}) {
        steps.push_back(*ParseStep(text, why));
    }
    // LeaveRunning keeps the program open after the click on Plot, so the curve can grow to its
    // end; RunUntilRestThenClose does the closing.
    StepRunner link(screen, steps, StepRunner::AtTheEnd::LeaveRunning);
    std::vector<std::string> told;
    std::vector<RECT> windows;
    // The callbacks append instead of overwriting, so that the size checks below can tell one call
    // from several.
    CurveWatch curve([&told](const std::string& summary) { told.push_back(summary); },
                     [&windows](const RECT& r) { windows.push_back(r); });
    // Until the main window exists there is nothing to watch or drive. After that the curve is
    // looked at before the link's next step, and the link alone decides the handler's answer. The
    // handler holds references to locals, which is sound because RunUntilRestThenClose clears it
    // before returning.
    page.set_idle_handler([&] {
        if (!IsWindow(g_hwndMain)) {
            return false;
        }
        curve.OnIdle();
        return link.OnIdle();
    });

    // Once the curve is drawn: the graph's description.
    std::string description;
    // This has to run while the program rests, before Close is clicked, since the graph control is
    // looked up through the live window. A failed ASSERT leaves only this lambda: the description
    // then stays empty and the comparison after the run fails too.
    const auto describe = [&description] {
        const plat::AccessibleTree tree = plat::user::accessible_tree();
        const plat::AccessibleObject* graph =
            tree.find(plat::user::accessible_id(GetDlgItem(g_hwndMain, IDC_GRAPH)));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->role, plat::AccessibleRole::Graphic);
        description = graph->description;
    };
    EXPECT_EQ(morvane::test::RunUntilRestThenClose(page, describe), 0);

    EXPECT_EQ(link.Failure(), "");
    ASSERT_EQ(told.size(), 1u);
    const std::string want_summary =
        "Curve for s = 0.5: the frequency at generation 1000 is 0.998. It passes 0.5 at "
        "generation 9 and 0.99 at generation 210.";
    EXPECT_EQ(told[0], want_summary);
    // The program has ended by now, so the summary and the CSV must outlive its window inside the
    // watch.
    EXPECT_EQ(curve.Summary(), want_summary);
    EXPECT_EQ(description, want_summary);
    const std::string series = SeriesPrinted("0.5");
    ASSERT_FALSE(series.empty());
    // Comparing inside EXPECT_TRUE keeps two texts of about a thousand lines out of the failure
    // message, which EXPECT_EQ would print.
    EXPECT_TRUE(curve.Csv() == series) << "the CSV differs from morvane-series 0.5's";
    // The 622 x 321 window, centred on the 1024 x 768 screen, told once.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].left, 202);
    EXPECT_EQ(windows[0].top, 228);
    EXPECT_EQ(windows[0].right - windows[0].left, 622);
    EXPECT_EQ(windows[0].bottom - windows[0].top, 321);
}

} // namespace
