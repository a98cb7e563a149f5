// web/main.cpp: main() of the page's program: Morvane over the browser backend, with the steps
// the page's link asks for (web/link.h), a finished curve told to the page (web/curve_watch.h),
// and the page told when the program has ended.
#include "app/main_window.h"
#include "platform/backend/web_backend.h"
#include "platform/entry.h"
#include "tools/morvane-series/csv.h"
#include "tools/steps/step_runner.h"
#include "web/curve_watch.h"
#include "web/link.h"
#include "web/page_screen.h"
#include "web/takeaway_page.h"

#include <cstdio>
#include <memory>

namespace {

// The page's controls and the graph's table ask it for the CSV while the program runs.
CurveWatch* g_curve_watch = nullptr;

const char* FinishedCurveCsv() {
    return g_curve_watch != nullptr ? g_curve_watch->Csv().c_str() : "";
}

} // namespace

int main(int argc, char** argv) {
    auto backend = std::make_unique<plat::web::WebBackend>();
    plat::web::WebBackend& page = *backend;
    PageScreen screen(page);
    StepRunner link(screen, ParseLinkArguments(argc, argv), StepRunner::AtTheEnd::LeaveRunning);
    // The page asks at every wait without input, timers running or not; the steps begin once
    // WinMain has shown and painted the main window, before its first wait. A step that fails
    // is said on the console (stderr), once.
    bool told = false;
    CurveWatch curve(
        [](const std::string& summary) {
            morvane_page_announce(summary.c_str());
            morvane_page_graph_details(summary.c_str(), FinishedCurveCsv);
            const std::string s = ShortestDecimal(g_coefficient);
            const std::string what = "Of the curve for s = " + s + ".";
            const std::string stem = "morvane-s" + s;
            morvane_takeaway_ready(what.c_str(), stem.c_str(), FinishedCurveCsv);
        },
        [](const RECT& r) {
            morvane_takeaway_window(r.left, r.top, r.right - r.left, r.bottom - r.top);
        });
    g_curve_watch = &curve;
    page.set_idle_handler([&link, &told, &curve] {
        if (!IsWindow(g_hwndMain)) {
            return false;
        }
        curve.OnIdle();
        const bool acted = link.OnIdle();
        if (!told && !link.Failure().empty()) {
            told = true;
            std::fprintf(stderr, "morvane: the link's %s\n", link.Failure().c_str());
        }
        return acted;
    });
    // Each tab is a program of its own: no single-instance channel.
    plat::EntryOptions entry;
    entry.instance_channel = false;
    char* program_only[] = {argv[0], nullptr};
    const int exit_code = plat::run_program(WinMain, std::move(backend), 1, program_only, entry);
    g_curve_watch = nullptr;
    page.close_page(exit_code);
    return exit_code;
}
