// close_to_exit: how long the real program lives on once Close has taken its window away.
//
//   close_to_exit MORVANE [RUNS]
//
// Each run starts Morvane on the X server in DISPLAY, waits for its window, clicks Close through
// XTest and takes two times: when the server reports the window unmapped (what the user sees)
// and when the process has ended (a blocking waitpid: what a desktop or a script waiting for
// the program sees). Once with the program idle, once with the curve growing (its 6 ms timer
// running). `make bench` runs it on a private Xvfb. Exit code 77: no display or no XTest.
#include "tests/support/x11_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace morvane::test::x11;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 622;
constexpr int kHeight = 321;
constexpr int kCloseX = 211, kCloseY = 250; // client coordinates
constexpr int kEditX = 151, kEditY = 182;
constexpr int kPlotX = 101, kPlotY = 250;

struct Times {
    double click_to_unmap_ms;
    double unmap_to_end_ms;
};

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The moment the window's UnmapNotify (or DestroyNotify, should it come first) arrives.
bool wait_gone(Display* d, Window w, Clock::time_point& at) {
    const auto until = Clock::now() + kPatience;
    while (Clock::now() < until) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if ((e.type == UnmapNotify && e.xunmap.window == w) ||
                (e.type == DestroyNotify && e.xdestroywindow.window == w)) {
                at = Clock::now();
                return true;
            }
        }
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 100);
    }
    return false;
}

bool one_run(Display* d, const XTest& x, const char* morvane, bool animating, Times& out) {
    Child child = spawn(morvane);
    XWindowAttributes a{};
    Window w = child.pid > 0 ? find_window(d, kWidth, kHeight, a) : 0;
    if (!w) {
        return false;
    }
    XSelectInput(d, w, StructureNotifyMask);
    XSync(d, False);
    // Time to paint and settle into the idle wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (animating) {
        click(d, x, a.x + kEditX, a.y + kEditY);
        type(d, x, {"0", "period", "5"});
        click(d, x, a.x + kPlotX, a.y + kPlotY);
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // 50 of 1000 ticks
    }
    // X reuses window ids: the last run's window, gone with its program, may have had this
    // one's, and its DestroyNotify may still wait here.
    XSync(d, False);
    while (XPending(d) > 0) {
        XEvent stale;
        XNextEvent(d, &stale);
    }
    const auto clicked = Clock::now();
    click(d, x, a.x + kCloseX, a.y + kCloseY);
    Clock::time_point gone;
    int status = 0;
    if (!wait_gone(d, w, gone) || waitpid(child.pid, &status, 0) != child.pid) {
        return false;
    }
    out = {ms_between(clicked, gone), ms_between(gone, Clock::now())};
    close(child.out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void print_line(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) {
        sum += v;
    }
    std::printf("  %-22s median %7.2f ms  mean %7.2f ms  max %7.2f ms\n", what, ms[ms.size() / 2],
                sum / static_cast<double>(ms.size()), ms.back());
}

bool measure(Display* d, const XTest& x, const char* morvane, int runs, bool animating) {
    std::vector<double> to_unmap, to_end;
    for (int i = 0; i < runs; ++i) {
        Times t{};
        if (!one_run(d, x, morvane, animating, t)) {
            std::printf("FAILED: run %d: the window did not appear, go, or end with 0\n", i);
            return false;
        }
        to_unmap.push_back(t.click_to_unmap_ms);
        to_end.push_back(t.unmap_to_end_ms);
    }
    std::printf("Close %s, %d runs:\n", animating ? "while the curve grows" : "when idle", runs);
    print_line("click to unmap", to_unmap);
    print_line("unmap to process end", to_end);
    return true;
}

int g_runs = 10;

int run(const char* morvane) {
    Display* d = nullptr;
    XTest x;
    if (!connect_with_xtest(d, x)) {
        return 77;
    }
    const bool ok = measure(d, x, morvane, g_runs, false) && measure(d, x, morvane, g_runs, true);
    XCloseDisplay(d);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        g_runs = std::max(1, std::atoi(argv[2]));
        argc = 2;
    }
    return run_with_own_channel(argc, argv, "close_to_exit MORVANE [RUNS]", run);
}
