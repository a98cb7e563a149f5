// plot_cost: what one Plot costs in CPU, the program's and the X server's, on a real X server.
//
//   plot_cost MORVANE [RUNS]
//
// Starts Morvane on the SDL2 backend, types 0.5 and clicks Plot through XTest, and reads the
// time on CPU (/proc/PID/task/*/schedstat, first field, summed over the threads) of the program
// and of the X server from just before the click until the curve has reached its last point:
// 1000 ticks of 6 ms, about 6 s. RUNS Plots (3 by default) each start the curve again. The X
// server is the peer of the display connection. Exit code 77: skipped (no display or XTest).
#include "tests/support/x11_driver.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace morvane::test::x11;

constexpr int kWidth = 622;
constexpr int kHeight = 321;
// Point 999 of the curve lies at panel x = 227; the panel's left edge at client x = 336.
constexpr int kLastColumn = 336 + 227;
constexpr int kPanelTop = 50, kPanelBottom = 270;
constexpr auto kAnimation = std::chrono::milliseconds(6000);

// Nanoseconds on CPU of every thread of the process.
long long cpu_ns(pid_t pid) {
    long long sum = 0;
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        long long ns = 0;
        if (in >> ns) {
            sum += ns;
        }
    }
    return sum;
}

pid_t server_pid(Display* d) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(ConnectionNumber(d), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return -1;
    }
    return peer.pid;
}

// Whether the last column of the curve holds red. It reads a 1-pixel strip, so that the
// watching adds next to nothing to the server's time.
bool curve_done(Display* d, Window w) {
    XImage* image =
        XGetImage(d, w, kLastColumn, kPanelTop, 1, kPanelBottom - kPanelTop, AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    bool red = false;
    for (int y = 0; y < kPanelBottom - kPanelTop && !red; ++y) {
        red = (XGetPixel(image, 0, y) & 0xFFFFFF) == 0xFF0000;
    }
    XDestroyImage(image);
    return red;
}

// Sleeps until the animation is nearly over, then watches for the curve's last point.
bool wait_for_curve(Display* d, Window w, std::chrono::steady_clock::time_point clicked) {
    std::this_thread::sleep_until(clicked + kAnimation - std::chrono::milliseconds(200));
    auto until = clicked + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        if (curve_done(d, w)) {
            // The last column can turn red a few ticks before the last one.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int run_plots(Display* d, const XTest& x, pid_t program, pid_t server, Window win,
              const XWindowAttributes& a, int runs) {
    click(d, x, a.x + 151, a.y + 182); // the edit box
    type(d, x, {"0", "period", "5"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const long long program_before = cpu_ns(program);
        const long long server_before = cpu_ns(server);
        const auto clicked = std::chrono::steady_clock::now();
        click(d, x, a.x + 101, a.y + 250); // Plot
        if (!wait_for_curve(d, win, clicked)) {
            std::printf("FAILED: the curve did not finish\n");
            ++failures;
            break;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
        std::printf("plot %d: program %.1f ms CPU, X server %.1f ms CPU (%.2f s)\n", i + 1,
                    (cpu_ns(program) - program_before) / 1e6,
                    (cpu_ns(server) - server_before) / 1e6, wall);
        std::fflush(stdout);
    }
    return failures;
}

int run(const char* morvane, int runs) {
    Display* d = XOpenDisplay(nullptr);
    XTest x = load_xtest();
    if (!d || !x.ok()) {
        std::printf("skipped: %s\n", d ? "XTest is not available" : "no X display");
        return 77;
    }
    const pid_t server = server_pid(d);
    Child program = spawn(morvane);
    XWindowAttributes a{};
    Window win = program.pid > 0 ? find_window(d, kWidth, kHeight, a) : 0;
    if (server <= 0 || !win) {
        std::printf("FAILED: %s\n",
                    win ? "the X server's process is unknown" : "Morvane's window did not appear");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int failures = run_plots(d, x, program.pid, server, win, a, runs);
    kill(program.pid, SIGTERM);
    wait_exit(program.pid);
    XCloseDisplay(d);
    return failures ? 1 : 0;
}

int g_runs = 3;
int run_default(const char* morvane) {
    return run(morvane, g_runs);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        g_runs = std::clamp(std::atoi(argv[2]), 1, 20);
    }
    return run_with_own_channel(argc == 3 ? 2 : argc, argv, "plot_cost MORVANE [RUNS]",
                                run_default);
}
