// wine_curve: how long the Windows build's curve takes to grow under Wine.
//
//   wine_curve MORVANE.EXE [RUNS]
//
// Each run starts `wine MORVANE.EXE` on the X server in DISPLAY, types 0.5 and clicks Plot through
// XTest, then reads the panel's last column (x = 227) from the server every millisecond until it
// turns red: the time from the click to that is the animation's length, 1000 ticks of 6 ms and
// the first drawing. `make bench-windows` runs it on a private Xvfb. Exit code 77: no display or
// no XTest.
#include "tests/windows/wine_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace morvane::test::wine;
using Clock = std::chrono::steady_clock;

// Patience for one curve; a tick that never comes ends the run.
constexpr auto kCurvePatience = std::chrono::seconds(30);

// Milliseconds from the click on Plot to the last column's red; negative when it failed.
double one_run(Display* d, const XTest& x, const char* exe) {
    Child child = spawn({"wine", exe});
    XWindowAttributes a{};
    const Window w = child.pid > 0 ? find_window(d, kWidth, kHeight, a) : 0;
    if (!w) {
        return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // time to paint and settle
    click_client(d, x, a, kEditX, kEditY);
    type(d, x, {"0", "period", "5"});
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    click_client(d, x, a, kPlotX, kPlotY);
    const auto clicked = Clock::now();
    double ms = -1;
    while (Clock::now() - clicked < kCurvePatience) {
        if (column_red(d, w, kLastColumn)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    click_client(d, x, a, kCloseX, kCloseY);
    if (wait_exit(child.pid) != 0) {
        return -1;
    }
    close(child.out);
    return ms;
}

int g_runs = 3;

int run(const char* exe) {
    Display* d = nullptr;
    XTest x;
    if (!connect_with_xtest(d, x)) {
        return 77;
    }
    std::vector<double> ms;
    for (int i = 0; i < g_runs; ++i) {
        const double t = one_run(d, x, exe);
        if (t < 0) {
            std::printf("FAILED: run %d: no window, no finished curve, or no clean end\n", i);
            XCloseDisplay(d);
            return 1;
        }
        std::printf("  run %d: %.0f ms\n", i, t);
        ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("Plot to the curve's last column under Wine, %d runs: median %.0f ms, max %.0f ms"
                " (1000 ticks of 6 ms: 6000 ms)\n",
                g_runs, ms[ms.size() / 2], ms.back());
    XCloseDisplay(d);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        g_runs = std::max(1, std::atoi(argv[2]));
        argc = 2;
    }
    return run_with_own_channel(argc, argv, "wine_curve MORVANE.EXE [RUNS]", run);
}
